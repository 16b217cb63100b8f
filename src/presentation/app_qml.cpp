#include "presentation/app_qml.h"

#include "presentation/mascote/animacao_mascote_scope.h"
#include "presentation/mascote/preferencia_animacao.h"
#include "presentation/shared/theme/app_theme.h"
#include "presentation/shared/theme/preferencias_sistema.h"

#include <QFont>
#include <QFontDatabase>
#include <QQmlEngine>
#include <QQuickStyle>
#include <mutex>

namespace vallora {

void carregarFontes() {
    static std::once_flag uma;
    std::call_once(uma, [] {
        const char* arquivos[] = {
            "Manrope-Regular.ttf",      "Manrope-Medium.ttf",     "Manrope-SemiBold.ttf",
            "Manrope-Bold.ttf",         "Manrope-ExtraBold.ttf",  "RobotoMono_400Regular.ttf",
            "RobotoMono_500Medium.ttf", "RobotoMono_700Bold.ttf", "MaterialIcons-Regular.ttf",
        };
        for (const char* a : arquivos) {
            const QString caminho = QStringLiteral(":/assets/fonts/") + QString::fromLatin1(a);
            if (QFontDatabase::addApplicationFont(caminho) < 0)
                qWarning("Font not loaded: %s", qPrintable(caminho));
        }
        // Plate texts name the family as one word.
        QFont::insertSubstitution(QString::fromLatin1(familiaPlaca), QStringLiteral("Roboto Mono"));
    });
}

std::jthread lerFontesDoSistemaEmSegundoPlano() {
    // The first question to the database reads the system's fonts.
    return std::jthread([] { (void)QFontDatabase::families(); });
}

ServicosUi prepararEngine(QQmlEngine& engine, PreferenciaAnimacao* preferencia,
                          PreferenciasSistema* sistema) {
    carregarFontes();
    // The style is chosen once per process, before any QML loads.
    static std::once_flag estilo;
    std::call_once(estilo, [] { QQuickStyle::setStyle(QStringLiteral("Material")); });
    // Qt 6.4 does not search the resource's module folder by itself.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    ServicosUi s;
    s.sistema = sistema != nullptr ? sistema : new PreferenciasSistema(true, &engine);
    s.tema = new AppTheme(s.sistema, &engine);
    AppTheme::instalar(&engine, s.tema);
    s.animacao = new AnimacaoMascoteScope(preferencia, s.sistema, &engine);
    AnimacaoMascoteScope::instalar(&engine, s.animacao);
    AnimacaoMascoteScope::definirSistemaPadrao(s.sistema);
    return s;
}

} // namespace vallora
