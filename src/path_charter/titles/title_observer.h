#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vallora {

class RouteRegistry;

// Follows the top page so that a platform that shows page titles can show
// the current one. Routes are tracked by page id with their name (the
// location's text). On the desktop nothing is published: the window keeps
// the title the host gives it.
class TitleObserver : public QObject {
    Q_OBJECT

public:
    struct TrackedRoute {
        QString id;
        QString name;
        friend bool operator==(const TrackedRoute&, const TrackedRoute&) = default;
    };

    // `registry` must outlive the observer; `initialLocation` stands for a
    // route without a name; `publish` (may be empty) receives the titles.
    TitleObserver(const RouteRegistry& registry, QString initialLocation, QString defaultTitle,
                  std::function<void(const QString&)> publish, QObject* parent = nullptr);

    // The navigator's pages changed: they are now `routes`, bottom first.
    void didChangeRoutes(const QList<TrackedRoute>& routes);
    void didReplace(const TrackedRoute& newRoute, const std::optional<TrackedRoute>& oldRoute);
    void refresh(bool force = false);
    void refreshAfterBuild();
    void dispose();

    int generation() const noexcept { return _generation; }
    bool attached() const noexcept { return _attached; }
    bool disposed() const noexcept { return _disposed; }
    const QList<TrackedRoute>& tracked() const noexcept { return _tracked; }

private:
    void resolve(const TrackedRoute& route, int generation);

    const RouteRegistry& _registry;
    QString _initialLocation;
    QString _defaultTitle;
    std::function<void(const QString&)> _publish;
    QList<TrackedRoute> _tracked;
    std::optional<TrackedRoute> _lastHandled;
    int _generation = 0;
    bool _disposed = false;
    bool _attached = false;
};

} // namespace vallora
