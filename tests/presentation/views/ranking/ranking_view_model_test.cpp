// The staff ranking over a real database: the periods from today's local
// midnight, the rows of active and inactive users, the three orders with
// names compared in lower case by code unit, re-sorting without a read, the
// newest load winning and nothing after dispose.

#include "presentation/views/ranking/ranking_view_model.h"
#include "shared/formatters/formatadores.h"
#include "support/acao_teste.h"
#include "support/banco_ocupado.h"
#include "support/patio_teste.h"

#include <QMutex>
#include <QSignalSpy>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>

namespace vallora {
namespace {

using namespace teste;

// Now is January 2026: October to December are those of 2025.
Instante localEm(int mes, int dia, int h, int m = 0) {
    return Instante::local(QDate(mes >= 10 ? 2025 : 2026, mes, dia), QTime(h, m)).paraUtc();
}

class RankingTest : public PatioTeste {
protected:
    void SetUp() override {
        PatioTeste::SetUp();
        a1 = novaVaga("A1");
        a2 = novaVaga("A2");
        // Now: Monday 5 January 2026, 10:45.
        relogio.definir(localEm(1, 5, 10, 45));
    }

    Usuario membro(const QString& nome) {
        return esperar(usuarios.criarFuncionario(dono.id, lote.id, std::nullopt, nome));
    }
    void desativar(const Usuario& u) {
        esperar(usuarios.atualizar(u.id, dono.id, {.ativo = false}));
    }

    // An entry registered by `autor` at `quando` and, when given, its exit
    // registered by `autorSaida` at `saida`.
    void movimento(const Usuario& autor, Instante quando, const Vaga& vaga,
                   std::optional<Instante> saida = std::nullopt,
                   std::optional<Usuario> autorSaida = std::nullopt, qint64 valor = 0,
                   OrigemEntrada origem = OrigemEntrada::manual) {
        const Instante agora = relogio.agora();
        relogio.definir(quando);
        Movimentacao m = esperar(movimentacoes.registrarEntrada(
            NovaEntrada{.autorId = autor.id,
                        .entradaInformadaEm = quando,
                        .estacionamentoId = lote.id,
                        .origem = origem,
                        .placa = placa(QStringLiteral("AAA%1").arg(++_placa, 4, 10, QLatin1Char('0'))),
                        .vagaId = vaga.id}));
        if (saida) {
            relogio.definir(*saida);
            esperar(movimentacoes.registrarSaida(autorSaida.value_or(autor).id, m.id, *saida,
                                                 std::nullopt, valor));
        }
        relogio.definir(agora);
    }

    std::unique_ptr<RankingViewModel> abrir() {
        auto vm = std::make_unique<RankingViewModel>(EstadiasDao(banco), sessao, usuarios);
        EXPECT_TRUE(aguardar([&] { return terminou(vm->carga()); }));
        return vm;
    }
    void recarregar(RankingViewModel& vm, int dias) {
        vm.definirDias(dias);
        EXPECT_TRUE(aguardar([&] { return terminou(vm.carga()); }));
    }

    static QStringList nomes(const RankingViewModel& vm) {
        QStringList r;
        for (const auto& l : vm.linhasTela())
            r << l.nome;
        return r;
    }
    static QList<int> posicoes(const RankingViewModel& vm) {
        QList<int> r;
        for (const auto& l : vm.linhasTela())
            r << l.posicao.value_or(0);
        return r;
    }

    Vaga a1, a2;
    int _placa = 0;
};

TEST_F(RankingTest, SoODonoSemMovimentos) {
    auto vm = abrir();
    ASSERT_TRUE(vm->carregado());
    ASSERT_EQ(vm->linhasTela().size(), 1);
    const LinhaRankingTela& l = vm->linhasTela().first();
    EXPECT_EQ(l.nome, "Ana");
    EXPECT_EQ(l.posicao, 1);
    EXPECT_EQ(l.total(), 0);
    EXPECT_EQ(l.fracao(), 0.0);
    EXPECT_EQ(l.contagens(),
              "0 entradas · 0 saídas · " + Formatadores::moeda(0) + " cobrados");
    EXPECT_EQ(l.porFoto(), "");
    EXPECT_EQ(vm->nomeDe(QStringLiteral("ninguem")), "—");
}

TEST_F(RankingTest, ContagensDeCadaUm) {
    const Usuario bia = membro("Bia");
    const Usuario caio = membro("Caio");
    const Usuario davi = membro("Davi");
    // Bia: two entries (one from a photo), one exit of R$ 12,00 by Caio.
    movimento(bia, localEm(1, 4, 9), a1, localEm(1, 4, 10), caio, 1200, OrigemEntrada::foto);
    movimento(bia, localEm(1, 4, 11), a2);
    // Caio, deactivated, registered in the period: still a row.
    desativar(caio);
    // Davi, deactivated with nothing in the period: no row.
    desativar(davi);

    auto vm = abrir();
    EXPECT_EQ(nomes(*vm), (QStringList{"Bia", "Caio", "Ana"}));
    EXPECT_EQ(posicoes(*vm), (QList<int>{1, 2, 3}));
    const auto& linhas = vm->linhasTela();
    EXPECT_EQ(linhas[0].contagens(),
              "2 entradas · 0 saídas · " + Formatadores::moeda(0) + " cobrados");
    EXPECT_EQ(linhas[0].porFoto(), "1 de 2 entradas por foto");
    EXPECT_EQ(linhas[0].fracao(), 1.0);
    EXPECT_EQ(linhas[1].contagens(),
              "0 entradas · 1 saídas · " + Formatadores::moeda(1200) + " cobrados");
    EXPECT_EQ(linhas[1].porFoto(), "");
    EXPECT_EQ(linhas[1].fracao(), 0.5);
}

TEST_F(RankingTest, OrdensENomesEmMinusculas) {
    // Equal volumes: names decide, lower-cased and compared by code unit,
    // so "Édson" (É > z) comes after "zeca".
    const Usuario edson = membro("Édson");
    const Usuario zeca = membro("zeca");
    const Usuario bruno = membro("bruno");
    const Usuario carla = membro("Carla");
    movimento(edson, localEm(1, 5, 8), a1, localEm(1, 5, 9), edson, 500);
    movimento(zeca, localEm(1, 5, 8), a2, localEm(1, 5, 9), zeca, 900);
    movimento(carla, localEm(1, 4, 8), a1, localEm(1, 4, 9), carla, 100);
    movimento(carla, localEm(1, 4, 10), a1);
    Q_UNUSED(bruno);

    auto vm = abrir();
    struct Caso {
        OrdemRanking ordem;
        QStringList nomes;
        QList<int> posicoes;
    };
    const std::vector<Caso> casos = {
        {OrdemRanking::movimentacoes, {"Carla", "zeca", "Édson", "Ana", "bruno"}, {1, 2, 3, 4, 5}},
        {OrdemRanking::cobrado, {"zeca", "Édson", "Carla", "Ana", "bruno"}, {1, 2, 3, 4, 5}},
        {OrdemRanking::nome, {"Ana", "bruno", "Carla", "zeca", "Édson"}, {0, 0, 0, 0, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(vallora::nomeDe(c.ordem).toStdString());
        vm->definirOrdem(c.ordem);
        EXPECT_EQ(nomes(*vm), c.nomes);
        EXPECT_EQ(posicoes(*vm), c.posicoes);
        EXPECT_EQ(vm->ordemNome(), vallora::nomeDe(c.ordem));
    }
    vm->definirOrdemPorNome(QStringLiteral("cobrado"));
    EXPECT_EQ(vm->ordem().valor(), OrdemRanking::cobrado);
    vm->definirOrdemPorNome(QStringLiteral("qualquer"));
    EXPECT_EQ(vm->ordem().valor(), OrdemRanking::cobrado);
}

TEST_F(RankingTest, TrocarAOrdemNaoLeOBanco) {
    movimento(membro("Bia"), localEm(1, 5, 8), a1);
    auto vm = abrir();
    auto leituras = std::make_shared<std::atomic<int>>(0);
    sql([leituras](Sqlite& db) {
        db.definirObservador([leituras](const QString&, const Parametros&) { ++*leituras; });
    });
    // The list model moves its rows in place.
    QSignalSpy movidas(vm->lista(), &QAbstractItemModel::rowsMoved);
    QSignalSpy refeito(vm->lista(), &QAbstractItemModel::modelReset);
    vm->definirOrdem(OrdemRanking::nome);
    vm->definirOrdem(OrdemRanking::movimentacoes);
    drenar();
    EXPECT_EQ(leituras->load(), 0);
    EXPECT_EQ(vm->carregamentos(), 1);
    EXPECT_GT(movidas.count(), 0);
    EXPECT_EQ(refeito.count(), 0);
    sql([](Sqlite& db) { db.definirObservador({}); });
}

TEST_F(RankingTest, HojeESeteTrintaENoventaDias) {
    const Usuario bia = membro("Bia");
    // Yesterday's entry whose exit is registered today: an exit for today.
    movimento(bia, localEm(1, 4, 22), a1, localEm(1, 5, 0, 30), bia, 700);
    // Six days ago, at the first minute.
    movimento(bia, localEm(12, 30, 0, 0), a2, localEm(12, 30, 1), bia, 0);
    // Seven days ago, just before midnight: only in 30 and 90 days.
    movimento(bia, localEm(12, 29, 23, 59), a2);
    // 89 days ago.
    movimento(bia, localEm(10, 8, 12), novaVaga("A3"));
    // 90 days ago: outside every period.
    movimento(bia, localEm(10, 7, 23), novaVaga("A4"));

    auto vm = abrir();
    struct Caso {
        int dias, entradas, saidas;
        qint64 cobrado;
    };
    for (const Caso& c : std::vector<Caso>{{1, 0, 1, 700}, {7, 2, 2, 700}, {30, 3, 2, 700},
                                           {90, 4, 2, 700}}) {
        SCOPED_TRACE(c.dias);
        recarregar(*vm, c.dias);
        const auto& linhas = vm->linhasTela();
        ASSERT_FALSE(linhas.isEmpty());
        EXPECT_EQ(linhas[0].nome, "Bia");
        EXPECT_EQ(linhas[0].linha.entradas, c.entradas);
        EXPECT_EQ(linhas[0].linha.saidas, c.saidas);
        EXPECT_EQ(linhas[0].linha.cobrado, c.cobrado);
    }
}

TEST_F(RankingTest, SoACargaMaisNovaPublica) {
    movimento(membro("Bia"), localEm(12, 1, 8), a1);
    auto vm = abrir();
    EXPECT_EQ(nomes(*vm), (QStringList{"Ana", "Bia"}));
    QSignalSpy linhas(vm.get(), &RankingViewModel::linhasMudou);
    {
        BancoOcupado ocupado(banco);
        vm->definirDias(1);
        vm->definirDias(90);
        EXPECT_TRUE(vm->carregando().valor());
        EXPECT_EQ(vm->linhasTela().size(), 2); // the rows on screen stay
    }
    ASSERT_TRUE(aguardar([&] { return terminou(vm->carga()); }));
    drenar();
    // Only the 90 days published: Bia's December entry is counted.
    EXPECT_EQ(linhas.count(), 1);
    EXPECT_EQ(nomes(*vm), (QStringList{"Bia", "Ana"}));
    EXPECT_FALSE(vm->carregando().valor());
}

TEST_F(RankingTest, NadaDepoisDoDescarte) {
    auto vm = std::make_unique<RankingViewModel>(EstadiasDao(banco), sessao, usuarios);
    {
        BancoOcupado ocupado(banco);
        vm->dispose();
    }
    ASSERT_TRUE(aguardar([&] { return terminou(vm->carga()); }));
    drenar();
    EXPECT_FALSE(vm->carregado());
    EXPECT_TRUE(vm->linhasTela().isEmpty());
}

} // namespace
} // namespace vallora
