// Renders the shell's gallery and a tab page at several window sizes, in the
// light and the dark theme, to PNG files (run under Xvfb with the xcb
// platform; the images are build output).

#include "presentation/app_qml.h"
#include "presentation/shared/host_mensagens_quick.h"
#include "presentation/shared/theme/preferencias_sistema.h"
#include "shared/messenger/scaffold_app_messenger.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickView>
#include <QTest>
#include <cstdio>

using namespace vallora;

namespace {

// One picture to take: the QML file, the base of the output name and the window size. A null qual
// means the scene gets no initial property.
struct Captura {
    const char* arquivoQml;
    const char* nome;
    int largura, altura;
    const char* qual = nullptr; // which dialog Dialogos.qml opens
};

// Loads one scene in a fresh view and engine, so no state carries over between pictures. Returns
// false if the scene does not load, the window is not exposed, the picture cannot be saved or QML
// gave a warning.
bool capturar(const QString& pastaQml, const QString& saida, const Captura& c, bool escuro) {
    QElapsedTimer relogio;
    relogio.start();
    QQuickView view;
    qint64 primeiroQuadro = -1;
    // The signal comes with every frame; the check for -1 keeps the time of the first one.
    QObject::connect(&view, &QQuickWindow::frameSwapped, [&] {
        if (primeiroQuadro < 0)
            primeiroQuadro = relogio.elapsed();
    });
    auto* sistema = new PreferenciasSistema(false, view.engine());
    // Set before the scene loads, so it is built in the right theme from its first frame.
    sistema->definirEscuro(escuro);
    const ServicosUi servicos = prepararEngine(*view.engine(), nullptr, sistema);
    HostMensagensQuick host(servicos.tema);
    ScaffoldAppMessenger messenger;
    messenger.chave().vincular(&host);
    // Context properties have to exist before setSource(), or bindings that name hostMensagens
    // would fail while loading.
    view.rootContext()->setContextProperty(QStringLiteral("hostMensagens"), &host);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(c.largura, c.altura);
    bool erro = false;
    // Connected before loading to catch warnings from the load as well. A warning does not stop
    // the run: the picture is still saved for a look, and the result becomes false at the end.
    QObject::connect(view.engine(), &QQmlEngine::warnings, [&](const QList<QQmlError>& ws) {
        for (const auto& w : ws) {
            std::fprintf(stderr, "%s\n", qPrintable(w.toString()));
            erro = true;
        }
    });
    // Initial properties apply only to a root object created afterwards, so this too must come
    // before setSource().
    if (c.qual != nullptr)
        view.setInitialProperties({{QStringLiteral("qual"), QString::fromLatin1(c.qual)}});
    view.setSource(QUrl::fromLocalFile(pastaQml + u'/' + QString::fromLatin1(c.arquivoQml)));
    if (view.status() != QQuickView::Ready) {
        for (const auto& e : view.errors())
            std::fprintf(stderr, "%s\n", qPrintable(e.toString()));
        return false;
    }
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return false;
    // A notice over the tab page: success in light, error in dark.
    if (QString::fromLatin1(c.arquivoQml) == u"Janela.qml") {
        // Sent before the wait below, so the notice has time to appear in the picture.
        if (escuro)
            messenger.erro(QStringLiteral("Não foi possível concluir."));
        else
            messenger.sucesso(QStringLiteral("Entrada de ABC1D23 na vaga A1."));
    }
    // Lets events and animations run on before the grab; grabbing at once could catch a scene
    // still moving.
    QTest::qWait(700);
    const QImage img = view.grabWindow();
    // For example janela-400x800-escuro.png: the theme suffix keeps the two runs of a scene from
    // overwriting each other.
    const QString arquivo = QStringLiteral("%1/%2-%3.png")
                                .arg(saida, QString::fromLatin1(c.nome),
                                     escuro ? QStringLiteral("escuro") : QStringLiteral("claro"));
    if (img.isNull() || !img.save(arquivo))
        return false;
    // From creating the window to its first frame on screen.
    std::printf("%s %dx%d, primeiro quadro em %lld ms\n", qPrintable(arquivo), img.width(),
                img.height(), static_cast<long long>(primeiroQuadro));
    return !erro;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "uso: %s <pasta-qml> <pasta-saida>\n", argv[0]);
        // Exit code 2 is for wrong usage; 1 means that at least one picture failed.
        return 2;
    }
    const QString pastaQml = QString::fromLocal8Bit(argv[1]);
    const QString saida = QString::fromLocal8Bit(argv[2]);
    // Creates missing parent folders too and accepts a folder that already exists.
    QDir().mkpath(saida);
    const Captura capturas[] = {
        {"Galeria.qml", "galeria", 1280, 1650},
        {"Janela.qml", "janela-400x800", 400, 800},
        {"Janela.qml", "janela-800x1000", 800, 1000},
        {"Janela.qml", "janela-1280x800", 1280, 800},
        {"Dialogos.qml", "dialogo-data", 600, 700, "data"},
        {"Dialogos.qml", "dialogo-hora", 600, 600, "hora"},
        {"Dialogos.qml", "dialogo-animacao", 600, 700, "animacao"},
    };
    int falhas = 0;
    for (const Captura& c : capturas) {
        // Each entry is taken in light and then in dark, so the seven entries give 14 pictures. A
        // failure is counted and the rest still run.
        for (bool escuro : {false, true}) {
            if (!capturar(pastaQml, saida, c, escuro)) {
                std::fprintf(stderr, "falhou: %s\n", c.nome);
                ++falhas;
            }
        }
    }
    return falhas == 0 ? 0 : 1;
}
