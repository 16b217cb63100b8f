/*
 * Holds the page stack, keeps one gate per page id in step with it and tells listeners about
 * changes. Navigation calls prepare their new entries and then go through change, which updates
 * the stack, records, syncs the gates, reports the location and emits changed. Gates answer
 * through handlers that lead back to redirectEntry and retryEntry. setNewRoutePath is the way in
 * for locations from the platform. Once dispose has run, calls that would change the stack either
 * throw or do nothing. PathCharterNavigator forwards to a router that may be gone.
 */
#include "path_charter/routing/path_charter_router.h"

#include "path_charter/routing/erros.h"
#include "path_charter/titles/title_observer.h"

#include <QPromise>

namespace vallora {

void RouteInformationProvider::routerReportsNewRouteInformation(RouteInformation information,
                                                                bool replace) {
    _value = std::move(information);
    _replaced = replace;
}

// Repeated calls do nothing. started is set before setNewRoutePath because report drops its
// information while the flag is false.
void RouterConfig::start() {
    if (started || !routerDelegate)
        return;
    started = true;
    routerDelegate->setNewRoutePath(
        routeInformationParser.parseRouteInformation(routeInformationProvider.value()));
}

// One page of the stack.
struct PathCharterRouter::Entry {
    RouteLocation location;
    QStringList trace;
    std::optional<RouteFailure> error;
    // Goes up with each retry and is copied into the gate's config, which therefore differs after
    // a retry even though the location is the same.
    int retryGeneration = 0;
    std::shared_ptr<QPromise<QVariant>> result = std::make_shared<QPromise<QVariant>>();
    bool completed = false;

    Entry() { result->start(); }

    QString text() const { return location.uri.toString(); }

    // Completed once: with the popped value, or with nothing.
    void complete(const QVariant& valor) {
        // pop completes the entry and then removeEntry does so again; this test gives the second
        // call no effect.
        if (completed)
            return;
        // Set ahead of finish, since a continuation may run inside finish and lead back here.
        completed = true;
        result->addResult(valor);
        result->finish();
    }
};

PathCharterRouter::PathCharterRouter(QList<PathCharterPtr> definitions, RoutingPageBuilders pages,
                                     QObject* parent)
    : PathCharterRouter(std::move(definitions), std::move(pages), Options{}, parent) {}

PathCharterRouter::PathCharterRouter(QList<PathCharterPtr> definitions, RoutingPageBuilders pages,
                                     Options options, QObject* parent)
    : QObject(parent)
    , _options(std::move(options))
    , _registry(std::move(definitions))
    , _pages(std::make_shared<const RoutingPageBuilders>(std::move(pages))) {
    _titleObserver = new TitleObserver(_registry, _options.initialLocation, _options.defaultTitle,
                                       _options.publishTitle, this);
    _entries = canonicalStack(parseRouteUri(_options.initialLocation), {});
    record(NavigationAction::initialize, {});
    if (!_options.buildOnStart)
        sync();
}

PathCharterRouter::~PathCharterRouter() {
    dispose();
}

void PathCharterRouter::ensureAlive() const {
    if (_disposed)
        throw RouteStateException(QStringLiteral("This router has been disposed."));
}

RouterConfig& PathCharterRouter::config() {
    ensureAlive();
    if (!_config) {
        QString inicial = _options.platformDefaultRoute;
        // A platform route of "/" counts as no particular request and gives way to
        // initialLocation; another one, such as "/saida/42", is used as it stands.
        if (inicial == QStringLiteral("/"))
            inicial = _options.initialLocation;
        _config.emplace(RouterConfig{PathCharterParser{},
                                     RouteInformationProvider(RouteInformation{inicial, {}}), this,
                                     false});
    }
    return *_config;
}

// Encodes just for the exception, so go, push and redirectEntry refuse arguments that cannot be
// saved while the stack is still unchanged.
void PathCharterRouter::checkArguments(const QVariant& arguments) const {
    if (arguments.isValid())
        (void)_codec.encode(arguments);
}

void PathCharterRouter::go(const QString& location, const QVariant& arguments) {
    ensureAlive();
    checkArguments(arguments);
    const RouteUri uri = parseRouteUri(location);
    // The entries are new even for the current location, so the old pages complete with an empty
    // value and their gates go.
    QList<EntryPtr> novas = canonicalStack(uri, arguments);
    change(
        NavigationAction::reset, [&] { replaceEntries(std::move(novas)); }, false);
}

QFuture<QVariant> PathCharterRouter::push(const QString& location, const QVariant& arguments) {
    ensureAlive();
    checkArguments(arguments);
    (void)parseRouteUri(location);
    // The location was parsed above for its exception alone; newEntry would catch the failure and
    // keep it in the entry.
    const EntryPtr entrada = newEntry(location, arguments);
    change(
        NavigationAction::push, [&] { _entries.append(entrada); }, false, entrada);
    // Finishes with the value given to pop, or with an invalid QVariant when, for example, go, a
    // redirect or dispose takes the page away.
    return entrada->result->future();
}

bool PathCharterRouter::pop(const QVariant& result) {
    if (_disposed || _entries.size() <= 1)
        return false;
    // The top page's pop handler: its result completes with the value, then
    // it leaves the stack.
    const EntryPtr topo = _entries.constLast();
    topo->complete(result);
    // Code waiting for the result may run inside complete and navigate; removeEntry checks the
    // stack again and does nothing if the page has already left.
    removeEntry(topo, NavigationAction::pop, result);
    return true;
}

void PathCharterRouter::setNewRoutePath(const RouteStack& stack) {
    ensureAlive();
    const QList<RouteLocation>& locations = stack.locations();
    // One location without an id is a plain address, so the pages beneath it are built as well; a
    // restored stack is taken as listed.
    if (locations.size() == 1 && !locations.constFirst().id) {
        const RouteLocation& location = locations.constFirst();
        QList<EntryPtr> novas;
        try {
            novas = canonicalStack(parseRouteUri(location.uri.toString()), location.arguments);
        } catch (const PathCharterException&) {
            // newEntry parses again, catches the failure and stores it, so a malformed address
            // opens one error page.
            novas = {newEntry(location.uri.toString(), location.arguments)};
        }
        replaceEntries(std::move(novas));
    } else {
        QList<EntryPtr> novas;
        for (const RouteLocation& location : locations) {
            EntryPtr reaproveitada;
            for (const EntryPtr& existente : std::as_const(_entries)) {
                // Id and uri must both agree. A reused entry keeps its promise and, since gates
                // are kept by id, its gate.
                if (existente->location.id == location.id &&
                    existente->location.uri == location.uri) {
                    reaproveitada = existente;
                    break;
                }
            }
            if (reaproveitada && !novas.contains(reaproveitada)) {
                reaproveitada->location = location;
                novas.append(reaproveitada);
            } else {
                novas.append(newEntry(location.uri.toString(), location.arguments, location.id));
            }
        }
        replaceEntries(std::move(novas));
    }
    record(NavigationAction::restore, {});
    _titleObserver->refreshAfterBuild();
    sync();
    report(true);
    emit changed();
}

RouteStack PathCharterRouter::currentConfiguration() const {
    QList<RouteLocation> locations;
    for (const EntryPtr& entrada : _entries)
        locations.append(entrada->location);
    return RouteStack(std::move(locations));
}

std::pair<PathCharterPtr, RouteState> PathCharterRouter::match(const QString& location,
                                                               const QVariant& arguments) const {
    return _registry.match(parseRouteUri(location), arguments);
}

void PathCharterRouter::dispose() {
    if (_disposed)
        return;
    // Set first, so that calls made from the completions below find the router closed and a sync
    // still running stops.
    _disposed = true;
    _titleObserver->dispose();
    _config.reset();
    for (const EntryPtr& entrada : std::as_const(_entries))
        entrada->complete({});
    for (const QPointer<RouteGate>& gate : std::as_const(_gates)) {
        if (gate) {
            gate->unmount();
            // Deleted later rather than now, as the gate may itself be on the call stack.
            gate->deleteLater();
        }
    }
    _gates.clear();
    emit changed();
}

QList<PathCharterRouter::Page> PathCharterRouter::pages() const {
    QList<Page> paginas;
    for (const EntryPtr& entrada : _entries) {
        const QString id = entrada->location.id.value_or(QString());
        RouteGate* gate = _gates.value(id);
        PageRoute rota{id};
        if (gate && gate->config().definition) {
            try {
                rota = gate->config().definition->createRoute(id);
            } catch (const PathCharterException&) {
                rota = PageRoute{id};
            }
        }
        paginas.append(Page{id, entrada->text(), entrada->location.arguments, rota, gate});
    }
    return paginas;
}

RouteGate* PathCharterRouter::gate(const QString& pageId) const {
    return _gates.value(pageId);
}

void PathCharterRouter::onPageRemoved(const QString& pageId) {
    for (const EntryPtr& entrada : std::as_const(_entries)) {
        if (entrada->location.id == pageId) {
            removeEntry(entrada, NavigationAction::remove);
            return;
        }
    }
}

void PathCharterRouter::recheckGuards() {
    if (_disposed)
        return;
    // A copy, because a navigation set off by reset lets sync change _gates during the loop.
    const auto gates = _gates;
    for (const QPointer<RouteGate>& gate : gates) {
        if (gate)
            gate->reset();
    }
}

PathCharterRouter::EntryPtr PathCharterRouter::newEntry(const QString& text,
                                                        const QVariant& arguments,
                                                        const std::optional<QString>& id,
                                                        const std::optional<QStringList>& trace) {
    auto entrada = std::make_shared<Entry>();
    RouteUri uri;
    try {
        uri = parseRouteUri(text);
    } catch (...) {
        // The failure becomes part of the entry, and gateConfig then picks the fallback page for
        // it.
        entrada->error = RouteFailure::de(std::current_exception());
        uri = RouteUri();
    }
    ++_idCounter;
    const QString pageId = id ? *id : QStringLiteral("route-") + QString::number(_idCounter);
    // Restored ids never collide with later new ones. Only "route-" followed
    // by decimal digits counts; any other id leaves the counter alone.
    static const QString prefixo = QStringLiteral("route-");
    if (pageId.startsWith(prefixo) && pageId.size() > prefixo.size()) {
        const QStringView numero = QStringView(pageId).mid(prefixo.size());
        const bool soDigitos = std::all_of(numero.begin(), numero.end(),
                                           [](QChar c) { return c >= u'0' && c <= u'9'; });
        bool ok = false;
        // Restoring "route-7" with the counter at 2 moves it to 7, so the next new page is
        // "route-8"; digits too long for qint64 leave ok false and the counter alone.
        const qint64 valor = soDigitos ? numero.toLongLong(&ok) : 0;
        if (ok && valor > _idCounter)
            _idCounter = valor;
    }
    entrada->location = RouteLocation{uri, arguments, pageId};
    if (trace) {
        try {
            entrada->trace = follow(*trace, uri.toString());
        } catch (...) {
            entrada->trace = *trace;
            entrada->error = RouteFailure::de(std::current_exception());
        }
    } else {
        entrada->trace = {uri.toString()};
    }
    return entrada;
}

QStringList PathCharterRouter::follow(const QStringList& trace, const QString& text) const {
    if (trace.contains(text))
        throw RouteRedirectException(QStringLiteral("A redirect loop was detected."));
    // The trace starts with the page's own location, so redirect number n sees n items: with a
    // limit of 5 the fifth passes and the sixth fails.
    if (trace.size() > _options.maximumRedirects)
        throw RouteRedirectException(QStringLiteral("The redirect limit was exceeded."));
    return trace + QStringList{text};
}

QList<PathCharterRouter::EntryPtr> PathCharterRouter::canonicalStack(const RouteUri& uri,
                                                                     const QVariant& arguments) {
    QList<EntryPtr> entradas;
    for (const RouteUri& item : _registry.initialStack(uri))
        entradas.append(newEntry(item.toString(), item == uri ? arguments : QVariant()));
    return entradas;
}

// subject is held by value, so the recorder still gets an entry that update took out of the stack.
// Navigation nested in sync finishes its own change first, and the outer report then sends the
// newer stack once more.
void PathCharterRouter::change(NavigationAction kind, const std::function<void()>& update,
                               bool replace, EntryPtr subject) {
    ensureAlive();
    update();
    record(kind, subject);
    sync();
    report(replace);
    emit changed();
}

void PathCharterRouter::replaceEntries(QList<EntryPtr> entries) {
    for (const EntryPtr& antiga : std::as_const(_entries)) {
        if (!entries.contains(antiga))
            antiga->complete({});
    }
    _entries = std::move(entries);
}

void PathCharterRouter::removeEntry(const EntryPtr& entry, NavigationAction kind,
                                    const QVariant& result) {
    if (_disposed || !_entries.contains(entry) || _entries.size() <= 1)
        return;
    change(
        kind,
        [&] {
            _entries.removeOne(entry);
            entry->complete(result);
        },
        true, entry);
}

// Swaps the entry in place, so pages above and below stay. The recorder gets the old location,
// since the old entry is the subject.
void PathCharterRouter::redirectEntry(const EntryPtr& entry, const RedirectNavigation& redirect) {
    if (_disposed || !_entries.contains(entry))
        return;
    checkArguments(redirect.arguments);
    change(
        NavigationAction::redirect,
        [&] {
            // Hands on the trace so that follow can count the chain; passing no id gives the new
            // page its own id and thus its own gate.
            const EntryPtr nova =
                newEntry(redirect.location, redirect.arguments, std::nullopt, entry->trace);
            _entries[_entries.indexOf(entry)] = nova;
            entry->complete({});
        },
        true, entry);
}

// Starts over at the same location: the trace shrinks to that location, so earlier redirects no
// longer count against the limit. Nothing is recorded or reported, as the stack's locations do not
// change.
void PathCharterRouter::retryEntry(const EntryPtr& entry) {
    if (_disposed || !_entries.contains(entry))
        return;
    entry->error.reset();
    entry->trace = {entry->text()};
    ++entry->retryGeneration;
    sync();
    emit changed();
}

void PathCharterRouter::record(NavigationAction kind, const EntryPtr& subject) {
    if (!_options.recorder)
        return;
    const EntryPtr alvo = subject ? subject : (_entries.isEmpty() ? EntryPtr() : _entries.last());
    _options.recorder(kind, alvo ? alvo->location : RouteLocation{});
}

void PathCharterRouter::report(bool replace) {
    if (!_config || !_config->started)
        return;
    try {
        _config->routeInformationProvider.routerReportsNewRouteInformation(
            _config->routeInformationParser.restoreRouteInformation(currentConfiguration()),
            replace);
    } catch (const PathCharterException&) {
        // Arguments were checked when they came in; a restored value that
        // cannot be saved is simply not reported.
    }
}

PathCharterPtr PathCharterRouter::fallbackDefinition() {
    if (!_fallback) {
        const auto paginas = _pages;
        _fallback = std::make_shared<const PathCharter>(
            QStringLiteral("/"), [paginas](const RouteState& state) -> QObject* {
                return paginas->notDefined ? paginas->notDefined(state) : nullptr;
            });
    }
    return _fallback;
}

RouteGateConfig PathCharterRouter::gateConfig(const EntryPtr& entry) {
    RouteGateConfig config;
    PathCharterPtr definicao;
    RouteState estado(entry->location.uri, entry->location.arguments);
    try {
        std::tie(definicao, estado) = match(entry->text(), entry->location.arguments);
    } catch (const PathCharterException&) {
        definicao.reset();
    }
    // A stored error wins over a definition that does match.
    if (entry->error || !definicao)
        definicao = fallbackDefinition();
    config.definition = definicao;
    config.routeState = estado;
    config.pages = _pages;
    // A gate can answer after its entry or the router is gone; the weak handles turn such an
    // answer into nothing.
    const std::weak_ptr<Entry> fraca = entry;
    const QPointer<PathCharterRouter> roteador(this);
    config.redirectHandler = [roteador, fraca](const RedirectNavigation& redirect) {
        const EntryPtr alvo = fraca.lock();
        if (roteador && alvo)
            roteador->redirectEntry(alvo, redirect);
    };
    config.retryGeneration = entry->retryGeneration;
    config.initialFailure = entry->error;
    // Failures for which ehRedirecionamento is false get no retryHandler here, so retryEntry is
    // not offered to them.
    if (entry->error && entry->error->ehRedirecionamento()) {
        config.retryHandler = [roteador, fraca] {
            const EntryPtr alvo = fraca.lock();
            if (roteador && alvo)
                roteador->retryEntry(alvo);
        };
    }
    config.decisionHook = _options.decisionHook;
    config.failureHook = _options.failureHook;
    return config;
}

void PathCharterRouter::sync() {
    if (_disposed)
        return;
    // A content builder may navigate while its page is being made; the
    // newer pass then owns the stack and this one stops.
    const quint64 passada = ++_passadas;
    QSet<QString> presentes;
    for (const EntryPtr& entrada : std::as_const(_entries))
        presentes.insert(entrada->location.id.value_or(QString()));
    for (auto it = _gates.begin(); it != _gates.end();) {
        if (!presentes.contains(it.key())) {
            if (it.value()) {
                it.value()->unmount();
                it.value()->deleteLater();
            }
            it = _gates.erase(it);
        } else {
            ++it;
        }
    }
    QList<TitleObserver::TrackedRoute> rotas;
    for (qsizetype i = 0; i < _entries.size(); ++i) {
        // Copied, as a nested navigation may replace _entries while the gate is being set up.
        const EntryPtr entrada = _entries.at(i);
        const QString id = entrada->location.id.value_or(QString());
        const bool topo = i == _entries.size() - 1;
        QPointer<RouteGate> gate = _gates.value(id);
        if (gate) {
            gate->setOnTop(topo);
            // setOnTop may already have started a newer pass, whose config must not be overwritten
            // with an older one.
            if (passada == _passadas)
                gate->reconfigure(gateConfig(entrada));
        } else {
            auto* novo = new RouteGate(gateConfig(entrada), false, this);
            // Stored before setOnTop, so a pass nested in that call finds this gate and does not
            // build a second one for the id.
            _gates.insert(id, novo);
            novo->setOnTop(topo);
        }
        // A difference means that a nested sync has raised _passadas since this pass took its
        // number.
        if (passada != _passadas || _disposed)
            return;
        rotas.append({id, entrada->text()});
    }
    // Reached only by a pass that went through the whole stack, so the observer gets a complete
    // list, bottom page first.
    _titleObserver->didChangeRoutes(rotas);
}

PathCharterNavigator::PathCharterNavigator(PathCharterRouter* router,
                                           std::function<void()> removerFoco)
    : _router(router)
    , _removerFoco(std::move(removerFoco)) {}

// Catches a router that is gone; one that is disposed but still exists is refused by ensureAlive
// in go and push.
PathCharterRouter* PathCharterNavigator::routerVivo() const {
    if (!_router)
        throw RouteStateException(QStringLiteral("This router has been disposed."));
    return _router;
}

void PathCharterNavigator::ir(const QString& location) {
    PathCharterRouter* router = routerVivo();
    if (_removerFoco)
        _removerFoco();
    router->go(location);
}

QFuture<QVariant> PathCharterNavigator::abrir(const QString& location) {
    PathCharterRouter* router = routerVivo();
    if (_removerFoco)
        _removerFoco();
    return router->push(location);
}

// Does not throw without a router: the answer is then false, in a future that is already finished.
QFuture<bool> PathCharterNavigator::voltar(const QVariant& result) {
    return QtFuture::makeReadyFuture(_router ? _router->pop(result) : false);
}

} // namespace vallora
