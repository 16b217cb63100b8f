#include "presentation/app/telas_app.h"

#include "presentation/views/splash/splash_view_model.h"
#include "routes/routes.h"
#include "shared/injector/injector.h"

#include <QUrl>

namespace vallora {

namespace {

constexpr auto paginaSplash = "qrc:/qt/qml/Vallora/Telas/Splash/SplashPage.qml";

} // namespace

void registrarTelasApp(Injector& injector) {
    // Each screen adds its factory under its route's path; a route without
    // one shows the router's "Tela não encontrada" page.
    TelasRotas& telas = injector.telas();
    telas.insert(QStringLiteral("/splash"),
                 telaDe<SplashViewModel>(
                     QUrl(QString::fromLatin1(paginaSplash)), [&injector](const RouteState&) {
                         auto* vm = new SplashViewModel(injector.sessao(), injector.navigator());
                         // Started right after construction; it never
                         // fails.
                         vm->_iniciar();
                         return vm;
                     }));
}

} // namespace vallora
