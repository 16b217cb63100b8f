#pragma once

#include "path_charter/routing/route_state.h"

#include <QMetaType>
#include <QString>
#include <functional>

namespace vallora {

// The kind of a change of the page stack.
enum class NavigationAction { initialize, push, pop, remove, reset, restore, redirect };

QString textoDe(NavigationAction acao);

// A listener of the page stack: called after each change with what happened
// and where the affected page points. Nothing in the app itself listens;
// tests and debugging tools hook in here.
using NavigationRecorder = std::function<void(NavigationAction, const RouteLocation& subject)>;

} // namespace vallora
