#pragma once

// The root view: one window titled "Vallora" (pt_BR), the light and the dark
// theme (the system decides), the router's pages in the page host, every page
// inside the animation scope and the messages over every page.

#include <QElapsedTimer>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <memory>

class QQmlEngine;

namespace vallora {

class HostMensagensQuick;
class HostPaginas;
class Injector;
class PathCharterRouter;
class PreferenciaAnimacao;
class PreferenciasSistema;
class ScaffoldAppMessenger;

class MyApp : public QObject {
    Q_OBJECT

public:
    struct Servicos {
        PathCharterRouter* router = nullptr;
        ScaffoldAppMessenger* messenger = nullptr;
        // The stored animation level (null: automatic only).
        PreferenciaAnimacao* animacao = nullptr;
        // The system's look (null: read from the platform).
        PreferenciasSistema* sistema = nullptr;
    };

    // What the root view takes from the registry: its router, its messenger
    // and the animation level notifier.
    static Servicos servicosDe(Injector& injector);

    explicit MyApp(Servicos servicos, QObject* parent = nullptr);
    ~MyApp() override;

    // The root QML, by its resource URL.
    static constexpr auto urlRaiz = "qrc:/qt/qml/Vallora/Ui/MyApp.qml";

    // Starts the router at its first location and loads the window. Fails
    // (std::runtime_error) when the root QML does not load.
    void build();

    QQuickWindow* janela() const { return _janela; }
    QQmlEngine& engine() const { return *_engine; }
    HostPaginas* hostPaginas() const { return _hostPaginas; }
    // Milliseconds from the construction to the first frame on screen; -1
    // before it.
    qint64 primeiroQuadroMs() const { return _primeiroQuadroMs; }

    // Finished once a root view of this process has shown its first frame
    // (what the splash waits for before it builds the next page).
    static QFuture<void> primeiroQuadroDoProcesso();

signals:
    void primeiroQuadro();

private:
    Servicos _servicos;
    QElapsedTimer _relogio;
    std::unique_ptr<QQmlEngine> _engine;
    // The window, made by the root QML's component.
    std::unique_ptr<QObject> _raizQml;
    HostMensagensQuick* _hostMensagens = nullptr;
    HostPaginas* _hostPaginas = nullptr;
    QPointer<QQuickWindow> _janela;
    qint64 _primeiroQuadroMs = -1;
};

} // namespace vallora
