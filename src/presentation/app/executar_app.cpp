#include "presentation/app/executar_app.h"

#include "presentation/app/host_paginas.h"
#include "presentation/app/my_app.h"
#include "presentation/app/registro_licencas.h"
#include "presentation/app/telas_app.h"
#include "presentation/app_qml.h"
#include "presentation/mascote/preferencia_animacao.h"
#include "presentation/views/onboarding/dialogo_arquivos_qml.h"
#include "shared/injector/injector.h"
#include "shared/my_preferences/my_preferences.h"
#include "vallora/app_linux.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>
#include <QTranslator>
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <type_traits>

namespace vallora {

namespace {

// Started when the host calls the entry point.
QElapsedTimer& relogioEntrada() {
    static QElapsedTimer relogio;
    return relogio;
}

// From the entry point's call to the first frame on screen; -1 before it.
qint64& primeiroQuadroDesdeEntrada() {
    static qint64 ms = -1;
    return ms;
}

// The system's monotonic clock at the first frame, in nanoseconds (the
// clock every process of the machine shares, so a launcher can tell the
// time from its own start); -1 before it.
qint64& primeiroQuadroMonotonicoNs() {
    static qint64 ns = -1;
    return ns;
}

// The QML modules whose plugins are loaded in this process, by name
// ("QtQuick.Window"), sorted: the plugins mapped from Qt's QML folder.
QStringList modulosQmlCarregados() {
    QFile mapas(QStringLiteral("/proc/self/maps"));
    if (!mapas.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pastaQml = "/qml/";
    QStringList modulos;
    for (const QByteArray& linha : mapas.readAll().split('\n')) {
        const int caminho = linha.indexOf('/');
        const int pasta = linha.lastIndexOf(pastaQml);
        const int arquivo = linha.lastIndexOf('/');
        if (caminho < 0 || pasta < caminho || arquivo <= pasta + pastaQml.size() ||
            !linha.endsWith(".so"))
            continue;
        const QString modulo = QString::fromUtf8(
            linha.mid(pasta + pastaQml.size(), arquivo - pasta - pastaQml.size()));
        if (!modulos.contains(modulo))
            modulos.append(modulo);
    }
    for (QString& m : modulos)
        m.replace(u'/', u'.');
    modulos.sort();
    return modulos;
}

// The QML modules loaded when the first frame was on screen.
QStringList& modulosNoPrimeiroQuadro() {
    static QStringList modulos;
    return modulos;
}

// Points the user's data folder at VALLORA_DADOS. Must run before anything
// asks Qt for a standard location.
void aplicarPastaDados() {
    const QByteArray pasta = qgetenv("VALLORA_DADOS");
    if (pasta.isEmpty())
        return;
    QDir().mkpath(QString::fromLocal8Bit(pasta));
    qputenv("XDG_DATA_HOME", pasta);
}

// The report: the time to the first frame, the window's title, the locale
// in force, the current location, every location shown since the root
// view started, in order, and the QML modules the first frame loaded.
void escreverRelatorio(const QString& arquivo, const MyApp& raiz) {
    const QStringList& rotas = raiz.hostPaginas()->rotasVistas();
    const QString rota = raiz.hostPaginas()->rotaAtual();
    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly))
        return;
    saida.write(QStringLiteral("primeiroQuadroMs=%1\ninicioAoPrimeiroQuadroMs=%6\n"
                               "primeiroQuadroMonotonicoNs=%7\ntitulo=%2\n"
                               "locale=%3\nrota=%4\nrotas=%5\nmodulosQmlNoPrimeiroQuadro=%8\n")
                    .arg(raiz.primeiroQuadroMs())
                    .arg(raiz.janela()->title(), QLocale().name(), rota, rotas.join(u','),
                         QString::number(primeiroQuadroDesdeEntrada()),
                         QString::number(primeiroQuadroMonotonicoNs()),
                         modulosNoPrimeiroQuadro().join(u','))
                    .toUtf8());
    saida.commit();
}

// The start-up report, the window size and the capture asked for by the
// environment.
void ligarDiagnostico(MyApp& raiz) {
    QQuickWindow* janela = raiz.janela();
    QObject::connect(&raiz, &MyApp::primeiroQuadro, &raiz, [] {
        if (primeiroQuadroDesdeEntrada() < 0) {
            primeiroQuadroDesdeEntrada() = relogioEntrada().elapsed();
            primeiroQuadroMonotonicoNs() =
                std::chrono::duration_cast<std::chrono::nanoseconds>(
                    std::chrono::steady_clock::now().time_since_epoch())
                    .count();
            modulosNoPrimeiroQuadro() = modulosQmlCarregados();
        }
    });
    static const QRegularExpression tamanho(QStringLiteral("^(\\d+)x(\\d+)$"));
    const auto m = tamanho.match(qEnvironmentVariable("VALLORA_JANELA"));
    if (m.hasMatch())
        janela->resize(m.captured(1).toInt(), m.captured(2).toInt());

    const QString relatorio = qEnvironmentVariable("VALLORA_RELATORIO_INICIO");
    if (!relatorio.isEmpty()) {
        QObject::connect(&raiz, &MyApp::primeiroQuadro, &raiz,
                         [&raiz, relatorio] { escreverRelatorio(relatorio, raiz); });
        QObject::connect(raiz.hostPaginas(), &HostPaginas::rotaAtualChanged, &raiz,
                         [&raiz, relatorio] {
                             if (raiz.primeiroQuadroMs() >= 0)
                                 escreverRelatorio(relatorio, raiz);
                         });
    }

    // The start-up benchmark: the report once, then the app ends.
    if (!relatorio.isEmpty() && qEnvironmentVariableIntValue("VALLORA_SAIR_NO_PRIMEIRO_QUADRO") == 1)
        QObject::connect(&raiz, &MyApp::primeiroQuadro, &raiz, [] { QCoreApplication::quit(); },
                         Qt::QueuedConnection);

    const QString captura = qEnvironmentVariable("VALLORA_CAPTURA");
    if (!captura.isEmpty()) {
        bool ok = false;
        int espera = qEnvironmentVariableIntValue("VALLORA_CAPTURA_MS", &ok);
        if (!ok || espera < 0)
            espera = 1500;
        QObject::connect(&raiz, &MyApp::primeiroQuadro, &raiz, [&raiz, captura, espera] {
            QTimer::singleShot(espera, &raiz, [&raiz, captura] {
                const QImage imagem = raiz.janela()->grabWindow();
                if (imagem.isNull() || !imagem.save(captura)) {
                    std::fprintf(stderr, "vallora: não foi possível salvar %s\n",
                                 qPrintable(captura));
                    QCoreApplication::exit(1);
                    return;
                }
                QCoreApplication::quit();
            });
        });
    }
}

std::shared_ptr<PreferenciaAnimacao> criarAnimacaoMascote(Injector& injector) {
    auto preferencia = std::make_shared<PreferenciaAnimacao>(
        slotPreferenciaDe(injector.preferencias().nivelAnimacao));
    // Not awaited: on a failure the level stays automatic.
    preferencia->carregar();
    return preferencia;
}

// The root view, for the file dialogs (its engine and window).
QPointer<MyApp>& raizDoApp() {
    static QPointer<MyApp> raiz;
    return raiz;
}

} // namespace

int executarApp(int argc, char** argv, const char* pastaDados) {
    relogioEntrada().start();
    (void)pastaDados;
    aplicarPastaDados();

    // 1. The UI toolkit. QGuiApplication keeps a reference to argc.
    static int argcApp = 0;
    argcApp = argc;
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QGuiApplication app(argcApp, argv);
    // The system's fonts are read while the registry starts.
    const std::jthread fontesDoSistema = lerFontesDoSistemaEmSegundoPlano();
    QGuiApplication::setApplicationName(QStringLiteral("Vallora"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Vallora"));
    // The app speaks and formats only Brazilian Portuguese.
    const QLocale ptBr(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(ptBr);
    // The toolkit's own texts (stock dialogs) in Portuguese, where the
    // system has Qt's translations.
    static QTranslator traducaoQt;
    if (traducaoQt.load(ptBr, QStringLiteral("qt"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&traducaoQt);

    // 2. The font's licence, read when the licences are listed.
    static std::once_flag licenca;
    std::call_once(licenca, [] { registrarLicencaFonte(RegistroLicencas::global()); });

    // 3. Qt carries the date-formatting data of every locale: nothing to wait
    // for.

    // 4. The registry, with the app library's own recipes and screens.
    Injector& injector = Injector::inicializar();
    injector.definirAnimacaoMascote(&criarAnimacaoMascote);
    injector.definirDialogosArquivos([](Injector& registro) -> std::shared_ptr<DialogoArquivos> {
        MyApp* raiz = raizDoApp();
        if (raiz == nullptr)
            throw std::logic_error("the file dialogs need the root view");
        return DialogoArquivosQml::comPreferencia(
            raiz->engine(),
            []() -> QWindow* {
                MyApp* atual = raizDoApp();
                return atual != nullptr ? atual->janela() : nullptr;
            },
            registro.preferencias().ultimaPastaArquivos);
    });
    registrarTelasApp(injector);

    // 5 to 8: the reminders, the synchronisation's life-cycle watch, the root
    // view, the advertising service.
    std::unique_ptr<MyApp> raiz;
    injector.iniciarServicos([&raiz](Injector& registro) {
        raiz = std::make_unique<MyApp>(MyApp::servicosDe(registro));
        raizDoApp() = raiz.get();
        raiz->build();
        ligarDiagnostico(*raiz);
        raiz->janela()->show();
    });
    const int codigo = QGuiApplication::exec();
    // The registry and its services live until the process ends; the window
    // and its engine go with the toolkit.
    raiz.reset();
    return codigo;
}

} // namespace vallora

extern "C" __attribute__((visibility("default"))) int
vallora_app_executar(int argc, char** argv, const char* pasta_dados) {
    static_assert(std::is_same_v<decltype(&vallora_app_executar), VlAppExecutar>);
    try {
        return vallora::executarApp(argc, argv, pasta_dados);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vallora: o aplicativo não pôde continuar: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "vallora: o aplicativo não pôde continuar\n");
    }
    return 1;
}
