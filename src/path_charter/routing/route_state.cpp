/*
 * Builds the values that describe a location and a page stack. RouteStack refuses an empty list,
 * which is what lets its uri() read the last location unchecked.
 */
#include "path_charter/routing/route_state.h"

#include "path_charter/routing/erros.h"

#include <utility>

namespace vallora {

// queryParameters reads the member uri, already filled because it is declared first; uri_ has been
// moved from by then.
RouteState::RouteState(RouteUri uri_, QVariant arguments_,
                       std::optional<QMap<QString, QString>> pathParameters_)
    : uri(std::move(uri_))
    , pathParameters(std::move(pathParameters_))
    , queryParameters(uri.queryParameters())
    , arguments(std::move(arguments_)) {}

QString RouteState::requirePathParameter(const QString& name) const {
    // An absent map and an unknown name fail alike, while a parameter present with empty text is
    // returned.
    if (pathParameters) {
        const auto achado = pathParameters->constFind(name);
        if (achado != pathParameters->constEnd())
            return *achado;
    }
    throw RouteFormatException(QStringLiteral("Missing path parameter: ") + name, uri.toString());
}

RouteStack::RouteStack(QList<RouteLocation> locations)
    : _locations(std::move(locations)) {
    if (_locations.isEmpty())
        throw RouteArgumentException(QStringLiteral("A route stack must not be empty"),
                                     QStringLiteral("locations"));
}

} // namespace vallora
