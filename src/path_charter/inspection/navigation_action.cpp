/*
 * Turns a navigation action into its enumerator name as text, through a switch that keeps no
 * state.
 */
#include "path_charter/inspection/navigation_action.h"

namespace vallora {

QString textoDe(NavigationAction acao) {
    switch (acao) {
    case NavigationAction::initialize:
        return QStringLiteral("initialize");
    case NavigationAction::push:
        return QStringLiteral("push");
    case NavigationAction::pop:
        return QStringLiteral("pop");
    case NavigationAction::remove:
        return QStringLiteral("remove");
    case NavigationAction::reset:
        return QStringLiteral("reset");
    case NavigationAction::restore:
        return QStringLiteral("restore");
    case NavigationAction::redirect:
        return QStringLiteral("redirect");
    }
    // Reached only by a value outside the listed enumerators, such as one made by a cast; it gives
    // a null QString.
    return {};
}

} // namespace vallora
