// The team screen through the real window: a new employee named in the
// dialog, a rename refused with the same-name message, the owner's PIN
// refused below 4 digits and then set, its removal in the error colour in
// every layout; deactivating from the card's menu;
// pictures at three sizes in both themes.

#include "database/daos/estacionamento_dao.h"
#include "presentation/shared/theme/app_theme.h"
#include "support/harness_tela.h"

#include <QColor>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using teste::HarnessTela;

TEST(EquipeTela, FuncionarioNovoEPinDoDono) {
    HarnessTela tela;
    tela.criarLote();
    ASSERT_TRUE(tela.abrir("/equipe"));
    ASSERT_TRUE(tela.esperarTexto("Marta"));
    EXPECT_TRUE(tela.esperarTexto("PIN do dono não definido"));

    ASSERT_TRUE(tela.clicar("adicionar"));
    ASSERT_TRUE(tela.esperarTexto("Novo funcionário"));
    tela.digitar("marta");
    ASSERT_TRUE(tela.clicar("salvarNome"));
    ASSERT_TRUE(tela.esperarTexto(
        "Já existe alguém com esse nome. Use outro para não confundir o histórico."));
    ASSERT_TRUE(tela.clicar("nome"));
    tela.tecla(Qt::Key_End);
    for (int i = 0; i < 5; ++i)
        tela.tecla(Qt::Key_Backspace);
    tela.digitar("Bia");
    tela.tecla(Qt::Key_Return);
    ASSERT_TRUE(tela.esperar([&] { return !tela.visivel("dialogoNome"); }));
    ASSERT_TRUE(tela.esperarTexto("Bia"));

    ASSERT_TRUE(tela.clicar("blocoPin"));
    ASSERT_TRUE(tela.esperarTexto("PIN do dono"));
    tela.digitar("123");
    ASSERT_TRUE(tela.clicar("salvarPin"));
    ASSERT_TRUE(tela.esperarTexto("O PIN precisa ter de 4 a 6 números."));
    ASSERT_TRUE(tela.clicar("pin"));
    tela.tecla(Qt::Key_End);
    tela.digitar("4567");   // the field stops at six
    ASSERT_TRUE(tela.clicar("salvarPin"));
    ASSERT_TRUE(tela.esperarTexto("PIN do dono definido"));
    EXPECT_TRUE(tela.visivel("removerPin"));
    EXPECT_TRUE(tela.acessivel("Ações de Bia"));
    // Removing the PIN takes something away: it reads as such in every
    // layout and theme, not in the accent colour on one of them.
    tela.capturas("equipe", [](HarnessTela& t) {
        EXPECT_TRUE(t.esperarTexto("Bia"));
        QQuickItem* remover = t.item("removerPin");
        ASSERT_NE(remover, nullptr);
        const AppTheme* tema = AppTheme::instanciaDe(qmlEngine(remover));
        ASSERT_NE(tema, nullptr);
        EXPECT_EQ(remover->property("cor").value<QColor>().name(), tema->cores().erro.name())
            << t.janela().width() << (tema->escuro() ? " escuro" : " claro");
    });

    ASSERT_TRUE(tela.clicar("menu:Bia"));
    ASSERT_TRUE(tela.esperarTexto("Desativar"));
    tela.clicar(tela.comTexto("Desativar").first());
    ASSERT_TRUE(tela.esperarTexto("Funcionário · desativado"));
}

} // namespace
} // namespace vallora
