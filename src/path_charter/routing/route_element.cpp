/*
 * Gives a RouteElement its removido() call before queuing deletion; other objects are only queued,
 * and null is ignored.
 */
#include "path_charter/routing/route_element.h"

namespace vallora {

void descartarElemento(QObject* elemento) {
    if (!elemento)
        return;
    if (auto* rota = qobject_cast<RouteElement*>(elemento))
        rota->removido();
    elemento->deleteLater();
}

} // namespace vallora
