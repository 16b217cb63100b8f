#include "presentation/app_qml.h"

#include "presentation/mascote/animacao_mascote_scope.h"
#include "presentation/mascote/marca_vallora.h"
#include "presentation/mascote/mascote_controller.h"
#include "presentation/mascote/mascote_item.h"
#include "presentation/mascote/nivel_animacao.h"
#include "presentation/mascote/preferencia_animacao.h"
#include "presentation/shared/host_mensagens_quick.h"
#include "presentation/shared/theme/app_theme.h"
#include "presentation/shared/theme/preferencias_sistema.h"
#include "presentation/widgets/acoes_de_usuario.h"
#include "presentation/widgets/controle_anuncios.h"
#include "presentation/widgets/manipulador_abas.h"
#include "presentation/widgets/opcao_horario.h"
#include "presentation/widgets/utilitarios_qml.h"

#include <QFont>
#include <QFontDatabase>
#include <QJSEngine>
#include <QQmlEngine>
#include <QQuickStyle>
#include <initializer_list>
#include <mutex>
#include <utility>
#include <vector>

namespace vallora {

namespace {

constexpr auto uri = "Vallora.Nucleo";

// QML reads enumeration keys only when they start with a capital letter; the
// shell's enumerations keep their lower-case member names as properties of a
// plain singleton object instead (`NivelAnimacao.completo`).
struct MembroEnum {
    const char* chave;
    int valor;
};
struct EnumQml {
    const char* nome;
    std::initializer_list<MembroEnum> membros;
};
const EnumQml enumsQml[] = {
    {"NivelAnimacao", {{"automatico", -1}, {"completo", 0}, {"reduzido", 1}, {"desligado", 2}}},
    {"MascoteEstado",
     {{"neutro", 0}, {"feliz", 1}, {"atento", 2}, {"preocupado", 3}, {"dormindo", 4}}},
    {"TipoAviso", {{"erro", 0}, {"alerta", 1}, {"reserva", 2}}},
    {"AbaApp", {{"inicio", 0}, {"planta", 1}, {"historico", 2}, {"mais", 3}}},
};

template <std::size_t I> QJSValue criarEnum(QQmlEngine*, QJSEngine* js) {
    QJSValue o = js->newObject();
    for (const MembroEnum& m : enumsQml[I].membros)
        o.setProperty(QString::fromLatin1(m.chave), m.valor);
    return o;
}

template <std::size_t... I> void registrarEnums(std::index_sequence<I...>) {
    (qmlRegisterSingletonType(uri, 1, 0, enumsQml[I].nome, &criarEnum<I>), ...);
}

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
        qmlRegisterUncreatableType<ControleAnuncios>(uri, 1, 0, "ControleAnuncios",
                                                     QStringLiteral("Criado pela tela"));
        qmlRegisterUncreatableType<TrocaUsuarioQml>(uri, 1, 0, "TrocaUsuario",
                                                    QStringLiteral("Criada pelo view model"));
        qmlRegisterUncreatableType<HostMensagensQuick>(uri, 1, 0, "HostMensagens",
                                                       QStringLiteral("Criado pela raiz"));
        qmlRegisterUncreatableType<ManipuladorAbas>(uri, 1, 0, "ManipuladorAbas",
                                                    QStringLiteral("Criado pela rota"));
        registrarEnums(std::make_index_sequence<std::size(enumsQml)>());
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
