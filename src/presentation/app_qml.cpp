#include "presentation/app_qml.h"

#include "presentation/mascote/animacao_mascote_scope.h"
#include "presentation/mascote/marca_vallora.h"
#include "presentation/mascote/mascote_controller.h"
#include "presentation/mascote/mascote_item.h"
#include "presentation/mascote/nivel_animacao.h"
#include "presentation/mascote/preferencia_animacao.h"
#include "presentation/shared/theme/app_theme.h"
#include "presentation/shared/theme/preferencias_sistema.h"
#include "presentation/widgets/opcao_horario.h"
#include "presentation/widgets/utilitarios_qml.h"

#include <QFont>
#include <QFontDatabase>
#include <QQmlEngine>
#include <QQuickStyle>
#include <mutex>

namespace vallora {

namespace {

constexpr auto uri = "Vallora.Nucleo";

} // namespace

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

void registrarTiposQml() {
    static std::once_flag uma;
    std::call_once(uma, [] {
        qRegisterMetaType<CoresApp>();
        qRegisterMetaType<EsquemaCores>();
        qRegisterMetaType<TextosApp>();
        qRegisterMetaType<OpcaoHorarioValor>();
        qmlRegisterType<MascoteItem>(uri, 1, 0, "MascoteDesenho");
        qmlRegisterType<MarcaDesenho>(uri, 1, 0, "MarcaDesenho");
        qmlRegisterUncreatableType<MascoteController>(uri, 1, 0, "MascoteController",
                                                      QStringLiteral("Criado pelo mascote"));
        qmlRegisterUncreatableType<PreferenciaAnimacao>(
            uri, 1, 0, "PreferenciaAnimacao", QStringLiteral("Criada pelo registro de serviços"));
        qmlRegisterUncreatableType<NotificadorOpcaoHorario>(
            uri, 1, 0, "NotificadorOpcaoHorario", QStringLiteral("Criado pelo view model"));
        qmlRegisterUncreatableMetaObject(NivelAnimacaoQml::staticMetaObject, uri, 1, 0,
                                         "NivelAnimacao", QStringLiteral("Enumeração"));
        qmlRegisterUncreatableMetaObject(MascoteEstadoQml::staticMetaObject, uri, 1, 0,
                                         "MascoteEstado", QStringLiteral("Enumeração"));
        qmlRegisterUncreatableMetaObject(OpcaoHorarioValor::staticMetaObject, uri, 1, 0,
                                         "OpcaoHorario", QStringLiteral("Valor"));
        qmlRegisterSingletonType<AppTheme>(
            uri, 1, 0, "AppTheme", [](QQmlEngine* e, QJSEngine*) -> QObject* {
                AppTheme* t = AppTheme::instanciaDe(e);
                if (t == nullptr) {
                    t = new AppTheme(nullptr, e);
                    AppTheme::instalar(e, t);
                }
                QQmlEngine::setObjectOwnership(t, QQmlEngine::CppOwnership);
                return t;
            });
        qmlRegisterSingletonType<AnimacaoMascoteScope>(
            uri, 1, 0, "AnimacaoMascoteScope", [](QQmlEngine* e, QJSEngine*) -> QObject* {
                AnimacaoMascoteScope* s = AnimacaoMascoteScope::instanciaDe(e);
                if (s == nullptr) {
                    s = new AnimacaoMascoteScope(nullptr, nullptr, e);
                    AnimacaoMascoteScope::instalar(e, s);
                }
                QQmlEngine::setObjectOwnership(s, QQmlEngine::CppOwnership);
                return s;
            });
        qmlRegisterSingletonType<Ui>(uri, 1, 0, "Ui",
                                     [](QQmlEngine*, QJSEngine*) -> QObject* { return new Ui; });
    });
}

ServicosUi prepararEngine(QQmlEngine& engine, PreferenciaAnimacao* preferencia,
                          PreferenciasSistema* sistema) {
    carregarFontes();
    registrarTiposQml();
    QQuickStyle::setStyle(QStringLiteral("Material"));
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
