// The team screen through the real window: a new employee named in the
// dialog, a rename refused with the same-name message, the owner's PIN
// refused below 4 digits and then set, its removal a plain text button on
// the phone and in the error colour on the computer; deactivating from the
// card's menu;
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
    // "Remover PIN" is a plain text button on the phone layouts (400 and
    // 700 wide) and written in the error colour on the computer, in both
    // themes.
    tela.capturas("equipe", [](HarnessTela& t) {
        EXPECT_TRUE(t.esperarTexto("Bia"));
        QQuickItem* remover = t.item("removerPin");
        ASSERT_NE(remover, nullptr);
        const AppTheme* tema = AppTheme::instanciaDe(qmlEngine(remover));
        ASSERT_NE(tema, nullptr);
        const bool computador = t.janela().width() >= 1280;
        EXPECT_EQ(remover->property("cor").value<QColor>().name(),
                  (computador ? tema->cores().erro : tema->cores().primaria).name())
            << t.janela().width() << (tema->escuro() ? " escuro" : " claro");
    });

    ASSERT_TRUE(tela.clicar("menu:Bia"));
    ASSERT_TRUE(tela.esperarTexto("Desativar"));
    tela.clicar(tela.comTexto("Desativar").first());
    ASSERT_TRUE(tela.esperarTexto("Funcionário · desativado"));
}

} // namespace
} // namespace vallora
