#pragma once

namespace vallora {

class Injector;

// Attaches the app's screens to their routes (`Injector::telas`), before the
// router is first read.
void registrarTelasApp(Injector& injector);

} // namespace vallora
