// The "Mais" menu through the real window: the owner's group shown to the
// owner and gone at once after switching to an employee from this menu, a
// shortcut opened from the keyboard, every shortcut's screen left again by
// its back arrow, and pictures at three sizes in both themes.

#include "presentation/views/mais/mais_view_model.h"
#include "shared/injector/injector.h"
#include "shared/session/sessao.h"
#include "support/harness_tela.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using teste::HarnessTela;

// Each screen of the menu is opened over it: its app bar's back arrow is the
// way back, at a phone's size and at a computer's (where no bottom bar is).
TEST(MaisTela, CadaAtalhoVoltaPelaSeta) {
    for (const QSize tamanho : {QSize(400, 800), QSize(1280, 800)}) {
        HarnessTela tela(HarnessTela::Opcoes{.tamanho = tamanho});
        tela.criarLote();
        for (const AtalhoMais& atalho : atalhosOperacao() + atalhosGestao()) {
            SCOPED_TRACE(QStringLiteral("%1 a %2").arg(atalho.rota).arg(tamanho.width()).toStdString());
            ASSERT_TRUE(tela.abrir("/mais"));
            ASSERT_TRUE(tela.clicar("atalho:" + atalho.rota));
            ASSERT_TRUE(tela.esperar([&] { return tela.rotaAtual() == atalho.rota; }));
            ASSERT_TRUE(tela.esperar([&] { return tela.visivel("voltar"); }));
            EXPECT_TRUE(tela.acessivel("Voltar"));
            tela.clicar("voltar");
            EXPECT_TRUE(tela.esperar([&] { return tela.rotaAtual() == "/mais"; }));
        }
    }
}

TEST(MaisTela, GrupoDoDonoSegueATroca) {
    HarnessTela tela;
    tela.criarLote();
    tela.adicionarFuncionario("Beto");
    ASSERT_TRUE(tela.abrir("/mais"));
    ASSERT_TRUE(tela.esperarTexto("OPERAÇÃO"));
    EXPECT_TRUE(tela.visivel("gradeGestao"));
    EXPECT_TRUE(tela.acessivel("Sincronizar por Wi-Fi"));
    EXPECT_TRUE(tela.acessivel("Configurações"));

    // The account card is below the fold on a phone.
    QQuickItem* rolagem = tela.item("rolagem");
    ASSERT_NE(rolagem, nullptr);
    ASSERT_TRUE(tela.esperar([&] {
        rolagem->setProperty("contentY", rolagem->property("contentHeight").toDouble() -
                                             rolagem->height());
        QQuickItem* linha = tela.item("trocarUsuario");
        if (linha == nullptr)
            return false;
        const QRectF r = linha->mapRectToScene(QRectF(0, 0, linha->width(), linha->height()));
        return r.top() >= 0 && r.bottom() <= rolagem->height();
    }));
    tela.assentar();
    // From the keyboard: the row takes the focus and Space presses it.
    tela.item("trocarUsuario")->forceActiveFocus(Qt::TabFocusReason);
    tela.tecla(Qt::Key_Space);
    ASSERT_TRUE(tela.esperarTexto("Beto", 20000)) << tela.arvoreAcessivel().join('\n').toStdString();
    // A tap that lands while the dialog still settles is tapped again; once
    // the switch is made the dialog is gone.
    ASSERT_TRUE(tela.esperar([&] {
        if (tela.injector().sessao().usuario()->nome == "Beto")
            return true;
        tela.assentar();
        tela.clicar("Beto");
        return tela.injector().sessao().usuario()->nome == "Beto";
    }));
    ASSERT_TRUE(tela.esperar([&] { return !tela.visivel("gradeGestao"); }))
        << tela.rotaAtual().toStdString() << " " << tela.itens("gradeGestao").size() << " "
        << tela.itens("gradeGestao", false).size();
    EXPECT_FALSE(tela.acessivel("Configurações"));
}

TEST(MaisTela, AtalhoAbreATela) {
    HarnessTela tela;
    tela.criarLote();
    ASSERT_TRUE(tela.abrir("/mais"));
    ASSERT_TRUE(tela.esperarTexto("GESTÃO"));
    ASSERT_TRUE(tela.clicar("atalho:/precos"));
    ASSERT_TRUE(tela.esperar([&] { return tela.rotaAtual() == "/precos"; }));
}

TEST(MaisTela, Capturas) {
    HarnessTela tela;
    tela.criarLote();
    ASSERT_TRUE(tela.abrir("/mais"));
    ASSERT_TRUE(tela.esperarTexto("CONTA"));
    tela.capturas("mais", [](HarnessTela& t) {
        EXPECT_TRUE(t.visivel("gradeOperacao"));
        EXPECT_TRUE(t.visivel("trocarUsuario"));
        // The side rail from 600 wide, as on every tab.
        EXPECT_EQ(t.visivel("trilho"), t.janela().width() >= 600) << t.janela().width();
    });
}

} // namespace
} // namespace vallora
