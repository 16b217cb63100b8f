// Exchanges of changes only, on loopback: the reception computer and two
// phones of ours, and a phone that speaks only whole packages (as a device
// that follows the protocol to the letter), under random entries, exits,
// corrections and spot edits on every device, with teammates that stop,
// restart and miss exchanges; after a quiet period every device's whole
// package has the same hash. CONVERGENCIA_SEMENTES=N runs N seeds (three by
// default); scripts/soak_sync.sh runs many more.

#include "aparelho_teste.h"
#include "database/daos/vaga_dao.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/backup/pacote_dados.h"

#include <QThreadPool>
#include <gtest/gtest.h>
#include <random>

namespace vallora {
namespace {

using namespace teste;

QString hashDe(Aparelho& a) {
    const QByteArray pacote = esperar(a.backup.empacotar(a.lote.id));
    return pacote_dados::abrir(pacote).hash;
}

OpcoesSincronizacao opcoesDe(bool soPacotesInteiros) {
    OpcoesSincronizacao o = opcoesRapidas();
    o.usarAlteracoes = !soPacotesInteiros;
    // The three phones share 127.0.0.1 here.
    o.limiteClientesPorEndereco = 3;
    return o;
}

class Convergencia : public ::testing::Test {
protected:
    void SetUp() override {
        hub.criarLote();
        for (Aparelho* a : {&cel1, &cel2, &legado})
            a->entrarNoLote(hub);
        ligar(hub, true);
        ligar(cel1, false);
        ligar(cel2, false);
        ligar(legado, false);
        ASSERT_TRUE(rodarAte([&] { return hub.sync->clientesConectados() == 3; }));
    }
    void TearDown() override {
        for (Aparelho* a : todos())
            a->sync.reset();
        drenar();
    }
    std::vector<Aparelho*> todos() { return {&hub, &cel1, &cel2, &legado}; }
    void ligar(Aparelho& a, bool ehHub) {
        a.criarSync(ehHub, opcoesDe(&a == &legado));
        esperar(a.sync->ligar());
    }
    bool convergiu(int limiteMs) {
        return rodarAte(
            [&] {
                const QString h = hashDe(hub);
                return hashDe(cel1) == h && hashDe(cel2) == h && hashDe(legado) == h;
            },
            limiteMs);
    }

    Aparelho hub, cel1, cel2, legado;
};

// One random step on a random device.
void passo(std::mt19937& rng, Aparelho& a, int n) {
    std::uniform_int_distribution<int> tipo(0, 9);
    const int t = tipo(rng);
    if (t <= 3) {
        esperar(a.entrarAssincrono(n));
        return;
    }
    const QList<MovimentacaoDetalhada> ativas =
        esperar(a.banco.movimentacaoDao().buscarHistorico(a.lote.id, FiltroHistorico{}));
    if (t <= 6 && !ativas.isEmpty()) {
        const auto& m = ativas[std::uniform_int_distribution<qsizetype>(0, ativas.size() - 1)(rng)];
        if (!m.movimentacao.saidaRegistradaEm) {
            try {
                esperar(a.banco.movimentacaoDao().registrarSaida(
                    a.dono.id, m.movimentacao.id, Instante::agoraSistema(), std::nullopt, 700 + n));
            } catch (const RegraNegocioException&) {
                // Closed meanwhile by a merge.
            }
        } else {
            esperar(a.banco.movimentacaoDao().corrigir(
                a.dono.id, m.movimentacao.id, CorrecaoMovimentacao{.valorCobrado = 100 + n}));
        }
        return;
    }
    const QList<Vaga> vagas = esperar(a.banco.vagaDao().listarPorEstacionamento(a.lote.id));
    if (vagas.isEmpty() || t == 9) {
        esperar(a.banco.vagaDao().criar(a.dono.id, a.lote.id,
                                        NovaVaga{.identificador = QStringLiteral("V%1").arg(n),
                                                 .x = 10.0 * n,
                                                 .largura = 60,
                                                 .altura = 120}));
        return;
    }
    Vaga v = vagas[std::uniform_int_distribution<qsizetype>(0, vagas.size() - 1)(rng)];
    v.x = v.x + 5;
    try {
        esperar(a.banco.vagaDao().atualizar(v, a.dono.id));
    } catch (const RegraNegocioException&) {
    }
}

TEST_F(Convergencia, TodosChegamAoMesmoPacote) {
    const int sementes = qEnvironmentVariableIntValue("CONVERGENCIA_SEMENTES") > 0
                             ? qEnvironmentVariableIntValue("CONVERGENCIA_SEMENTES")
                             : 3;
    int n = 0;
    for (int semente = 1; semente <= sementes; ++semente) {
        SCOPED_TRACE(semente);
        std::mt19937 rng(static_cast<unsigned>(semente));
        std::uniform_int_distribution<int> qual(0, 3);
        std::uniform_int_distribution<int> pausa(0, 120);
        std::uniform_int_distribution<int> evento(0, 19);
        for (int i = 0; i < 40; ++i) {
            Aparelho& a = *todos()[static_cast<size_t>(qual(rng))];
            passo(rng, a, ++n);
            const int e = evento(rng);
            if (e == 0 && &a != &hub) {
                // Restarts: a new service, teammates it has never met.
                ligar(a, false);
            } else if (e == 1 && &a != &hub && a.sync->ligado()) {
                // Stops for a while and misses exchanges.
                esperar(a.sync->desligar());
            } else if (e == 2) {
                for (Aparelho* b : todos())
                    if (!b->sync->ligado())
                        esperar(b->sync->ligar());
            }
            rodarPor(pausa(rng));
        }
        for (Aparelho* b : todos())
            if (!b->sync->ligado())
                esperar(b->sync->ligar());
        EXPECT_TRUE(convergiu(30000)) << "seed " << semente;
        for (Aparelho* b : todos())
            EXPECT_EQ(b->integridade(), QStringLiteral("ok"));
    }
    EXPECT_GT(hub.sync->respostasParciais(), 0) << "changes went as changes";
    EXPECT_GT(legado.movimentacoes(), 0);
}

TEST_F(Convergencia, ReinicioNoMeioNaoPerdeNada) {
    // The phone writes and dies before its exchange ends; what it had not
    // sent goes out with the first exchange of the next start.
    cel1.entrar(1);
    rodarPor(320);
    cel1.sync.reset();
    cel1.entrar(2);
    EXPECT_EQ(cel1.movimentacoes(), 2);
    ligar(cel1, false);
    EXPECT_TRUE(rodarAte([&] { return hub.movimentacoes() == 2 && cel2.movimentacoes() == 2 &&
                                      legado.movimentacoes() == 2; }));
    EXPECT_TRUE(convergiu(10000));
}

TEST_F(Convergencia, UmaMudancaViajaSoComoMudanca) {
    // Only a first contact sends everything. Here the teammates share one
    // address, so the phone meets them one per throttle period, in the order
    // their announcements come, and it can meet one for the first time at
    // any point of the test: every whole send must be such a first contact,
    // or follow an exchange that failed (a loaded machine can time one out),
    // which forgets the teammate, or be one a busy teammate turned away
    // unread, which leaves the teammate still to meet. The counts are read between exchanges,
    // since a send is counted when it leaves and the teammate is known once
    // its exchange has ended.
    const auto entreTrocas = [&] {
        return rodarAte([&] { return cel1.sync->trocasSaindo() == 0; }, 10000);
    };
    rodarPor(1000);
    ASSERT_TRUE(entreTrocas());
    const int inteirosAntes = cel1.sync->enviosInteiros();
    const int parciaisAntes = cel1.sync->enviosParciais();
    const qsizetype conhecidosAntes = cel1.sync->parceirosComProgresso();
    const int falhasAntes = cel1.sync->trocasQueFalharam();
    const int recusadasAntes = cel1.sync->trocasRecusadasOcupado();
    cel1.entrar(1);
    ASSERT_TRUE(rodarAte([&] { return cel2.movimentacoes() == 1 && legado.movimentacoes() == 1; }));
    rodarPor(600);
    ASSERT_TRUE(entreTrocas());
    const int inteiros = cel1.sync->enviosInteiros() - inteirosAntes;
    const auto novos = cel1.sync->parceirosComProgresso() - conhecidosAntes;
    const int falhas = cel1.sync->trocasQueFalharam() - falhasAntes;
    EXPECT_GE(inteiros, novos) << "a teammate is known only after a whole send";
    const int recusadas = cel1.sync->trocasRecusadasOcupado() - recusadasAntes;
    EXPECT_LE(inteiros, novos + falhas + recusadas) << "nothing whole after the first contact";
    EXPECT_GT(cel1.sync->enviosParciais(), parciaisAntes);
    EXPECT_TRUE(convergiu(10000));
}

} // namespace
} // namespace vallora
