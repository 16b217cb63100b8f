#pragma once

#include "path_charter/guards/route_decision.h"
#include "path_charter/routing/route_state.h"

#include <functional>

class QObject;

namespace vallora {

// The four pages of its own that the app gives the router. Each builder
// returns a new element that the caller owns.
struct RoutingPageBuilders {
    // Shown while a route's guards run.
    std::function<QObject*(const CurrentRoute&)> loading;
    // Shown when a guard denies.
    std::function<QObject*(const CurrentRoute&)> unauthorized;
    // The content of a location that matches no route.
    std::function<QObject*(const RouteState&)> notDefined;
    // Shown on a failure, with the action that tries again.
    std::function<QObject*(const RouteFailure&, std::function<void()> retry)> routeError;
};

} // namespace vallora
