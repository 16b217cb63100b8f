// The colour sets, the theme's cross-fade and where elements find their colours.

#include "presentation/app_qml.h"
#include "presentation/shared/theme/app_theme.h"
#include "presentation/shared/theme/cores_app.h"
#include "presentation/shared/theme/preferencias_sistema.h"
#include "support/animacoes_manuais.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace vallora;

// Spot checks at the front, the middle and the back pin the order emOrdem uses. A colour inserted
// or moved ahead of index 7 or 19 shifts that entry and fails here.
TEST(CoresApp, SetsHoldTheTwentyFiveColoursInOrder) {
    const auto claro = CoresApp::claro().emOrdem();
    const auto escuro = CoresApp::escuro().emOrdem();
    EXPECT_EQ(claro.front().rgba(), 0xFF1E3A8Au); // primaria
    EXPECT_EQ(claro[7].rgba(), 0xFFF4F5F7u);      // fundo
    EXPECT_EQ(claro.back().rgba(), 0xFFFFFFFFu);  // sobreRealce
    EXPECT_EQ(escuro.front().rgba(), 0xFF8FB3FFu);
    EXPECT_EQ(escuro[19].rgba(), 0xFF2E1065u); // reservaFundo
    EXPECT_EQ(escuro.back().rgba(), 0xFFF8FAFCu);
    // The round trip holds only while deOrdem reads positions in the same order emOrdem writes
    // them.
    EXPECT_EQ(CoresApp::deOrdem(claro), CoresApp::claro());
}

TEST(CoresApp, LerpMixesEachColourAndKeepsTheSetWithoutAnother) {
    const CoresApp a = CoresApp::claro();
    const CoresApp b = CoresApp::escuro();
    // With no other set there is nothing to mix towards, so the receiver comes back unchanged even
    // at 0.5.
    EXPECT_EQ(a.lerp(nullptr, 0.5), a);
    // Both ends are compared exactly: rounding must not move any colour at 0 or 1.
    EXPECT_EQ(a.lerp(&b, 0), a);
    EXPECT_EQ(a.lerp(&b, 1), b);
    // Red is (244 + 11) / 2 = 127.5, which rounds to 128; green gives 130 and blue 135. A mix that
    // truncated would yield 127 for red and fail.
    const CoresApp meio = a.lerp(&b, 0.5);
    // fundo: F4F5F7 -> 0B0F17
    EXPECT_EQ(meio.fundo, QColor(qRound((0xF4 + 0x0B) / 2.0), qRound((0xF5 + 0x0F) / 2.0),
                                 qRound((0xF7 + 0x17) / 2.0)));
}

TEST(CoresApp, ElementsWithoutAThemeGetTheLightSet) {
    // A plain QObject that no QML engine created, so there is no engine to find a theme through.
    QObject solto;
    EXPECT_EQ(CoresApp::de(&solto), CoresApp::claro());
    EXPECT_EQ(CoresApp::de(nullptr), CoresApp::claro());

    // An engine without our theme: still the light set.
    QQmlEngine nua;
    QQmlComponent c(&nua);
    c.setData("import QtQuick\nItem {}", QUrl());
    std::unique_ptr<QObject> item(c.create());
    // Must stop here on a failed create: a null pointer also yields the light set, so the check
    // below would pass without testing anything.
    ASSERT_TRUE(item);
    EXPECT_EQ(CoresApp::de(item.get()), CoresApp::claro());
}

TEST(AppTheme, SchemeRolesFollowTheColourSets) {
    const Tema claro = AppTheme::claro();
    const Tema escuro = AppTheme::escuroTema();
    EXPECT_FALSE(claro.escuro);
    EXPECT_TRUE(escuro.escuro);
    EXPECT_EQ(claro.esquema.onPrimaryContainer, CoresApp::claro().primaria);
    EXPECT_EQ(escuro.esquema.onPrimaryContainer.rgba(), 0xFFDBE4F7u);
    // The inverse role crosses over: the light scheme holds the dark set's primaria, and the dark
    // scheme the light set's.
    EXPECT_EQ(claro.esquema.inversePrimary.rgba(), 0xFF8FB3FFu);
    EXPECT_EQ(escuro.esquema.inversePrimary.rgba(), 0xFF1E3A8Au);
    EXPECT_EQ(claro.esquema.onTertiary, QColor(Qt::white));
    EXPECT_EQ(escuro.esquema.onTertiary.rgba(), 0xFF052E16u);
    EXPECT_EQ(escuro.esquema.onError.rgba(), 0xFF2A0505u);
    EXPECT_EQ(claro.esquema.secondaryContainer, CoresApp::claro().alertaFundo);
    EXPECT_EQ(escuro.esquema.inverseSurface, CoresApp::escuro().realce);
    EXPECT_EQ(escuro.esquema.surfaceContainerHigh, CoresApp::escuro().superficieAlta);
}

TEST(AppTheme, FollowsTheSystemAndCrossFadesOver200Ms) {
    using namespace std::chrono_literals;
    // Animation time is stepped by hand through avancar, so the fade is checked at 90, 190 and 200
    // ms without depending on the real clock.
    teste::AnimacoesManuais animacoes;
    PreferenciasSistema sistema(false);
    AppTheme tema(&sistema);
    EXPECT_FALSE(tema.escuro());
    EXPECT_EQ(tema.cores(), CoresApp::claro());

    // The theme was given this object's address, so changing the system is enough to start the
    // fade; sistema is declared first so that it outlives tema.
    sistema.definirEscuro(true);
    // The flag flips at once, while cores() still has the whole fade to go.
    EXPECT_TRUE(tema.escuro());
    animacoes.avancar(90ms);
    const CoresApp meio = tema.cores();
    EXPECT_NE(meio, CoresApp::claro());
    EXPECT_NE(meio, CoresApp::escuro());
    // Still the colours' meaning: the error red stays reddish mid-way.
    EXPECT_GT(meio.erro.red(), meio.erro.blue());
    // Not done before its 200 ms, done at them.
    animacoes.avancar(100ms);
    EXPECT_NE(tema.cores(), CoresApp::escuro());
    animacoes.avancar(10ms);
    EXPECT_EQ(tema.cores(), CoresApp::escuro());

    // With false as the second argument the change skips the fade: the light set is expected with
    // no time advanced.
    tema.definirEscuro(false, false);
    EXPECT_EQ(tema.cores(), CoresApp::claro());
}

TEST(AppTheme, ElementsOfAnEngineReadItsTheme) {
    QQmlEngine engine;
    PreferenciasSistema sistema(false);
    // Dark is set before the engine is prepared, so the theme is expected to start dark, with no
    // fade to wait for.
    sistema.definirEscuro(true);
    ServicosUi s = prepararEngine(engine, nullptr, &sistema);
    QQmlComponent c(&engine);
    c.setData("import QtQuick\nimport Vallora.Nucleo\n"
              "Rectangle { color: AppTheme.cores.fundo; property bool escuro: AppTheme.escuro }",
              QUrl());
    std::unique_ptr<QObject> item(c.create());
    ASSERT_TRUE(item) << c.errorString().toStdString();
    // The lookup from C++ and the QML binding below must reach the same theme.
    EXPECT_EQ(CoresApp::de(item.get()), CoresApp::escuro());
    EXPECT_EQ(item->property("color").value<QColor>(), CoresApp::escuro().fundo);
    EXPECT_TRUE(item->property("escuro").toBool());
    s.tema->definirEscuro(false, false);
    // The binding follows the theme's change directly, so no event loop turn is needed before
    // reading the colour.
    EXPECT_EQ(item->property("color").value<QColor>(), CoresApp::claro().fundo);
}

TEST(PreferenciasSistema, ReadsTheOverrideTexts) {
    // The result has three states: an empty or unknown text gives nullopt, which stays distinct
    // from an explicit false.
    EXPECT_EQ(PreferenciasSistema::escuroDeTexto("escuro"), true);
    EXPECT_EQ(PreferenciasSistema::escuroDeTexto(" Dark "), true);
    EXPECT_EQ(PreferenciasSistema::escuroDeTexto("claro"), false);
    EXPECT_EQ(PreferenciasSistema::escuroDeTexto(""), std::nullopt);
    EXPECT_EQ(PreferenciasSistema::reduzirDeTexto("1"), true);
    EXPECT_EQ(PreferenciasSistema::reduzirDeTexto("0"), false);
    EXPECT_EQ(PreferenciasSistema::reduzirDeTexto("talvez"), std::nullopt);

    // Without any setting the system reads as light with full motion.
    qunsetenv("VALLORA_TEMA");
    qunsetenv("VALLORA_REDUZIR_MOVIMENTO");
    PreferenciasSistema nada(false);
    EXPECT_FALSE(nada.escuro());
    EXPECT_FALSE(nada.reduzirMovimento());
    // Set before the object is constructed, as nothing later in the test asks for the variable to
    // be read again.
    qputenv("VALLORA_TEMA", "escuro");
    PreferenciasSistema forcado(true);
    EXPECT_TRUE(forcado.escuro());
    // The environment belongs to the whole process, so a value left behind would reach tests run
    // after this one.
    qunsetenv("VALLORA_TEMA");
}

TEST(Fontes, BundledFamiliesAndTheManropeLicence) {
    const QStringList familias = QFontDatabase::families();
    EXPECT_TRUE(familias.contains("Manrope"));
    EXPECT_TRUE(familias.contains("Roboto Mono"));
    EXPECT_TRUE(familias.contains("Material Icons"));
    // Plate texts name the family as one word.
    EXPECT_EQ(QFontInfo(QFont(familiaPlaca)).family(), QString("Roboto Mono"));
    const QFont extraBold = fonteApp(20, 800);
    // QFontInfo reports the family actually matched, whereas QFont repeats the one requested, so a
    // silent fallback shows up here.
    EXPECT_EQ(QFontInfo(extraBold).family(), QString("Manrope"));

    QFile licenca(":/assets/fonts/OFL-Manrope.txt");
    ASSERT_TRUE(licenca.open(QIODevice::ReadOnly));
    EXPECT_TRUE(licenca.readAll().contains("Open Font License"));
    EXPECT_TRUE(QFile::exists(":/assets/fonts/LICENSE_FONT-RobotoMono.txt"));
}
