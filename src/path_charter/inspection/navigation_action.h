#pragma once

#include "path_charter/routing/route_state.h"

#include <QMetaType>
#include <QString>
#include <functional>

namespace vallora {

// The kind of a change of the page stack.
enum class NavigationAction { initialize, push, pop, remove, reset, restore, redirect };

QString textoDe(NavigationAction acao);

// Told of every change with its kind and its subject entry's location. The
// app keeps nothing; tests and tools may listen.
using NavigationRecorder = std::function<void(NavigationAction, const RouteLocation& subject)>;

} // namespace vallora
