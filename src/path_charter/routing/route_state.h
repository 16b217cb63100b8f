#pragma once

#include "path_charter/routing/route_uri.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <optional>

namespace vallora {

// What a route's builder and guards see of one location.
struct RouteState {
    RouteUri uri;
    // Parameter name to decoded segment; absent when no definition matched.
    std::optional<QMap<QString, QString>> pathParameters;
    QMap<QString, QString> queryParameters;
    // The in-memory arguments that came with the location (invalid: none).
    QVariant arguments;

    RouteState() = default;
    RouteState(RouteUri uri, QVariant arguments,
               std::optional<QMap<QString, QString>> pathParameters = std::nullopt);

    QString path() const { return uri.path(); }
    // Fails with a `RouteFormatException` "Missing path parameter: <name>".
    QString requirePathParameter(const QString& name) const;
};

// One location of a page stack. A location restored from saved state carries
// the page id of its entry; a fresh one from the platform has none.
struct RouteLocation {
    RouteUri uri;
    QVariant arguments;
    std::optional<QString> id;
};

// The router's configuration value: a non-empty page stack, bottom first.
class RouteStack {
public:
    // Fails with the `RouteArgumentException` "A route stack must not be empty".
    explicit RouteStack(QList<RouteLocation> locations);

    const QList<RouteLocation>& locations() const noexcept { return _locations; }
    // The uri of the top-most location.
    const RouteUri& uri() const { return _locations.constLast().uri; }

private:
    QList<RouteLocation> _locations;
};

} // namespace vallora
