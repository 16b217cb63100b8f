// The staff ranking through the real window over three weeks of a lot: the
// rows with their badges, bars and photo lines, the orders chosen by the
// chips from the keyboard, "Hoje"; pictures at three sizes in both themes.

#include "database/daos/estacionamento_dao.h"
#include "shared/injector/injector.h"
#include "support/harness_tela.h"
#include "support/movimentos_semeados.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using teste::HarnessTela;

struct Lote {
    Usuario dono, bia, caio;
};

Lote semear(HarnessTela& tela) {
    const auto lote = tela.criarLote();
    const Usuario bia = tela.adicionarFuncionario(QStringLiteral("Bia"));
    const Usuario caio = tela.adicionarFuncionario(QStringLiteral("caio"));
    teste::semearMovimentos(tela.injector().banco(), lote.estacionamento.id,
                            {lote.dono.id, bia.id, lote.dono.id}, tela.agora());
    return {lote.dono, bia, caio};
}

TEST(RankingTela, LinhasOrdensEHoje) {
    HarnessTela tela;
    const Lote l = semear(tela);
    ASSERT_TRUE(tela.abrir("/ranking"));
    ASSERT_TRUE(tela.esperar([&] { return tela.visivel("linha:" + l.bia.id); }));
    EXPECT_TRUE(tela.visivel("aviso"));
    // Caio did nothing and is active: a row of zeros, without a photo line.
    ASSERT_TRUE(tela.visivel("linha:" + l.caio.id));
    EXPECT_EQ(tela.item("linha:" + l.caio.id)->property("total").toInt(), 0);
    EXPECT_EQ(tela.item("linha:" + l.caio.id)->property("porFoto").toString(), "");
    EXPECT_EQ(tela.item("linha:" + l.dono.id)->property("posicao").toInt(), 1);
    EXPECT_GT(tela.item("linha:" + l.bia.id)->property("porFoto").toString().size(), 0);
    EXPECT_TRUE(tela.acessivel("Use com cuidado: este número mostra volume de registros, não a "
                               "qualidade do trabalho. Quem fica na saída, no caixa ou em horário "
                               "parado naturalmente registra menos ou mais. Converse com a equipe "
                               "antes de comparar pessoas."));

    // By name from the keyboard: no badges, lower-case order.
    tela.item("ordem:nome")->forceActiveFocus(Qt::TabFocusReason);
    tela.tecla(Qt::Key_Space);
    ASSERT_TRUE(tela.esperar(
        [&] { return tela.item("linha:" + l.dono.id)->property("posicao").toInt() == 0; }));
    const qreal yBia = tela.item("linha:" + l.bia.id)->mapToScene({0, 0}).y();
    const qreal yCaio = tela.item("linha:" + l.caio.id)->mapToScene({0, 0}).y();
    const qreal yMarta = tela.item("linha:" + l.dono.id)->mapToScene({0, 0}).y();
    EXPECT_LT(yBia, yCaio);
    EXPECT_LT(yCaio, yMarta);

    // Today only: fewer movements than in the 7 days.
    const int seteDias = tela.item("linha:" + l.dono.id)->property("total").toInt();
    ASSERT_TRUE(tela.clicar("Hoje"));
    ASSERT_TRUE(tela.esperar([&] {
        auto* dono = tela.item("linha:" + l.dono.id);
        return dono && dono->property("total").toInt() < seteDias;
    }));
    EXPECT_GT(tela.item("linha:" + l.dono.id)->property("total").toInt(), 0);
}

TEST(RankingTela, Capturas) {
    HarnessTela tela;
    const Lote l = semear(tela);
    ASSERT_TRUE(tela.abrir("/ranking"));
    ASSERT_TRUE(tela.esperar([&] { return tela.visivel("linha:" + l.bia.id); }));
    tela.capturas("ranking", [&](HarnessTela& t) {
        EXPECT_TRUE(t.visivel("linha:" + l.dono.id));
        EXPECT_TRUE(t.acessivel("Movimentações"));
    });
}

} // namespace
} // namespace vallora
