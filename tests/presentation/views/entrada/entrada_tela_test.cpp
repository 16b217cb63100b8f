// The entry screen through the real window: a plate typed into a spot's form
// and registered from the keyboard with "10 min atrás", the notice and the
// screen gone; a plate already in the yard warned about while typing and
// refused on confirming; the form's pictures at three sizes in both themes.

#include "database/app_database.h"
#include "database/daos/estacionamento_dao.h"
#include "database/daos/movimentacao_dao.h"
#include "database/daos/reserva_dao.h"
#include "database/daos/vaga_dao.h"
#include "database/sqlite.h"
#include "database/utils/db_utils.h"
#include "routes/constants/app_route_paths.h"
#include "shared/injector/injector.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "support/harness_tela.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using teste::HarnessTela;
using namespace std::chrono_literals;

class EntradaTela : public ::testing::Test {
protected:
    void SetUp() override { lote = tela.criarLote(); }

    Vaga novaVaga(const QString& identificador, CategoriaVaga categoria = CategoriaVaga::comum) {
        Vaga v =
            tela.valorDe(tela.injector().vagas().criar(lote.dono.id, lote.estacionamento.id,
                                                       {.identificador = identificador,
                                                        .tipo = TipoVeiculo::carro,
                                                        .x = 100,
                                                        .y = 100,
                                                        .largura = largura(TipoVeiculo::carro),
                                                        .altura = altura(TipoVeiculo::carro)}));
        if (categoria != CategoriaVaga::comum) {
            v.categoria = categoria;
            v = tela.valorDe(tela.injector().vagas().atualizar(v, lote.dono.id));
        }
        return v;
    }
    void entrar(const QString& placa, const Vaga& vaga) {
        tela.valorDe(tela.injector().movimentacoes().registrarEntrada(
            NovaEntrada{.autorId = lote.dono.id,
                        .entradaInformadaEm = agoraUtc(),
                        .estacionamentoId = lote.estacionamento.id,
                        .placa = *Placa::validar(placa),
                        .vagaId = vaga.id}));
    }
    // The entry form of `vaga` over the home tab, as the floor plan opens it.
    void abrirEntrada(const Vaga& vaga) {
        tela.injector().router().go(AppRoutePaths::inicio);
        tela.injector().navigator().abrir(AppRoutePaths::entradaNaVaga(vaga.id));
        ASSERT_TRUE(tela.esperarTexto("Vaga " + vaga.identificador));
        ASSERT_TRUE(tela.esperar([&] {
            return tela.foco() != nullptr && tela.item("campoPlaca") != nullptr &&
                   tela.item("campoPlaca")->isAncestorOf(tela.foco());
        }));
    }
    QList<MovimentacaoDetalhada> ativas() {
        const MovimentacaoDao* dao = &tela.injector().movimentacoes();
        const QString id = lote.estacionamento.id;
        return tela.valorDe(tela.injector().banco().executar(
            [dao, id](Sqlite& db) { return dao->listarAtivas(db, id); }));
    }

    HarnessTela tela;
    DonoEEstacionamento lote;
};

TEST_F(EntradaTela, RegistraPeloTecladoDezMinutosAtras) {
    const Vaga a1 = novaVaga("A1");
    abrirEntrada(a1);
    const Instante aberta = tela.agora();

    // Typed as a person types it; the field shows it upper-cased.
    tela.digitar("abc1d23");
    ASSERT_TRUE(tela.esperarTexto("Placa Mercosul · ABC1D23"));
    EXPECT_TRUE(tela.acessivel("Placa Mercosul · ABC1D23"));
    tela.clicar("10 min atrás");
    // Confirmed a little later: the time is counted from the confirmation.
    tela.definirAgora(aberta + 2min);
    // The chip took the focus: back to the field, whose Enter confirms.
    tela.clicar("campoPlaca");
    tela.tecla(Qt::Key_Return);

    ASSERT_TRUE(tela.esperarTexto("Entrada de ABC1D23 na vaga A1."));
    ASSERT_TRUE(tela.esperar([&] { return tela.rotaAtual() == AppRoutePaths::inicio; }));
    const auto lista = ativas();
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].veiculo.placa, "ABC1D23");
    EXPECT_EQ(lista[0].vaga.identificador, "A1");
    EXPECT_EQ(lista[0].movimentacao.entradaInformadaEm, aberta + 2min - 10min);
}

TEST_F(EntradaTela, PlacaNoPatioAvisaEnquantoDigitaERecusaAoConfirmar) {
    const Vaga a1 = novaVaga("A1");
    const Vaga a2 = novaVaga("A2");
    entrar("ABC1D23", a1);
    abrirEntrada(a2);

    tela.digitar("ABC1D23");
    const QString aviso = "ABC1D23 já está no pátio, na vaga A1.";
    ASSERT_TRUE(tela.esperarTexto(aviso));
    EXPECT_TRUE(tela.acessivel(aviso)) << tela.arvoreAcessivel().join('\n').toStdString();
    // The warning does not disable the button; the data access refuses.
    ASSERT_TRUE(tela.item("botaoRegistrar")->isEnabled());
    tela.clicar("botaoRegistrar");
    ASSERT_TRUE(tela.esperar([&] { return tela.comTexto(aviso).size() == 2; }));
    EXPECT_EQ(tela.rotaAtual(), AppRoutePaths::entradaNaVaga(a2.id));
    EXPECT_EQ(ativas().size(), 1);
}

// Every control is named on the accessibility tree; Tab walks the form in
// reading order from the plate to the register button, and Space on it
// registers.
TEST_F(EntradaTela, TecladoEAcessibilidade) {
    const Vaga a1 = novaVaga("A1");
    abrirEntrada(a1);
    for (const char* nome :
         {"Fechar", "Placa", "Carro", "Moto", "Automática pela placa", "10 min atrás",
          "Outro horário", "Registrar entrada", "Vaga A1, Carro · livre",
          "Formato antigo (ABC1234) ou Mercosul (ABC1D23)"})
        EXPECT_TRUE(tela.acessivel(nome)) << nome << "\n"
                                          << tela.arvoreAcessivel().join('\n').toStdString();
    tela.digitar("ABC1234");
    ASSERT_TRUE(tela.esperarTexto("Placa Antigo · ABC-1234"));
    QStringList ordem;
    while (ordem.size() < 30 && !ordem.contains("botaoRegistrar")) {
        tela.tecla(Qt::Key_Tab);
        ASSERT_NE(tela.foco(), nullptr);
        ordem << tela.foco()->objectName();
    }
    const QString vistos = ordem.join(", ");
    const auto antes = [&](const QString& a, const QString& b) {
        return ordem.contains(a) && ordem.contains(b) && ordem.indexOf(a) < ordem.indexOf(b);
    };
    EXPECT_TRUE(antes("segmento_0", "opcaoAuto")) << vistos.toStdString();
    EXPECT_TRUE(antes("opcaoAuto", "chipAgora")) << vistos.toStdString();
    EXPECT_TRUE(antes("chipOutro", "botaoRegistrar")) << vistos.toStdString();
    // The focus is drawn: the register button's ring shows.
    QQuickItem* anel = tela.foco()->findChild<QQuickItem*>("anelFoco");
    ASSERT_NE(anel, nullptr);
    EXPECT_TRUE(anel->isVisible());
    tela.capturar().save(QDir(qEnvironmentVariable("VALLORA_PASTA_CAPTURAS"))
                             .filePath("entrada-foco-400x800-claro.png"));
    tela.tecla(Qt::Key_Space);
    ASSERT_TRUE(tela.esperarTexto("Entrada de ABC-1234 na vaga A1."));
}

// A spot removed since the floor plan was drawn, opened by its path: "Vaga
// não encontrada", and the register button does nothing.
TEST_F(EntradaTela, VagaRemovidaNaoEncontrada) {
    const Vaga a1 = novaVaga("A1");
    tela.valorDe(tela.injector().vagas().remover(a1.id, lote.dono.id));
    tela.injector().router().go(AppRoutePaths::inicio);
    tela.injector().navigator().abrir(AppRoutePaths::entradaNaVaga(a1.id));
    ASSERT_TRUE(tela.esperarTexto("Vaga não encontrada"));
    EXPECT_TRUE(tela.acessivel("Vaga não encontrada"));
    EXPECT_FALSE(tela.visivel("campoPlaca"));
    EXPECT_FALSE(tela.item("botaoRegistrar")->isEnabled());
}

TEST_F(EntradaTela, CapturasDoFormulario) {
    const Vaga b2 = novaVaga("B2", CategoriaVaga::pcd);
    const Vaga a1 = novaVaga("A1");
    entrar("XYZ9K88", a1);
    tela.valorDe(
        tela.injector().reservas().criar(NovaReserva{.autorId = lote.dono.id,
                                                     .estacionamentoId = lote.estacionamento.id,
                                                     .inicio = tela.agora() - 1h,
                                                     .nome = "Carla",
                                                     .placa = "BRA2E19",
                                                     .vagaId = b2.id}));
    abrirEntrada(b2);
    tela.digitar("XYZ9K88");
    ASSERT_TRUE(tela.esperarTexto("XYZ9K88 já está no pátio, na vaga A1."));
    tela.capturas("entrada-formulario", [](HarnessTela& t) {
        for (const char* nome : {"cartaoVaga", "avisoPreferencial", "avisoReserva", "campoPlaca",
                                 "avisoPatio", "botaoRegistrar"})
            EXPECT_TRUE(t.visivel(nome)) << nome;
        EXPECT_TRUE(t.dentroDaJanela("botaoRegistrar"));
        EXPECT_TRUE(t.dentroDaJanela("campoPlaca"));
    });
}

} // namespace
} // namespace vallora
