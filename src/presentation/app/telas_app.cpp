#include "presentation/app/telas_app.h"

#include "shared/injector/injector.h"

namespace vallora {

void registrarTelasApp(Injector& injector) {
    // Each screen adds its factory under its route's path; a route without
    // one shows the router's "Tela não encontrada" page.
    (void)injector.telas();
}

} // namespace vallora
