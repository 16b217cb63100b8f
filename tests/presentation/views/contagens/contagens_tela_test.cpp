// The head count through the real window: the number typed from the
// keyboard (the field has the focus on arrival), a count that differs from
// the yard with its hint and the yard's list opened (still open across a
// switch of layout), "Nova contagem" back to an empty form and the next
// result's list closed, the history row; pictures at three sizes in both
// themes.

#include "support/patio_tela.h"

#include <QQuickItem>
#include <QSize>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using namespace teste;
using namespace std::chrono_literals;

TEST(ContagensTela, ContagemQueDiverge) {
    HarnessTela tela;
    const auto lote = tela.criarLote();
    entrarNaVaga(tela, lote.dono, lote.estacionamento.id, "A1", "ABC1D23", tela.agora() - 2h);
    entrarNaVaga(tela, lote.dono, lote.estacionamento.id, "B2", "BRA2E19", tela.agora() - 1h);
    ASSERT_TRUE(tela.abrir("/contagens"));
    ASSERT_TRUE(tela.esperarTexto("Nova contagem"));
    ASSERT_TRUE(tela.esperarTexto("Nenhuma contagem ainda."));
    // Blind: nothing tells the 2 before the count.
    EXPECT_TRUE(tela.comTexto("2").isEmpty());
    tela.capturas("contagens-formulario");

    ASSERT_TRUE(tela.clicar("contados"));
    tela.digitar("1");
    ASSERT_TRUE(tela.clicar("registrar"));
    ASSERT_TRUE(tela.esperarTexto("Faltam 1"));
    EXPECT_TRUE(tela.esperarTexto("Você contou 1 · o sistema indicava 2"));
    EXPECT_TRUE(tela.esperarTexto("O sistema indica mais veículos do que você contou. Pode haver "
                                  "uma saída que não foi registrada."));
    EXPECT_TRUE(tela.esperarTexto("Faltam 1 · contou 1, sistema 2"));
    ASSERT_TRUE(tela.clicar("verPatio"));
    ASSERT_TRUE(tela.esperarTexto("Vaga A1 · entrou 08:00"));
    EXPECT_TRUE(tela.esperarTexto("BRA2E19"));
    EXPECT_TRUE(tela.acessivel("Ver o que o sistema tem no pátio"));
    // The list the user opened stays open when the window crosses to the
    // computer layout and back.
    for (const QSize tamanho : {QSize(1280, 800), QSize(400, 800)}) {
        tela.redimensionar(tamanho);
        EXPECT_TRUE(tela.esperarTexto("Vaga A1 · entrou 08:00")) << tamanho.width();
        EXPECT_TRUE(tela.visivel("novaContagem")) << tamanho.width();
    }
    tela.capturas("contagens-resultado", [](HarnessTela& t) {
        EXPECT_TRUE(t.visivel("novaContagem"));
        EXPECT_TRUE(t.esperarTexto("BRA2E19"));
    });

    ASSERT_TRUE(tela.clicar("novaContagem"));
    ASSERT_TRUE(tela.esperarTexto("Registrar contagem"));
    EXPECT_TRUE(tela.comTexto("Faltam 1").isEmpty());
    // The next divergent count shows its yard closed again.
    ASSERT_TRUE(tela.clicar("contados"));
    tela.digitar("5");
    ASSERT_TRUE(tela.clicar("registrar"));
    ASSERT_TRUE(tela.esperarTexto("Sobram 3"));
    EXPECT_TRUE(tela.visivel("verPatio"));
    EXPECT_TRUE(tela.comTexto("BRA2E19").isEmpty());
}

TEST(ContagensTela, NumeroVazioMostraOErroNoCampo) {
    HarnessTela tela;
    tela.criarLote();
    ASSERT_TRUE(tela.abrir("/contagens"));
    ASSERT_TRUE(tela.esperarTexto("Nova contagem"));
    ASSERT_TRUE(tela.clicar("registrar"));
    ASSERT_TRUE(tela.esperarTexto("Informe quantos veículos você contou."));
    EXPECT_TRUE(tela.acessivel("Informe quantos veículos você contou."));
}

} // namespace
} // namespace vallora
