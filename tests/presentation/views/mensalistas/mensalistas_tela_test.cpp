// The monthly customers through the real window: a customer created from the
// form (a blank fee refused in the dialog first), a month paid from its card
// and reversed after the confirmation, and pictures at three sizes in both
// themes with a card opened.

#include "database/daos/estacionamento_dao.h"
#include "database/daos/mensalista_dao.h"
#include "database/daos/vaga_dao.h"
#include "shared/injector/injector.h"
#include "support/harness_tela.h"
#include "support/verificacoes_tela.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using teste::HarnessTela;

// One continuous walk, each step starting from what the last one left on screen. ASSERT stands
// where later steps could not go on, for instance a dialog that never opened, and EXPECT where a
// wrong text would not stop the walk.
TEST(MensalistasTela, CadastrarPagarEEstornar) {
    HarnessTela tela;
    tela.criarLote();
    ASSERT_TRUE(tela.abrir("/mensalistas"));
    ASSERT_TRUE(tela.esperarTexto("Nenhum mensalista"));

    ASSERT_TRUE(tela.clicar("novoMensalista"));
    ASSERT_TRUE(tela.esperarTexto("Novo mensalista"));
    // The name takes the focus, words capitalised as typed.
    ASSERT_TRUE(tela.esperar([&] {
        return tela.foco() && tela.item("campoNome")->isAncestorOf(tela.foco());
    }));
    // Typed in lower case on purpose, so the wait below can only succeed if the field itself turns
    // the text into "Carla Souza".
    tela.digitar("carla souza");
    ASSERT_TRUE(tela.esperar([&] {
        return teste::textoDe(tela, "campoNome") == "Carla Souza";
    }));
    EXPECT_EQ(teste::textoDe(tela, "campoDia"), "10");

    // Without a fee the dialog stays open with the rule's text.
    ASSERT_TRUE(tela.clicar("salvarMensalista"));
    ASSERT_TRUE(tela.esperarTexto("Informe o valor da mensalidade."));
    EXPECT_TRUE(tela.acessivel("Informe o valor da mensalidade."));
    EXPECT_EQ(teste::textoDe(tela, "campoNome"), "Carla Souza");
    teste::guardarCaptura(tela, "mensalistas-formulario-400x800-claro");

    ASSERT_TRUE(tela.clicar("campoValor"));
    // Typing the digits fills the amount from the cents upwards: 15000 is read as 15000 cents and
    // shown as "150,00".
    tela.digitar("15000");

    ASSERT_TRUE(tela.esperar(
        [&] { return teste::textoDe(tela, "campoValor") == "150,00"; }));
    ASSERT_TRUE(tela.clicar("salvarMensalista"));
    ASSERT_TRUE(tela.esperarTexto("Mensalista cadastrado."));
    // The notice alone does not say that the dialog has gone. Waiting until its name field no
    // longer exists keeps the next clicks from meeting a closing dialog.
    ASSERT_TRUE(tela.esperar([&] { return tela.item("campoNome") == nullptr; }));
    // Created on 5 January with due day 10: January is due, not late.
    ASSERT_TRUE(tela.esperarTexto("Vence dia 10"));
    // The amounts carry a no-break space (U+00A0) after "R$". A plain space in the expected text
    // would not match.
    EXPECT_TRUE(tela.esperarTexto("R$\u00A00,00 de R$\u00A0150,00"));
    // The three states split the active customers, here 0 + 1 + 0 = 1. The words do not change
    // with the number, hence "1 ativos".
    EXPECT_TRUE(tela.esperarTexto("1 ativos · 0 em dia · 1 a vencer · 0 atrasados"));

    ASSERT_TRUE(tela.clicar("abrir:Carla Souza"));
    ASSERT_TRUE(tela.esperarTexto("Registrar jan/2026"));
    // From the card's row, Tab reaches the month's button (its ring drawn)
    // and Space presses it.
    tela.tecla(Qt::Key_Tab);
    ASSERT_NE(tela.foco(), nullptr);
    EXPECT_EQ(tela.foco()->objectName(), "pagar:2026-01");
    EXPECT_TRUE(teste::anelVisivel(tela.foco()));
    tela.tecla(Qt::Key_Space);
    ASSERT_TRUE(tela.esperarTexto("Carla Souza · jan/2026"));
    // The dialog proposes the monthly fee, 15000 cents as "150,00", so confirming without typing
    // pays the full month.
    EXPECT_EQ(teste::textoDe(tela, "campoPago"), "150,00");
    teste::guardarCaptura(tela, "mensalistas-pagamento-400x800-claro");
    ASSERT_TRUE(tela.clicar("registrarPagamento"));
    ASSERT_TRUE(tela.esperarTexto("Pagamento de jan/2026 registrado."));
    ASSERT_TRUE(tela.esperarTexto("Em dia"));
    ASSERT_TRUE(tela.esperarTexto("jan/2026 · R$\u00A0150,00"));
    EXPECT_TRUE(tela.esperarTexto("Pago em 05/01/2026"));
    // Looked up at once, without waiting. That works because the waits above have already seen the
    // card rebuilt with the payment in it.
    EXPECT_TRUE(tela.comTexto("Registrar jan/2026").isEmpty());

    // Buttons of a month are named by action and month ("pagar:2026-01", "estornar:2026-01"),
    // while the card is found by the customer's name. Pressing this one only asks, and the
    // reversal runs after "confirmarEstorno".
    ASSERT_TRUE(tela.clicar("estornar:2026-01"));
    ASSERT_TRUE(tela.esperarTexto("Estornar jan/2026?"));
    ASSERT_TRUE(tela.clicar("confirmarEstorno"));
    ASSERT_TRUE(tela.esperarTexto("Pagamento de jan/2026 estornado."));
    ASSERT_TRUE(tela.esperarTexto("Registrar jan/2026"));
    EXPECT_TRUE(tela.esperarTexto("Vence dia 10"));
}

TEST(MensalistasTela, Capturas) {
    HarnessTela tela;
    const auto lote = tela.criarLote();
    Injector& inj = tela.injector();
    const Vaga a1 = tela.valorDe(inj.vagas().criar(lote.dono.id, lote.estacionamento.id,
                                                   {.identificador = "A1",
                                                    .tipo = TipoVeiculo::carro,
                                                    .x = 100,
                                                    .y = 100,
                                                    .largura = largura(TipoVeiculo::carro),
                                                    .altura = altura(TipoVeiculo::carro)}));
    // Creates customers straight through the DAO, with no form involved. The creation date is not
    // a parameter: it comes from the harness clock, so the clock has to be set before each call
    // that needs another date.
    const auto novo = [&](const QString& nome, qint64 dia, qint64 valor, const QString& placa,
                          std::optional<QString> vaga) {
        return tela.valorDe(inj.mensalistas().criar(NovoMensalista{
            .autorId = lote.dono.id,
            .diaVencimento = dia,
            .estacionamentoId = lote.estacionamento.id,
            .nome = nome,
            .placa = placa,
            .telefone = "11987654321",
            .vagaId = vaga,
            .valorMensal = valor}));
    };
    // Created in November: two months late by January.
    tela.definirAgora(Instante::utc(QDate(2025, 11, 20), QTime(13, 0)));
    const Mensalista carla = novo("Carla Souza", 3, 18000, "ABC1D23", a1.id);
    tela.definirAgora(Instante::utc(QDate(2026, 1, 2), QTime(13, 0)));
    // Bruno's January is paid below, so he is up to date although his due day 4 has passed. Davi,
    // due on day 20, is still waiting on the 5th. With Carla late, the pictures show all three
    // states.
    const Mensalista bruno = novo("Bruno Lima", 4, 15000, "", std::nullopt);
    novo("Davi Rocha", 20, 25000, "XYZ9876", std::nullopt);
    tela.definirAgora(Instante::utc(QDate(2026, 1, 5), QTime(13, 0)));
    // Only November is paid for Carla. On 5 January with due day 3, December and January are both
    // past due, which gives the two late buttons expected below.
    tela.valorDe(inj.mensalistas().registrarPagamento(NovoPagamento{
        .autorId = lote.dono.id,
        .competencia = "2025-11",
        .mensalistaId = carla.id,
        .pagoEm = tela.agora(),
        .valor = 18000}));
    tela.valorDe(inj.mensalistas().registrarPagamento(NovoPagamento{
        .autorId = lote.dono.id,
        .competencia = "2026-01",
        .mensalistaId = bruno.id,
        .pagoEm = tela.agora(),
        .valor = 15000}));

    // Opened only after all the rows are stored and the clock stands at its final date, so the
    // first load already holds the whole scene.
    ASSERT_TRUE(tela.abrir("/mensalistas"));
    ASSERT_TRUE(tela.esperarTexto("Carla Souza"));
    // Opened, and still open at every size.
    ASSERT_TRUE(tela.clicar("abrir:Carla Souza"));
    ASSERT_TRUE(tela.esperarTexto("Registrar dez/2025 (atrasado)"));
    // The checks run inside the callback, against the window as it stands for the pictures. They
    // use EXPECT so that one failing layout does not keep the others from being checked.
    tela.capturas("mensalistas", [](HarnessTela& t) {
        EXPECT_TRUE(t.esperarTexto("Registrar dez/2025 (atrasado)"));
        EXPECT_TRUE(t.esperarTexto("Registrar jan/2026 (atrasado)"));
        EXPECT_TRUE(t.visivel("novoMensalista"));
        EXPECT_TRUE(t.dentroDaJanela("resumo"));
        EXPECT_TRUE(t.acessivel("Estornar nov/2025 · R$\u00A0180,00"));
    });
}

} // namespace
} // namespace vallora
