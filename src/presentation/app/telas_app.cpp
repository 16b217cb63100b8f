/*
 * Ties route paths to the recipes for their screens: a QML page URL plus a function that makes the
 * view model from the injector's services. registrarTelasApp only stores these recipes in the
 * injector's table; a view model is made when its factory is called with a RouteState, which
 * carries the path and query parameters. The factories go through tela, which also sends the view
 * model's failures to the messenger. The closures hold the injector by reference, so it must
 * outlive them and still be usable whenever a page is opened.
 */
#include "presentation/app/telas_app.h"

#include "presentation/app/my_app.h"

#include "database/daos/auditoria_dao.h"
#include "presentation/views/auditoria/auditoria_view_model.h"
#include "presentation/views/backup/backup_view_model.h"
#include "presentation/views/captura/captura_placa_view_model.h"
#include "presentation/views/configuracoes/configuracoes_view_model.h"
#include "presentation/views/conflitos/conflitos_view_model.h"
#include "presentation/views/contagens/contagens_view_model.h"
#include "presentation/views/entrada/entrada_view_model.h"
#include "presentation/views/equipe/equipe_view_model.h"
#include "presentation/views/historico/historico_view_model.h"
#include "presentation/views/importacoes/importacoes_view_model.h"
#include "presentation/views/lembretes/lembretes_view_model.h"
#include "presentation/views/mais/mais_view_model.h"
#include "presentation/views/mensalistas/mensalistas_view_model.h"
#include "presentation/views/movimentacao/movimentacao_view_model.h"
#include "presentation/views/dashboard/dashboard_view_model.h"
#include "presentation/views/onboarding/onboarding_view_model.h"
#include "presentation/views/planta/planta_view_model.h"
#include "presentation/views/precos/precos_view_model.h"
#include "presentation/views/reservas/reservas_view_model.h"
#include "presentation/views/ranking/ranking_view_model.h"
#include "presentation/views/relatorios/relatorios_view_model.h"
#include "presentation/views/saida/saida_view_model.h"
#include "presentation/views/sincronizar/sincronizar_view_model.h"
#include "presentation/views/splash/splash_view_model.h"
#include "presentation/views/turnos/turnos_view_model.h"
#include "routes/constants/app_route_paths.h"
#include "routes/routes.h"
#include "shared/alerta/alerta_permanencia.h"
#include "shared/anuncios/sem_anuncios.h"
#include "shared/backup/arquivo_backup_gateway_plugin.h"
#include "shared/camera/servico_camera_sob_demanda.h"
#include "shared/equipe/equipe_service.h"
#include "shared/injector/injector.h"
#include "shared/lembretes/lembretes_service.h"
#include "shared/messenger/scaffold_app_messenger.h"
#include "shared/ocr/ocr_leitor_placa.h"
#include "shared/plataforma/rede_local.h"
#include "shared/sync/automatica/sincronizacao_automatica.h"

#include <QUrl>

namespace vallora {

namespace {

// These addresses point into the compiled-in Qt resources, not to files on disk. To the compiler
// they are plain text, so after a page or folder is renamed the code still builds and the mismatch
// only shows when the page is loaded. Change the constant together with the QML module.
constexpr auto paginaSplash = "qrc:/qt/qml/Vallora/Telas/Splash/SplashPage.qml";
constexpr auto paginaBackup = "qrc:/qt/qml/Vallora/Telas/Backup/BackupPage.qml";
constexpr auto paginaConfiguracoes =
    "qrc:/qt/qml/Vallora/Telas/Configuracoes/ConfiguracoesPage.qml";
constexpr auto paginaImportacoes =
    "qrc:/qt/qml/Vallora/Telas/Importacoes/ImportacoesPage.qml";
constexpr auto paginaMais = "qrc:/qt/qml/Vallora/Telas/Mais/MaisPage.qml";
constexpr auto paginaOnboarding = "qrc:/qt/qml/Vallora/Telas/Onboarding/OnboardingPage.qml";
constexpr auto paginaEntrada = "qrc:/qt/qml/Vallora/Telas/Entrada/EntradaPage.qml";
constexpr auto paginaSaida = "qrc:/qt/qml/Vallora/Telas/Saida/SaidaPage.qml";
constexpr auto paginaPrecos = "qrc:/qt/qml/Vallora/Telas/Precos/PrecosPage.qml";
constexpr auto paginaHistorico = "qrc:/qt/qml/Vallora/Telas/Historico/HistoricoPage.qml";
constexpr auto paginaCaptura = "qrc:/qt/qml/Vallora/Telas/Captura/CapturaPlacaPage.qml";
constexpr auto paginaConflitos = "qrc:/qt/qml/Vallora/Telas/Conflitos/ConflitosPage.qml";
constexpr auto paginaSincronizar =
    "qrc:/qt/qml/Vallora/Telas/Sincronizar/SincronizarPage.qml";
constexpr auto paginaMensalistas = "qrc:/qt/qml/Vallora/Telas/Mensalistas/MensalistasPage.qml";
constexpr auto paginaReservas = "qrc:/qt/qml/Vallora/Telas/Reservas/ReservasPage.qml";
constexpr auto paginaTurnos = "qrc:/qt/qml/Vallora/Telas/Turnos/TurnosPage.qml";
constexpr auto paginaContagens = "qrc:/qt/qml/Vallora/Telas/Contagens/ContagensPage.qml";
constexpr auto paginaEquipe = "qrc:/qt/qml/Vallora/Telas/Equipe/EquipePage.qml";
constexpr auto paginaMovimentacao =
    "qrc:/qt/qml/Vallora/Telas/Movimentacao/MovimentacaoPage.qml";
// The constant is named after the route, "/inicio", while the QML page and its view model are
// called Dashboard; a search for one name does not find the other.
constexpr auto paginaInicio = "qrc:/qt/qml/Vallora/Telas/Dashboard/DashboardPage.qml";
constexpr auto paginaPlanta = "qrc:/qt/qml/Vallora/Telas/Planta/PlantaPage.qml";
constexpr auto paginaRelatorios = "qrc:/qt/qml/Vallora/Telas/Relatorios/RelatoriosPage.qml";
constexpr auto paginaRanking = "qrc:/qt/qml/Vallora/Telas/Ranking/RankingPage.qml";
constexpr auto paginaAuditoria = "qrc:/qt/qml/Vallora/Telas/Auditoria/AuditoriaPage.qml";
constexpr auto paginaLembretes = "qrc:/qt/qml/Vallora/Telas/Lembretes/LembretesPage.qml";

// The device's camera; VALLORA_CAMERA_ARQUIVO names an image that stands in
// for it (machines without a camera, the screens' tests). Both come from the
// camera's own library, loaded when the capture first lists the cameras.
std::shared_ptr<ServicoCamera> servicoCamera() {
    // Read on each call, and so again for each capture screen that is made. An unset variable
    // gives an empty string, which is passed on as it is.
    const QString arquivo = qEnvironmentVariable("VALLORA_CAMERA_ARQUIVO");
    // The closure keeps its own copy of the path because it can run after this function has
    // returned; capturing the local by reference would leave it with a destroyed string.
    return std::make_shared<ServicoCameraSobDemanda>(
        [arquivo] { return servicoCameraDoModulo(arquivo, true); });
}

// The usual screen of the app: `telaDe` whose view model's failures of
// streams and timers (`falhou`) reach the user as an error notice, unless the
// screen handles them itself.
template <typename VM>
FabricaTela tela(Injector& injector, const char* componente,
                 std::function<VM*(const RouteState&)> criar) {
    // VM has to be named at each call, as in tela<SplashViewModel>(...): it cannot be deduced from
    // a lambda, which becomes a std::function only by conversion. The URL is built once, at
    // registration. The closure runs later, when a view model is wanted, and takes criar over by
    // move because the parameter is gone once tela returns.
    return telaDe<VM>(QUrl(QString::fromLatin1(componente)),
                      [&injector, criar = std::move(criar)](const RouteState& estado) {
                          // criar must return a live object, since its signal is connected right
                          // below. Whatever it does happens before that connection: a falhou
                          // emitted during construction, or during the splash's _iniciar(), does
                          // not reach the messenger through here.
                          VM* vm = criar(estado);
                          ScaffoldAppMessenger* messenger = &injector.messenger();
                          // vm is both the sender and the context object, so the connection ends
                          // with the view model. The lambda holds just the messenger's address,
                          // which means the messenger must outlive the screens. This is also why
                          // VM has to derive from ViewModel, where falhou is declared.
                          QObject::connect(vm, &ViewModel::falhou, vm,
                                           [messenger](const QString& texto) {
                                               messenger->erro(texto);
                                           });
                          return vm;
                      });
}

} // namespace

// Must run before MyApp::build(), which starts the router and with it the first page. Apart from
// the table itself, no service is asked of the injector here; that waits until a factory runs.
void registrarTelasApp(Injector& injector) {
    // Each screen adds its factory under its route's path; a route without
    // one shows the router's "Tela não encontrada" page.
    TelasRotas& telas = injector.telas();
    // The key has to match the route's path exactly: a typo compiles and ends at the not-found
    // page. Some screens spell the path as a literal and others take it from AppRoutePaths, so a
    // literal has to be changed by hand when its route changes.
    telas.insert(QStringLiteral("/splash"),
                 tela<SplashViewModel>(injector, paginaSplash, [&injector](const RouteState&) {
                     // The order matters: the future to wait for is handed over before _iniciar(),
                     // so the start already knows about it when it comes to leaving the splash.
                     // That future belongs to the whole process, so a splash made after the first
                     // frame has been shown receives one that is already finished and has nothing
                     // to wait for.
                     auto* vm = new SplashViewModel(injector.sessao(), injector.navigator());
                     // The next page is built after the splash's first frame,
                     // not on the way to it.
                     vm->esperarAntesDeSair(MyApp::primeiroQuadroDoProcesso());
                     // Started right after construction; it never fails.
                     vm->_iniciar();
                     return vm;
                 }));
    telas.insert(QStringLiteral("/onboarding"),
                 tela<OnboardingViewModel>(
                     injector, paginaOnboarding, [&injector](const RouteState&) {
                         // The services in this list are matched by position, so one added or
                         // moved in the view model's parameters has to be added or moved here too.
                         // The same holds for the other lists below that do not name their
                         // members.
                         return new OnboardingViewModel(
                             {injector.arquivosBackup(), injector.backupService(),
                              injector.estacionamentos(), injector.usuarios(),
                              injector.equipeService(), injector.sessao(), injector.navigator(),
                              injector.messenger()});
                     }));
    telas.insert(AppRoutePaths::entrada,
                 tela<EntradaViewModel>(injector, paginaEntrada, [&injector](const RouteState& e) {
                     // The spot's id is part of the path, so it is read from the RouteState and
                     // not from the injector. The name "vagaId" has to be the one the route's
                     // pattern uses; renaming it on one side only breaks the lookup.
                     return new EntradaViewModel(
                         {injector.messenger(), injector.movimentacoes(), injector.navigator(),
                          injector.reservas(), injector.sessao(),
                          e.requirePathParameter(QStringLiteral("vagaId")), injector.vagas()});
                 }));
    telas.insert(AppRoutePaths::saida,
                 tela<SaidaViewModel>(injector, paginaSaida, [&injector](const RouteState& e) {
                     // The id is taken from the RouteState of this very call, so the factory keeps
                     // nothing about a movement between two openings of the screen.
                     return new SaidaViewModel(
                         {injector.messenger(),
                          e.requirePathParameter(QStringLiteral("movimentacaoId")),
                          injector.movimentacoes(), injector.navigator(), injector.sessao(),
                          injector.tabelasPreco()});
                 }));
    telas.insert(AppRoutePaths::precos,
                 tela<PrecosViewModel>(injector, paginaPrecos, [&injector](const RouteState&) {
                     // Arguments in parentheses are evaluated in no fixed order, so none of these
                     // services may depend on another having been asked for first. A braced list,
                     // as in the exit screen above, is evaluated from left to right.
                     return new PrecosViewModel(injector.messenger(), injector.navigator(),
                                                injector.sessao(), injector.tabelasPreco());
                 }));
    telas.insert(AppRoutePaths::historico,
                 tela<HistoricoViewModel>(injector, paginaHistorico, [&injector](const RouteState&) {
                     return new HistoricoViewModel(injector.sessao(), injector.navigator(),
                                                   injector.anuncios(), injector.movimentacoes(),
                                                   injector.vagas(), injector.usuarios(),
                                                   injector.logAcesso());
                 }));
    telas.insert(AppRoutePaths::movimentacao,
                 tela<MovimentacaoViewModel>(
                     injector, paginaMovimentacao, [&injector](const RouteState& e) {
                         // The key is plain "id" here, while the exit screen reads
                         // "movimentacaoId". Each name belongs to its own route's pattern, so the
                         // two cannot be swapped.
                         return new MovimentacaoViewModel(
                             injector.auditoria(), injector.logAcesso(), injector.messenger(),
                             e.requirePathParameter(QStringLiteral("id")),
                             injector.movimentacoes(), injector.navigator(), injector.sessao(),
                             injector.tabelasPreco());
                     }));
    telas.insert(AppRoutePaths::planta,
                 tela<PlantaViewModel>(injector, paginaPlanta, [&injector](const RouteState& e) {
                     // "?vaga=<id>": the spot to highlight.
                     const QString vaga = e.queryParameters.value(QStringLiteral("vaga"));
                     // Highlighting is optional: "?vaga=12" gives an optional holding "12", while
                     // a missing parameter and a bare "?vaga=" both read as empty and become
                     // nullopt. The view model therefore never receives an empty id to search for.
                     return new PlantaViewModel(
                         {injector.sessao(), injector.vagas(), injector.movimentacoes(),
                          injector.reservas(), injector.navigator(), injector.messenger(),
                          injector.alertaPermanencia()},
                         vaga.isEmpty() ? std::nullopt : std::optional(vaga));
                 }));
    telas.insert(QStringLiteral("/configuracoes"),
                 tela<ConfiguracoesViewModel>(
                     injector, paginaConfiguracoes, [&injector](const RouteState&) {
                         return new ConfiguracoesViewModel(
                             {injector.alertaPermanencia(), injector.anuncios(), injector.backups(),
                              injector.estacionamentos(), injector.messenger(), injector.navigator(),
                              injector.sessao()});
                     }));
    telas.insert(QStringLiteral("/mais"),
                 tela<MaisViewModel>(injector, paginaMais, [&injector](const RouteState&) {
                     return new MaisViewModel({injector.animacaoMascote(), injector.anuncios(),
                                               injector.equipeService(), injector.messenger(),
                                               injector.navigator(), injector.sessao()});
                 }));
    telas.insert(AppRoutePaths::mensalistas,
                 tela<MensalistasViewModel>(
                     injector, paginaMensalistas, [&injector](const RouteState&) {
                         // The navigator is handed over by address here, while other screens pass
                         // the result of navigator() directly; the form follows what each view
                         // model takes. The address is that of the injector's own object, so the
                         // view model must not delete it.
                         return new MensalistasViewModel({injector.mensalistas(), injector.messenger(),
                                                          injector.sessao(), injector.vagas(),
                                                          &injector.navigator()});
                     }));
    telas.insert(AppRoutePaths::reservas,
                 tela<ReservasViewModel>(injector, paginaReservas, [&injector](const RouteState&) {
                     return new ReservasViewModel({injector.messenger(), injector.reservas(),
                                                   injector.sessao(), injector.vagas(),
                                                   &injector.navigator()});
                 }));
    telas.insert(QStringLiteral("/importacoes"),
                 tela<ImportacoesViewModel>(
                     injector, paginaImportacoes, [&injector](const RouteState&) {
                         return new ImportacoesViewModel(injector.backups(), injector.usuarios(),
                                                         &injector.navigator());
                     }));
    telas.insert(AppRoutePaths::turnos,
                 tela<TurnosViewModel>(injector, paginaTurnos, [&injector](const RouteState&) {
                     // Here the members are named, which shows what goes where, but C++ still
                     // requires them in the order the struct declares them. A member left out
                     // compiles and takes its default, so a newly added service can go unnoticed
                     // here.
                     return new TurnosViewModel({.messenger = injector.messenger(),
                                                 .sessao = injector.sessao(),
                                                 .turnoDao = injector.turnos(),
                                                 .usuarioDao = injector.usuarios(),
                                                 .navigator = &injector.navigator()});
                 }));
    telas.insert(AppRoutePaths::contagens,
                 tela<ContagensViewModel>(
                     injector, paginaContagens, [&injector](const RouteState&) {
                         return new ContagensViewModel({.contagemDao = injector.contagens(),
                                                        .movimentacaoDao = injector.movimentacoes(),
                                                        .sessao = injector.sessao(),
                                                        .usuarioDao = injector.usuarios(),
                                                        .navigator = &injector.navigator()});
                     }));
    telas.insert(AppRoutePaths::equipe,
                 tela<EquipeViewModel>(injector, paginaEquipe, [&injector](const RouteState&) {
                     return new EquipeViewModel({.convitesEquipe = injector.convitesEquipe(),
                                                 .equipeService = injector.equipeService(),
                                                 .messenger = injector.messenger(),
                                                 .sessao = injector.sessao(),
                                                 .navigator = &injector.navigator()});
                 }));
    telas.insert(QStringLiteral("/backup"),
                 tela<BackupViewModel>(injector, paginaBackup, [&injector](const RouteState&) {
                     // This screen and the onboarding take backupService(), while the settings,
                     // import and conflict screens take backups(). They are separate accessors
                     // with similar names, so check which one the view model expects.
                     return new BackupViewModel(
                         {injector.arquivosBackup(), injector.estacionamentos(), injector.logAcesso(),
                          injector.messenger(), injector.navigator(), injector.backupService(),
                          injector.sessao()});
                 }));
    telas.insert(QStringLiteral("/inicio"),
                 tela<DashboardViewModel>(injector, paginaInicio, [&injector](const RouteState&) {
                     // Fetched once and used twice below: inside the callback that calls ligar()
                     // and as a pointer of its own. The callback captures the pointer by value,
                     // since this local is gone when the factory returns. Making the page does not
                     // call ligar() here; that happens when the callback is invoked.
                     SincronizacaoAutomatica* sincronizacao = &injector.sincronizacaoAutomatica();
                     // The last place in this positional list is filled in both branches of the
                     // #ifdef, with the network diagnosis on Windows and with nullptr elsewhere.
                     // The view model has to accept null there, and a new member placed before it
                     // must be added outside the #ifdef.
                     return new DashboardViewModel({
                         injector.sessao(),
                         injector.navigator(),
                         injector.messenger(),
                         injector.alertaPermanencia(),
                         injector.equipeService(),
                         injector.movimentacoes(),
                         injector.tabelasPreco(),
                         injector.vagas(),
                         [sincronizacao] { sincronizacao->ligar(); },
                         sincronizacao,
#ifdef Q_OS_WIN
                         &injector.diagnosticoRede(),
#else
                         // The network check and fix exist only on Windows.
                         nullptr,
#endif
                     });
                 }));
    telas.insert(QStringLiteral("/conflitos"),
                 tela<ConflitosViewModel>(injector, paginaConflitos, [&injector](const RouteState&) {
                     return new ConflitosViewModel({injector.backups(), injector.messenger(),
                                                    injector.navigator(), injector.sessao(),
                                                    injector.usuarios()});
                 }));
    telas.insert(QStringLiteral("/captura-placa"),
                 tela<CapturaPlacaViewModel>(injector, paginaCaptura, [&injector](const RouteState&) {
                     // Each capture screen gets a camera service of its own, held by shared_ptr,
                     // so the service lives as long as something still holds it. Making it here
                     // does not load the camera library yet.
                     return new CapturaPlacaViewModel(
                         {injector.leitorPlaca(), injector.navigator(), servicoCamera()});
                 }));
    telas.insert(QStringLiteral("/sincronizar"),
                 tela<SincronizarViewModel>(
                     injector, paginaSincronizar, [&injector](const RouteState&) {
                         // Taken as a pointer so that the closure below can copy it; capturing
                         // this local by reference would dangle once the factory has returned. The
                         // service itself must outlive the screen.
                         SincronizacaoService* servico = &injector.sincronizacao();
                         // The Wi-Fi address goes in as a function instead of a value, so it is
                         // looked up each time the view model calls it and can reflect a network
                         // joined after the page was opened.
                         return new SincronizarViewModel(
                             {injector.estacionamentos(), injector.navigator(),
                              [servico](QString usuario, QString host, QString lote) {
                                  // The three strings arrive by value and are not read again here,
                                  // so they can be moved on to hospedar() without another copy.
                                  // Its result goes back to the view model untouched.
                                  return servico->hospedar(std::move(usuario), std::move(host),
                                                           std::move(lote));
                              },
                              injector.sessao(), [] { return RedeLocal::enderecoWifi(); }});
                     }));
    telas.insert(AppRoutePaths::relatorios,
                 tela<RelatoriosViewModel>(
                     injector, paginaRelatorios, [&injector](const RouteState&) {
                         // The EstadiasDao is made on the spot over the injector's database and
                         // passed as a temporary, unlike the other data sources, which come from
                         // the injector ready made. The database is therefore first asked for when
                         // the page is opened, not at registration.
                         return new RelatoriosViewModel(EstadiasDao(injector.banco()), injector.sessao(),
                                                        injector.vagas(), &injector.navigator());
                     }));
    telas.insert(AppRoutePaths::ranking,
                 tela<RankingViewModel>(injector, paginaRanking, [&injector](const RouteState&) {
                     // This is a new EstadiasDao, not the one of the reports screen; what the two
                     // have in common is the database underneath, which has to outlive both.
                     return new RankingViewModel(EstadiasDao(injector.banco()), injector.sessao(),
                                                 injector.usuarios(), &injector.navigator());
                 }));
    telas.insert(AppRoutePaths::auditoria,
                 tela<AuditoriaViewModel>(injector, paginaAuditoria, [&injector](const RouteState&) {
                     return new AuditoriaViewModel(injector.auditoria(), injector.logAcesso(),
                                                   injector.navigator(), injector.sessao());
                 }));
    telas.insert(AppRoutePaths::lembretes,
                 tela<LembretesViewModel>(injector, paginaLembretes, [&injector](const RouteState&) {
                     // The notification permission object is derived from the reminders service
                     // each time this screen is made, so the injector has no accessor of its own
                     // for it in this list. Its place between the navigator and the reminder
                     // preferences is fixed by the positional order.
                     return new LembretesViewModel(
                         {injector.alertaPermanencia(), injector.messenger(), &injector.navigator(),
                          PermissaoNotificacoes::de(injector.lembretes()),
                          injector.preferenciasLembretes(), injector.sessao()});
                 }));
}

} // namespace vallora
