// The exit screen through the real window: a vehicle 70 minutes in the yard
// charged what the price calculator says, the confirmation layer and the
// screen gone once its 1100 ms pass (or at a tap); the form from the keyboard
// and on the accessibility tree; the check mark animated at full motion only;
// the form's and the layer's pictures.

#include "database/app_database.h"
#include "database/daos/estacionamento_dao.h"
#include "database/daos/movimentacao_dao.h"
#include "database/daos/tabela_preco_dao.h"
#include "database/daos/vaga_dao.h"
#include "database/sqlite.h"
#include "domain/precos/calculadora_preco.h"
#include "packages/view_model/temporizadores.h"
#include "presentation/mascote/nivel_animacao.h"
#include "presentation/views/saida/saida_view_model.h"
#include "routes/constants/app_route_paths.h"
#include "shared/formatters/formatadores.h"
#include "shared/injector/injector.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "support/harness_tela.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using teste::HarnessTela;
using namespace std::chrono_literals;

// Up to 60 min R$ 10,00; up to 120 min R$ 18,00.
ConfiguracaoPreco duasFaixas() {
    ConfiguracaoPreco c;
    c.faixas = {FaixaTempo{60, 1000}, FaixaTempo{120, 1800}};
    return c;
}

// A lot with the two-band table since three hours ago, spot A1 and ABC1D23
// parked there 70 minutes ago.
struct Patio {
    DonoEEstacionamento lote;
    Vaga a1;
    Movimentacao entrada;
};

Patio prepararPatio(HarnessTela& tela) {
    Patio p;
    p.lote = tela.criarLote();
    const Instante agora = tela.agora();
    tela.definirAgora(agora - 3h);
    tela.valorDe(tela.injector().tabelasPreco().salvarNovaVersao(p.lote.estacionamento.id,
                                                                 duasFaixas(), p.lote.dono.id));
    tela.definirAgora(agora);
    p.a1 = tela.valorDe(tela.injector().vagas().criar(p.lote.dono.id, p.lote.estacionamento.id,
                                                      {.identificador = "A1",
                                                       .tipo = TipoVeiculo::carro,
                                                       .x = 100,
                                                       .y = 100,
                                                       .largura = largura(TipoVeiculo::carro),
                                                       .altura = altura(TipoVeiculo::carro)}));
    p.entrada = tela.valorDe(tela.injector().movimentacoes().registrarEntrada(
        NovaEntrada{.autorId = p.lote.dono.id,
                    .cor = CorVeiculo::prata,
                    .entradaInformadaEm = agora - 70min,
                    .estacionamentoId = p.lote.estacionamento.id,
                    .placa = *Placa::validar(u"ABC1D23"),
                    .vagaId = p.a1.id}));
    return p;
}

// The exit form of the movement over the home tab, as the yard list opens it.
bool abrirSaida(HarnessTela& tela, const Movimentacao& m) {
    tela.injector().router().go(AppRoutePaths::inicio);
    tela.injector().navigator().abrir(AppRoutePaths::saidaDe(m.id));
    return tela.esperar([&] { return tela.visivel("botaoConfirmar"); });
}

class SaidaTela : public ::testing::Test {
protected:
    void SetUp() override {
        const Patio p = prepararPatio(tela);
        lote = p.lote;
        a1 = p.a1;
        entrada = p.entrada;
    }
    void abrirSaida() { ASSERT_TRUE(vallora::abrirSaida(tela, entrada)); }
    std::optional<MovimentacaoDetalhada> lida() {
        return tela.valorDe(tela.injector().movimentacoes().obterDetalhada(entrada.id));
    }

    HarnessTela tela;
    // The screens' timers (the layer's 1100 ms, the 15 s recalculation) move
    // only when the test says.
    TemporizadoresManuais timers;
    UsarTemporizadores usarTimers{timers};
    DonoEEstacionamento lote;
    Vaga a1;
    Movimentacao entrada;
};

TEST_F(SaidaTela, CobraOValorDaCalculadoraMostraAConfirmacaoESai) {
    abrirSaida();
    const qint64 esperado =
        CalculadoraPreco::calcular(duasFaixas(), 70min, entrada.entradaInformadaEm);
    ASSERT_EQ(esperado, 1800);
    const QString moeda = Formatadores::moeda(esperado);
    // The card without the symbol, read as one label with it.
    EXPECT_EQ(tela.item("valorTexto")->property("text").toString(), "18,00");
    EXPECT_TRUE(tela.acessivel("Valor a cobrar " + moeda))
        << tela.arvoreAcessivel().join('\n').toStdString();
    EXPECT_TRUE(tela.acessivel("Confirmar saída · " + moeda));
    for (const char* texto : {"A1", "Carro · prata"})
        EXPECT_TRUE(tela.acessivel(texto)) << texto;

    tela.clicar("botaoConfirmar");
    ASSERT_TRUE(tela.esperarTexto("Saída registrada"));
    EXPECT_TRUE(tela.esperarTexto("ABC1D23 liberou a vaga A1.\n" + moeda + " a receber."));
    EXPECT_TRUE(tela.esperarTexto("Saída de ABC1D23 · " + moeda));
    EXPECT_TRUE(
        tela.acessivel("Saída registrada. ABC1D23 liberou a vaga A1. " + moeda + " a receber."))
        << tela.arvoreAcessivel().join('\n').toStdString();
    // The layer closes the screen by itself, 1100 ms later.
    timers.avancar(1099ms);
    tela.assentar();
    EXPECT_EQ(tela.rotaAtual(), AppRoutePaths::saidaDe(entrada.id));
    timers.avancar(1ms);
    ASSERT_TRUE(tela.esperar([&] { return tela.rotaAtual() == AppRoutePaths::inicio; }));
    const auto m = lida();
    ASSERT_TRUE(m && m->movimentacao.saidaRegistradaEm);
    EXPECT_EQ(m->movimentacao.valorCobrado, esperado);
}

// Every control is named on the accessibility tree; Tab reaches the confirm
// button past the time chooser, Space confirms and Enter closes the layer.
TEST_F(SaidaTela, TecladoEAcessibilidade) {
    abrirSaida();
    for (const QString& nome :
         {QStringLiteral("Voltar"), QStringLiteral("Placa ABC1D23"),
          QStringLiteral("Entrada 08:50"), QStringLiteral("Saída 10:00"),
          QStringLiteral("Ficou 1h 10min"), QStringLiteral("5 min atrás"),
          QStringLiteral("Outro horário"), QStringLiteral("Entrada registrada às 10:00 por Marta")})
        EXPECT_TRUE(tela.acessivel(nome)) << nome.toStdString() << "\n"
                                          << tela.arvoreAcessivel().join('\n').toStdString();
    QStringList ordem;
    while (ordem.size() < 20 && !ordem.contains("botaoConfirmar")) {
        tela.tecla(Qt::Key_Tab);
        ASSERT_NE(tela.foco(), nullptr);
        ordem << tela.foco()->objectName();
    }
    ASSERT_TRUE(ordem.contains("botaoConfirmar")) << ordem.join(", ").toStdString();
    EXPECT_LT(ordem.indexOf("chipAgora"), ordem.indexOf("botaoConfirmar"));
    tela.tecla(Qt::Key_Space);
    ASSERT_TRUE(tela.esperarTexto("Saída registrada"));
    // The layer has the focus: Enter closes the screen at once.
    tela.tecla(Qt::Key_Return);
    ASSERT_TRUE(tela.esperar([&] { return tela.rotaAtual() == AppRoutePaths::inicio; }));
}

TEST_F(SaidaTela, CapturasDoFormularioEDaConfirmacao) {
    abrirSaida();
    tela.capturas("saida-formulario", [](HarnessTela& t) {
        for (const char* nome : {"placaSaida", "miniEntrada", "miniSaida", "miniFicou",
                                 "valorCobrar", "tabelaPrecos", "botaoConfirmar"})
            EXPECT_TRUE(t.visivel(nome)) << nome;
    });
    tela.clicar("botaoConfirmar");
    ASSERT_TRUE(tela.esperarTexto("Saída registrada"));
    tela.capturas("saida-confirmacao", [](HarnessTela& t) {
        EXPECT_TRUE(t.visivel("marcaConfirmacao"));
        EXPECT_TRUE(t.visivel("textoConfirmacao"));
    });
    // A tap anywhere on the layer closes the screen at once.
    tela.clicar("confirmacaoSaida");
    ASSERT_TRUE(tela.esperar([&] { return tela.rotaAtual() == AppRoutePaths::inicio; }));
}

// A movement closed elsewhere before the screen opened: the state that says
// so, with the way to its detail, and no confirm button.
TEST_F(SaidaTela, SaidaJaRegistradaMostraOEstadoEOsDetalhes) {
    tela.valorDe(tela.injector().movimentacoes().registrarSaida(lote.dono.id, entrada.id,
                                                                tela.agora(), std::nullopt, 1800));
    tela.injector().router().go(AppRoutePaths::inicio);
    tela.injector().navigator().abrir(AppRoutePaths::saidaDe(entrada.id));
    ASSERT_TRUE(tela.esperarTexto("A saída deste veículo já foi registrada"));
    EXPECT_TRUE(tela.acessivel("A saída deste veículo já foi registrada"));
    EXPECT_FALSE(tela.visivel("botaoConfirmar"));
    // (Where it leads, the movement's detail, is the view model's test: that
    // screen has no page yet.)
    EXPECT_TRUE(tela.acessivel("Ver detalhes"));
}

// Calls `ler` when a signal connected to its slot comes.
class Leitor : public QObject {
    Q_OBJECT
public:
    Leitor(std::function<void()> ler, QObject* pai)
        : QObject(pai)
        , _ler(std::move(ler)) {}
public slots:
    void ler() { _ler(); }

private:
    std::function<void()> _ler;
};

// The check mark pops in and draws its tick (from progress 0, over 520 ms) at
// full motion only; at any other level it is made in its final state. Its
// curve is tested frame by frame beside the painter.
TEST(SaidaTelaMovimento, MarcaAnimadaSoComMovimentoCompleto) {
    for (NivelAnimacao nivel :
         {NivelAnimacao::completo, NivelAnimacao::reduzido, NivelAnimacao::desligado}) {
        SCOPED_TRACE(nomeDe(nivel).toStdString());
        HarnessTela::Opcoes opcoes;
        opcoes.nivel = nivel;
        HarnessTela tela(opcoes);
        TemporizadoresManuais timers;
        UsarTemporizadores usarTimers(timers);
        const Patio p = prepararPatio(tela);
        ASSERT_TRUE(abrirSaida(tela, p.entrada));
        // The progress the check mark is made with, read as the layer is made.
        QObject* camada = tela.item("camadaConfirmacao", false);
        ASSERT_NE(camada, nullptr);
        std::optional<double> inicial;
        QObject::connect(camada, SIGNAL(loaded()),
                         new Leitor(
                             [&] {
                                 if (QQuickItem* m = tela.item("marcaConfirmacao", false))
                                     inicial = m->property("progresso").toDouble();
                             },
                             camada),
                         SLOT(ler()));
        tela.clicar("botaoConfirmar");
        ASSERT_TRUE(tela.esperar([&] { return tela.visivel("marcaConfirmacao"); }));
        ASSERT_TRUE(inicial.has_value());
        QPointer<QQuickItem> marca = tela.item("marcaConfirmacao");
        EXPECT_EQ(*inicial, nivel == NivelAnimacao::completo ? 0.0 : 1.0);
        // At full motion it runs up to the final state by itself.
        EXPECT_TRUE(tela.esperar([&] { return marca->property("progresso").toDouble() == 1.0; }));
        timers.avancar(SaidaViewModel::tempoConfirmacao);
        ASSERT_TRUE(tela.esperar([&] { return tela.rotaAtual() == AppRoutePaths::inicio; }));
    }
}

} // namespace
} // namespace vallora

#include "saida_tela_test.moc"
