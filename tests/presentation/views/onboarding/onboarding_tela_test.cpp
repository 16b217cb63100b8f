// The first-run setup through the real window: an empty device goes from the
// splash to the setup; the name step works from the keyboard, its error is on
// the accessibility tree, and a new lot reaches the home tab. Pictures at
// three sizes in both themes, each checked for what it must show.

#include "shared/injector/injector.h"
#include "shared/session/sessao.h"
#include "support/harness_tela.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using teste::HarnessTela;

// The item's focus ring (`AnelFoco`) is on screen.
bool anelVisivel(QQuickItem* item) {
    if (item->objectName() == QLatin1String("anelFoco"))
        return item->isVisible();
    for (QQuickItem* filho : item->childItems()) {
        if (anelVisivel(filho))
            return true;
    }
    return false;
}

TEST(OnboardingTela, DoInicioAoLoteNovoPeloTeclado) {
    HarnessTela tela;
    ASSERT_TRUE(tela.esperar([&] { return tela.rotaAtual() == "/onboarding"; }));
    ASSERT_TRUE(tela.esperarTexto("Bem-vindo"));

    // The name field has the focus on arrival; an empty name is refused, and
    // the refusal is read by a screen reader too.
    ASSERT_TRUE(tela.esperar([&] { return tela.foco() != nullptr; }));
    EXPECT_FALSE(tela.acessivel("Informe seu nome ou apelido."));
    tela.tecla(Qt::Key_Return);
    ASSERT_TRUE(tela.esperarTexto("Informe seu nome ou apelido."));
    EXPECT_TRUE(tela.acessivel("Informe seu nome ou apelido."))
        << tela.arvoreAcessivel().join('\n').toStdString();

    tela.digitar("Marta");
    // Tab goes to "Continuar", and Space presses it.
    tela.tecla(Qt::Key_Tab);
    ASSERT_NE(tela.foco(), nullptr);
    EXPECT_EQ(tela.foco()->objectName(), "continuar");
    // Focus from the keyboard is drawn: the button's ring shows.
    EXPECT_TRUE(anelVisivel(tela.foco()));
    tela.tecla(Qt::Key_Space);
    ASSERT_TRUE(tela.esperarTexto("Seu estacionamento"));

    ASSERT_TRUE(tela.esperar([&] {
        return tela.foco() != nullptr && tela.item("campoLote") != nullptr &&
               tela.item("campoLote")->isAncestorOf(tela.foco());
    }));
    tela.digitar("Pátio da Praça");
    tela.clicar("criar");
    ASSERT_TRUE(tela.esperar([&] { return tela.rotaAtual() == "/inicio"; }));
    ASSERT_TRUE(tela.injector().sessao().ativa());
    EXPECT_EQ(tela.injector().sessao().usuario()->nome, "Marta");
    EXPECT_EQ(tela.injector().sessao().estacionamento()->nome, "Pátio da Praça");
}

TEST(OnboardingTela, CapturasDosPassos) {
    HarnessTela tela;
    ASSERT_TRUE(tela.esperarTexto("Bem-vindo"));
    tela.capturas("onboarding-usuario", [](HarnessTela& t) {
        for (const char* nome : {"campoNome", "continuar", "jaUso"})
            EXPECT_TRUE(t.dentroDaJanela(nome)) << nome;
    });
    tela.clicar("jaUso");
    ASSERT_TRUE(tela.esperarTexto("Entrar com um backup"));
    tela.capturas("onboarding-backup", [](HarnessTela& t) {
        EXPECT_TRUE(t.dentroDaJanela("escolherArquivo"));
        EXPECT_TRUE(t.acessivel("Voltar"));
    });
}

} // namespace
} // namespace vallora
