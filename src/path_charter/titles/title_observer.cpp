/*
 * Tracks the open pages and, when the top one changes, publishes a title from a zero-delay timer
 * rather than inside the notification. A generation counter ties each timer to the request that
 * started it, so outdated ones do nothing.
 */
#include "path_charter/titles/title_observer.h"

#include "path_charter/routing/path_charter.h"

#include <QTimer>

namespace vallora {

TitleObserver::TitleObserver(const RouteRegistry& registry, QString initialLocation,
                             QString defaultTitle, std::function<void(const QString&)> publish,
                             QObject* parent)
    : QObject(parent)
    , _registry(registry)
    , _initialLocation(std::move(initialLocation))
    , _defaultTitle(std::move(defaultTitle))
    , _publish(std::move(publish)) {}

void TitleObserver::didChangeRoutes(const QList<TrackedRoute>& routes) {
    if (_disposed)
        return;
    _tracked = routes;
    refresh();
}

void TitleObserver::didReplace(const TrackedRoute& newRoute,
                               const std::optional<TrackedRoute>& oldRoute) {
    if (_disposed)
        return;
    // Matches on id and name together. If the old route is not found while others are tracked, the
    // list stays as it is and the refresh sees the same top.
    const qsizetype indice = oldRoute ? _tracked.indexOf(*oldRoute) : -1;
    if (indice >= 0)
        _tracked[indice] = newRoute;
    else if (_tracked.isEmpty())
        _tracked = {newRoute};
    refresh();
}

void TitleObserver::refresh(bool force) {
    if (_disposed)
        return;
    _attached = true;
    std::optional<TrackedRoute> topo;
    if (!_tracked.isEmpty())
        topo = _tracked.constLast();
    // Two empty values also compare equal, so a first refresh without routes stops here.
    if (!force && topo == _lastHandled)
        return;
    _lastHandled = topo;
    ++_generation;
    if (topo)
        resolve(*topo, _generation);
}

void TitleObserver::refreshAfterBuild() {
    if (_disposed)
        return;
    // Cancels any pending publication now; the forced refresh then publishes even if the top is
    // unchanged.
    ++_generation;
    QTimer::singleShot(0, this, [this] { refresh(true); });
}

void TitleObserver::dispose() {
    _disposed = true;
    ++_generation;
    _tracked.clear();
}

void TitleObserver::resolve(const TrackedRoute& route, int generation) {
    const QString nome = route.name.isEmpty() ? _initialLocation : route.name;
    // Two changes in one event-loop turn give generations 1 and 2: the first callback sees 1
    // against 2 and leaves, so one title goes out. The name is copied because `route` refers to a
    // local of the caller.
    QTimer::singleShot(0, this, [this, nome, generation] {
        if (_disposed || generation != _generation)
            return;
        // Definitions carry no titles of their own: every page shows the
        // default title, matched or not.
        try {
            (void)_registry.match(RouteUri::semValidar(nome));
        } catch (...) {
        }
        if (_publish) {
            // An exception must not escape into Qt's event loop.
            try {
                _publish(_defaultTitle);
            } catch (...) {
            }
        }
    });
}

} // namespace vallora
