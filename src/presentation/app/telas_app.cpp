#include "presentation/app/telas_app.h"

#include "presentation/views/onboarding/onboarding_view_model.h"
#include "presentation/views/splash/splash_view_model.h"
#include "routes/routes.h"
#include "shared/backup/arquivo_backup_gateway_plugin.h"
#include "shared/equipe/equipe_service.h"
#include "shared/injector/injector.h"

#include <QUrl>

namespace vallora {

namespace {

constexpr auto paginaSplash = "qrc:/qt/qml/Vallora/Telas/Splash/SplashPage.qml";
constexpr auto paginaOnboarding = "qrc:/qt/qml/Vallora/Telas/Onboarding/OnboardingPage.qml";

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
    telas.insert(QStringLiteral("/onboarding"),
                 telaDe<OnboardingViewModel>(
                     QUrl(QString::fromLatin1(paginaOnboarding)), [&injector](const RouteState&) {
                         return new OnboardingViewModel(
                             {injector.arquivosBackup(), injector.backupService(),
                              injector.estacionamentos(), injector.usuarios(),
                              injector.equipeService(), injector.sessao(), injector.navigator(),
                              injector.messenger()});
                     }));
}

} // namespace vallora
