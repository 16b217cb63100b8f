#pragma once

// Setting up a QML engine for the shell: the fonts, the import path of the
// app's QML modules (Vallora.Nucleo, Vallora.Ui, Vallora.Telas.*), the theme
// and the animation scope. The root view (and every QML test
// or screenshot) calls `prepararEngine` before loading QML from
// "qrc:/qt/qml/Vallora/Ui/...".
//
// The root view, in order:
//   1. ServicosUi ui = prepararEngine(engine, &injector.animacaoMascote());
//      (the preference over `slotPreferenciaDe(myPreferences.nivelAnimacao)`);
//   2. HostMensagensQuick host(ui.tema); messenger.chave().vincular(&host, raiz);
//   3. a window titled "Vallora" (locale pt_BR) whose content is `RaizApp`
//      { hostMensagens: host } holding the router's page stack; tab pages put
//      their content in `NavegacaoLateral` and `BarraNavegacao`, handing them
//      a `ManipuladorAbas`.

#include <thread>

class QQmlEngine;

namespace vallora {

class AnimacaoMascoteScope;
class AppTheme;
class PreferenciaAnimacao;
class PreferenciasSistema;

// Loads the bundled fonts once (Manrope, Roboto Mono as "RobotoMono",
// Material Icons). Needs a QGuiApplication.
void carregarFontes();

// Reads the system's font configuration on a thread of its own (the font
// database is thread-safe), so that the slowest part of the fonts' set-up
// happens while the app builds its registry; whoever needs a font meanwhile
// waits for it. `carregarFontes` still adds the bundled fonts, all at once,
// on its caller's thread. Needs a QGuiApplication, which must outlive the
// thread returned (it is joined when destroyed).
std::jthread lerFontesDoSistemaEmSegundoPlano();

struct ServicosUi {
    AppTheme* tema = nullptr;
    AnimacaoMascoteScope* animacao = nullptr;
    PreferenciasSistema* sistema = nullptr;
};

// Installs a theme and an animation scope on `engine`. `preferencia` is the
// app's stored animation level (null: automatic only); `sistema` the system
// settings (null: one is created that reads the platform). Objects created
// here are children of the engine.
ServicosUi prepararEngine(QQmlEngine& engine, PreferenciaAnimacao* preferencia = nullptr,
                          PreferenciasSistema* sistema = nullptr);

// The URL of a shell QML file (the engine gets "qrc:/qt/qml" as an import path),
// "qrc:/qt/qml/Vallora/Ui/<nome>".
inline constexpr auto raizQmlUi = "qrc:/qt/qml/Vallora/Ui/";

} // namespace vallora
