// The app's floating notices over the real window: on a phone they stand
// above the bottom tab bar and the page's floating button, which stay in
// reach while a notice is shown; where nothing is beneath them (a pushed
// page over the home tab, a computer's window) they keep to the window's
// foot. Pictures of the home tab with a notice at three sizes in both themes.

#include "database/daos/estacionamento_dao.h"
#include "routes/constants/app_route_paths.h"
#include "shared/injector/injector.h"
#include "shared/messenger/scaffold_app_messenger.h"
#include "support/harness_tela.h"
#include "support/verificacoes_tela.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using teste::HarnessTela;
using teste::textoDe;

QRectF naJanela(QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Shows a notice with a text never shown before and waits until it is the
// one on screen, fully in.
QRectF mostrarAviso(HarnessTela& tela) {
    static int numero = 0;
    const QString texto = QStringLiteral("Entrada registrada (%1).").arg(++numero);
    tela.injector().messenger().sucesso(texto);
    EXPECT_TRUE(tela.esperar([&] {
        QQuickItem* aviso = tela.item(QStringLiteral("aviso"));
        return aviso && aviso->opacity() == 1.0 && textoDe(tela, QStringLiteral("textoAviso")) == texto;
    }));
    QQuickItem* aviso = tela.item(QStringLiteral("aviso"));
    return aviso ? naJanela(aviso) : QRectF();
}

// The notice is in the window and covers none of the named items shown;
// those it would cover at the window's foot (beneath it) it stands above.
// With none of them beneath it, it keeps to where it always was, 16 above
// the window's foot.
void confereAviso(HarnessTela& tela, const QRectF& aviso, const QStringList& itens) {
    const qreal altura = tela.janela().height();
    EXPECT_TRUE(QRectF(0, 0, tela.janela().width(), altura).contains(aviso));
    bool algumAbaixo = false;
    for (const QString& nome : itens) {
        QQuickItem* item = tela.item(nome);
        if (item == nullptr)
            continue;
        const QRectF r = naJanela(item);
        EXPECT_FALSE(aviso.intersects(r)) << nome.toStdString() << " at " << tela.janela().width();
        const bool mesmaFaixa = r.left() < aviso.right() && r.right() > aviso.left();
        if (mesmaFaixa && r.top() >= aviso.top()) {
            algumAbaixo = true;
            EXPECT_LE(aviso.bottom(), r.top()) << nome.toStdString();
        }
    }
    if (!algumAbaixo) {
        EXPECT_DOUBLE_EQ(aviso.bottom(), altura - 16) << tela.janela().width() << " wide";
    }
}

TEST(AvisosTela, AcimaDaBarraDeAbasEDoBotaoFlutuante) {
    HarnessTela tela;
    tela.criarLote();
    ASSERT_TRUE(tela.abrir(AppRoutePaths::inicio));
    ASSERT_TRUE(tela.esperar([&] { return tela.visivel("registrarEntrada"); }));
    // The phone's tab bar shows "item_inicio"; the side rail from 600 wide
    // and the computer's home tab have neither it nor the floating button,
    // and there the notice stays where it always was.
    const QStringList abaixo{"registrarEntrada", "item_inicio", "item_mais"};
    const QRectF aviso = mostrarAviso(tela);
    confereAviso(tela, aviso, abaixo);
    // On the phone both are there, and the notice stands above the button.
    ASSERT_TRUE(tela.visivel("item_inicio"));
    EXPECT_LE(aviso.bottom(), naJanela(tela.item("registrarEntrada")).top());
    tela.capturas(
        "aviso-inicio",
        [&](HarnessTela& t) {
            QQuickItem* aviso = t.item("aviso");
            ASSERT_NE(aviso, nullptr);
            confereAviso(t, naJanela(aviso), abaixo);
            EXPECT_TRUE(t.acessivel(textoDe(t, "textoAviso")));
        },
        [&](HarnessTela& t) { mostrarAviso(t); });

    // The history tab: its tab bar alone.
    ASSERT_TRUE(tela.abrir(AppRoutePaths::historico));
    confereAviso(tela, mostrarAviso(tela), {"item_inicio", "item_mais"});
}

TEST(AvisosTela, PaginaPorCimaDaAbaDeixaOAvisoNoPe) {
    HarnessTela tela;
    tela.criarLote();
    ASSERT_TRUE(tela.abrir(AppRoutePaths::inicio));
    ASSERT_TRUE(tela.esperar([&] { return tela.visivel("registrarEntrada"); }));
    ASSERT_GT(tela.janela().height() - 16 - mostrarAviso(tela).bottom(), 56 + 56);
    // The home tab stays beneath a pushed page: its bar and button are hidden
    // with it and hold the notice up no more.
    tela.injector().router().push(AppRoutePaths::configuracoes);
    ASSERT_TRUE(tela.esperar([&] {
        return tela.rotaAtual() == AppRoutePaths::configuracoes && !tela.visivel("registrarEntrada");
    }));
    confereAviso(tela, mostrarAviso(tela), {});
    // Back on the tab, above them again.
    ASSERT_TRUE(tela.clicar("voltar"));
    ASSERT_TRUE(tela.esperar([&] { return tela.visivel("registrarEntrada"); }));
    confereAviso(tela, mostrarAviso(tela), {"registrarEntrada", "item_inicio"});
}

} // namespace
} // namespace vallora
