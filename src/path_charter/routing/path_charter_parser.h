#pragma once

#include "path_charter/routing/route_arguments_codec.h"
#include "path_charter/routing/route_state.h"

#include <QString>
#include <QVariant>

namespace vallora {

// What the platform and the router exchange: a location and an optional
// state value (the saved navigation state).
struct RouteInformation {
    QString location;
    QVariant state;
};

// Translates between route information and the router's `RouteStack`. The
// saved state is a map {"path_charter": 3, "stack": [{"uri", "id",
// "arguments"}...]} from which the whole stack, with page ids and arguments,
// can be rebuilt.
class PathCharterParser {
public:
    static constexpr int versao = 3;

    // A saved whole stack when the state holds a valid one whose top is the
    // location; otherwise (silently) the location alone, without id.
    RouteStack parseRouteInformation(const RouteInformation& information) const;

    // The stack's top as location and all its pages as saved state.
    RouteInformation restoreRouteInformation(const RouteStack& stack) const;

private:
    JsonRouteArgumentsCodec _codec;
};

} // namespace vallora
