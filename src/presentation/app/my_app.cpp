#include "presentation/app/my_app.h"

#include "path_charter/routing/path_charter_router.h"
#include "presentation/app/host_paginas.h"
#include "presentation/app_qml.h"
#include "presentation/shared/host_mensagens_quick.h"
#include "shared/injector/injector.h"
#include "shared/messenger/scaffold_app_messenger.h"

#include <QPromise>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <stdexcept>

namespace vallora {

MyApp::Servicos MyApp::servicosDe(Injector& injector) {
    Servicos s;
    s.router = &injector.router();
    s.messenger = &injector.messenger();
    s.animacao = &injector.animacaoMascote();
    return s;
}

namespace {

// Lives until the process ends, so that its future is never cancelled.
QPromise<void>& promessaPrimeiroQuadro() {
    static QPromise<void>* promessa = [] {
        auto* p = new QPromise<void>();
        p->start();
        return p;
    }();
    return *promessa;
}

} // namespace

QFuture<void> MyApp::primeiroQuadroDoProcesso() {
    return promessaPrimeiroQuadro().future();
}

MyApp::MyApp(Servicos servicos, QObject* parent)
    : QObject(parent)
    , _servicos(servicos)
    // A plain engine: the application engine's file selector would look
    // every QML file up again under "+selector" folders (the app has none),
    // which on the way to the first frame costs more than the splash's items.
    , _engine(std::make_unique<QQmlEngine>()) {
    _relogio.start();
    if (_servicos.router == nullptr || _servicos.messenger == nullptr)
        throw std::invalid_argument("the root view needs a router and a messenger");
}

MyApp::~MyApp() {
    if (_hostMensagens != nullptr)
        _servicos.messenger->chave().desvincular(_hostMensagens);
    // The window goes before the objects its bindings read, and before its
    // engine.
    _raizQml.reset();
    _engine.reset();
}

void MyApp::build() {
    if (_janela)
        return;
    const ServicosUi ui = prepararEngine(*_engine, _servicos.animacao, _servicos.sistema);
    _hostMensagens = new HostMensagensQuick(ui.tema, this);
    _servicos.messenger->chave().vincular(_hostMensagens, this);
    _hostPaginas = new HostPaginas(_servicos.router, this);

    // What the toolkit's router element does first: the platform's initial
    // location ("/" reads as "/splash") becomes the first page, made now.
    _servicos.router->config().start();

    QStringList erros;
    const auto avisos = connect(_engine.get(), &QQmlEngine::warnings, this,
                                [&erros](const QList<QQmlError>& lista) {
                                    for (const QQmlError& e : lista)
                                        erros.append(e.toString());
                                });
    QQmlComponent componente(_engine.get(), QUrl(QString::fromLatin1(urlRaiz)));
    if (componente.isReady())
        _raizQml.reset(componente.createWithInitialProperties({
            {QStringLiteral("hostPaginas"), QVariant::fromValue<QObject*>(_hostPaginas)},
            {QStringLiteral("hostMensagens"), QVariant::fromValue<QObject*>(_hostMensagens)},
        }));
    for (const QQmlError& e : componente.errors())
        erros.append(e.toString());
    disconnect(avisos);
    _janela = qobject_cast<QQuickWindow*>(_raizQml.get());
    if (!_janela)
        throw std::runtime_error("the root view did not load: " +
                                 erros.join(QStringLiteral("; ")).toStdString());
    // Objects made asynchronously (a Loader's asynchronous item, a view's
    // delegates) are made between the window's frames.
    if (_engine->incubationController() == nullptr)
        _engine->setIncubationController(_janela->incubationController());
    connect(_janela, &QQuickWindow::frameSwapped, this, [this] {
        if (_primeiroQuadroMs >= 0)
            return;
        _primeiroQuadroMs = _relogio.elapsed();
        QPromise<void>& processo = promessaPrimeiroQuadro();
        if (!processo.future().isFinished())
            processo.finish();
        emit primeiroQuadro();
        // The stock controls' theme, which the first frame did without; the
        // next page is built after this.
        if (_janela)
            _janela->setProperty("temaControles", true);
    });
}

} // namespace vallora
