/*
 * Wires the application together: it holds the database, the preferences and one lazy entry per
 * service, and its recipes build each service from the others. Reading an entry runs its recipe,
 * which reads the entries it depends on, so a service's dependencies are created before it and
 * shared with the rest. Helper objects that services take by reference are kept in the injector
 * itself. Start-up reads the reminder and automatic synchronization entries first, then shows the
 * root view, then starts the advertising service. Two entries get their recipes from outside and
 * must receive them before they are read.
 */
#include "shared/injector/injector.h"

#include "database/daos/auditoria_dao.h"
#include "database/daos/backup_dao.h"
#include "database/daos/contagem_dao.h"
#include "database/daos/estacionamento_dao.h"
#include "database/daos/mensalista_dao.h"
#include "database/daos/movimentacao_dao.h"
#include "database/daos/reserva_dao.h"
#include "database/daos/tabela_preco_dao.h"
#include "database/daos/turno_dao.h"
#include "database/daos/usuario_dao.h"
#include "database/daos/vaga_dao.h"
#include "routes/navegador_path_charter.h"
#include "shared/alerta/alerta_permanencia.h"
#include "shared/anuncios/sem_anuncios.h"
#include "shared/backup/arquivo_backup_gateway_plugin.h"
#include "shared/backup/backup_service.h"
#include "shared/equipe/equipe_service.h"
#include "shared/injector/sessao_rotas_da_sessao.h"
#include "shared/lembretes/agendador.h"
#include "shared/lembretes/fontes_lembretes.h"
#include "shared/lembretes/lembretes_service.h"
#include "shared/lembretes/notificador_local.h"
#include "shared/lembretes/preferencias_lembretes.h"
#include "shared/messenger/scaffold_app_messenger.h"
#include "shared/my_preferences/my_preferences.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "shared/ocr/ocr_leitor_placa.h"
#include "shared/ocr/reconhecedor_sob_demanda.h"
#include "shared/plataforma/diagnostico_rede_computador.h"
#include "shared/session/sessao.h"
#include "shared/sync/automatica/repositorio_backup_dao.h"
#include "shared/sync/convite_equipe_service.h"
#include "shared/sync/sincronizacao_service.h"

namespace vallora {

namespace {

// A preference load started by a recipe is not awaited: when it fails, the
// notifier keeps its default. Its failure must not go unseen either.
void semEsperar(QFuture<void> futuro, const char* oque) {
    // Only failures derived from std::exception reach this handler. `oque` is captured as a bare
    // pointer and read when the load fails, possibly much later, so pass a string literal.
    futuro.onFailed([oque](const std::exception& e) {
        qWarning("injector: loading %s failed: %s", oque, e.what());
    });
}

} // namespace

// Initialization of the local static is thread-safe, so concurrent first calls still make one
// instance. Nothing run by the constructor may call this function, since re-entering the
// initialization is undefined behaviour.
Injector& Injector::inicializar() {
    // Made once and never released: everything it created lives until the
    // process ends.
    static Injector* unico = new Injector(Opcoes{});
    return *unico;
}

// Only the creation of the injector is guarded against repetition: a second call gets the same
// instance but runs the start-up sequence on it again.
Injector& Injector::iniciar(const std::function<void(Injector&)>& mostrarRaiz) {
    Injector& injector = inicializar();
    injector.iniciarServicos(mostrarRaiz);
    return injector;
}

// Members are initialized in declaration order, so `_opcoes` has to be declared before the members
// that read it here. Each option left empty falls back to a default, and a database connection is
// opened only when none was given. The entries merely store their recipes at this point.
// `_dialogosArquivos` and `_animacaoMascote` start without one, and reading them in that state
// throws std::logic_error; the former also has no creation callback, so its creation is not
// announced.
Injector::Injector(Opcoes opcoes)
    : _opcoes(std::move(opcoes))
    , _preferencias(_opcoes.preferencias ? _opcoes.preferencias : &MyPreferences::instancia())
    , _banco(std::make_unique<AppDatabase>(_opcoes.conexao ? _opcoes.conexao
                                                           : AppDatabase::_openConnection()))
    , _agendador(_opcoes.agendador ? _opcoes.agendador : std::make_shared<AgendadorQt>())
    , _dialogosArquivos(QStringLiteral("dialogosArquivos"), {})
    , _messenger(_entrada("messenger", &Injector::_criarMessenger))
    , _sessao(_entrada("sessao", &Injector::_criarSessao))
    , _router(_entrada("router", &Injector::_criarRouter))
    , _navigator(_entrada("navigator", &Injector::_criarNavigator))
    , _anuncios(_entrada("anuncios", &Injector::_criarAnuncios))
    , _alertaPermanencia(_entrada("alertaPermanencia", &Injector::_criarAlertaPermanencia))
    , _preferenciasLembretes(
          _entrada("preferenciasLembretes", &Injector::_criarPreferenciasLembretes))
    , _lembretes(_entrada("lembretes", &Injector::_criarLembretes))
    , _animacaoMascote(QStringLiteral("animacaoMascote"), [this](const QString& n) { _criado(n); })
    , _leitorPlaca(_entrada("leitorPlaca", &Injector::_criarLeitorPlaca))
    , _arquivosBackup(_entrada("arquivosBackup", &Injector::_criarArquivosBackup))
    , _equipeService(_entrada("equipeService", &Injector::_criarEquipeService))
    , _backupService(_entrada("backupService", &Injector::_criarBackupService))
    , _sincronizacaoAutomatica(
          _entrada("sincronizacaoAutomatica", &Injector::_criarSincronizacaoAutomatica))
    , _diagnosticoRede(_entrada("diagnosticoRede", &Injector::_criarDiagnosticoRede))
    , _convitesEquipe(_entrada("convitesEquipe", &Injector::_criarConvitesEquipe))
    , _sincronizacao(_entrada("sincronizacao", &Injector::_criarSincronizacao)) {}

// Defaulted here, where the headers above make the owned types complete, as std::unique_ptr needs
// in order to delete them.
Injector::~Injector() = default;

void Injector::iniciarServicos(const std::function<void(Injector&)>& mostrarRaiz) {
    // Creates the session, both reminder settings (their loads start now)
    // and the reminder service, which then follows the session and plans once.
    lembretes().iniciar();
    // Only registers for the app's life cycle; nothing is sent yet.
    sincronizacaoAutomatica().iniciarCiclo();
    // By now the session, the reminder service and the automatic synchronization exist, so the
    // root view finds them already made. Router and navigator are still created on demand, when
    // something first reads them. An empty function skips this step.
    if (mostrarRaiz)
        mostrarRaiz(*this);
    // Does nothing in this build; not awaited.
    semEsperar(anuncios().iniciar(), "the advertising service");
}

void Injector::definirAnimacaoMascote(
    std::function<std::shared_ptr<PreferenciaAnimacao>(Injector&)> r) {
    // Only stored here; `r` runs at the first read and may then read other entries through the
    // injector. Setting it after the object exists throws std::logic_error. `r` must hold a
    // callable, because the wrapping lambda makes the entry count as having a recipe either way.
    _animacaoMascote.definirReceita([this, r = std::move(r)] { return r(*this); });
}

void Injector::definirDialogosArquivos(
    std::function<std::shared_ptr<DialogoArquivos>(Injector&)> r) {
    // Same rules as for the mascot animation. `_criarArquivosBackup` is the recipe that reads this
    // entry, so set it before the backup file gateway is first needed.
    _dialogosArquivos.definirReceita([this, r = std::move(r)] { return r(*this); });
}

// ---- recipes ----------------------------------------------------------------

std::shared_ptr<ScaffoldAppMessenger> Injector::_criarMessenger() {
    return std::make_shared<ScaffoldAppMessenger>();
}

std::shared_ptr<Sessao> Injector::_criarSessao() {
    // Depends on data access objects and a preference only, not on other entries, so any other
    // recipe may read the session without risking a cycle.
    return std::make_shared<Sessao>(usuarios(), estacionamentos(), _preferencias->userId);
}

std::shared_ptr<PathCharterRouter> Injector::_criarRouter() {
    // The adapter is a member because the router is given a reference to it. If a later step of
    // this recipe throws, the next read runs the recipe again and reuses the same adapter.
    if (!_sessaoRotas)
        _sessaoRotas = std::make_unique<SessaoRotasDaSessao>(sessao());
    // The first page is made when the root view starts the router, so that
    // its screen may read any entry of the registry (the navigator among
    // them, which reads the router).
    PathCharterRouter::Options opcoes;
    opcoes.buildOnStart = true;
    return Routes::criarRouter(*_sessaoRotas, _telas, std::move(opcoes));
}

std::shared_ptr<NavegadorComAnuncios> Injector::_criarNavigator() {
    // Reading the navigator creates the router, and through it the session, then the advertising
    // service. The router's recipe must therefore not read the navigator: the entry would find
    // itself being read by its own recipe and throw.
    auto rotas = std::make_unique<NavegadorPathCharter>(PathCharterNavigator(&router()));
    return std::make_shared<NavegadorComAnuncios>(std::move(rotas), anuncios());
}

std::shared_ptr<SemAnuncios> Injector::_criarAnuncios() {
    return std::make_shared<SemAnuncios>();
}

std::shared_ptr<AlertaPermanencia> Injector::_criarAlertaPermanencia() {
    auto alerta = std::make_shared<AlertaPermanencia>(_preferencias->alertaPermanenciaHoras);
    // The alert is returned while its load may still be running, so a reader can see the default
    // before the stored value arrives.
    semEsperar(alerta->carregar(), "the long-stay alert");
    return alerta;
}

std::shared_ptr<PreferenciasLembretes> Injector::_criarPreferenciasLembretes() {
    auto preferencias = std::make_shared<PreferenciasLembretes>(
        _preferencias->lembreteTurnoHoras, _preferencias->lembreteMensalidades);
    semEsperar(preferencias->carregar(), "the reminder settings");
    return preferencias;
}

std::shared_ptr<LembretesService> Injector::_criarLembretes() {
    // The entries are read into named references first, which fixes the order of creation:
    // session, alert, reminder settings. As arguments of one call their order would be
    // unspecified.
    Sessao& s = sessao();
    FontesLembretes fontes = FontesLembretes::doBanco(movimentacoes(), turnos(), mensalistas());
    AlertaPermanencia& alerta = alertaPermanencia();
    PreferenciasLembretes& preferencias = preferenciasLembretes();
    // The platform's local-notification facility first.
    if (!_notificador)
        _notificador = std::make_unique<NotificadorLocal>();
    // The notifier and the scheduler are passed by reference and stay owned by the injector, so it
    // has to outlive the reminder service.
    return std::make_shared<LembretesService>(s, std::move(fontes), alerta, preferencias,
                                              *_notificador, *_agendador);
}

std::shared_ptr<OcrLeitorPlaca> Injector::_criarLeitorPlaca() {
    // Tesseract is loaded at the first reading, not with the app.
    return std::make_shared<OcrLeitorPlaca>(std::make_unique<ReconhecedorSobDemanda>([] {
        return reconhecedorTesseractDoModulo(OcrLeitorPlaca::configuracaoDoReconhecedor());
    }));
}

std::shared_ptr<ArquivoBackupGatewayPlugin> Injector::_criarArquivosBackup() {
    // Reading the dialogs without a recipe would throw anyway; this check names the real cause.
    // The gateway's entry stays empty after the throw, so a later read succeeds once the dialogs
    // have been defined.
    if (!_dialogosArquivos.temReceita())
        throw std::logic_error("the backup file gateway needs the app's file dialogs");
    return std::make_shared<ArquivoBackupGatewayPlugin>(_dialogosArquivos.ler());
}

std::shared_ptr<EquipeService> Injector::_criarEquipeService() {
    return std::make_shared<EquipeService>(usuarios());
}

std::shared_ptr<BackupService> Injector::_criarBackupService() {
    // The backup file's key derivation runs its fixed 150000 PBKDF2
    // iterations (CifraBackup::iteracoes).
    if (!_repositorioBackup)
        _repositorioBackup = std::make_unique<RepositorioBackupDao>(backups(), _banco.get());
    // The service takes the repository by reference, so `_repositorioBackup` must not be reset
    // while the service is in use.
    return std::make_shared<BackupService>(*_repositorioBackup);
}

std::shared_ptr<SincronizacaoAutomatica> Injector::_criarSincronizacaoAutomatica() {
    // This is the same BackupService that the team invitations and the manual synchronization
    // receive, so its state is common to all three.
    BackupService& backup = backupService();
    Sessao& s = sessao();
    return std::make_shared<SincronizacaoAutomatica>(backup, _opcoes.ehHub, estacionamentos(),
                                                     mudancasDe(*_banco), s,
                                                     _opcoes.opcoesSincronizacao);
}

std::shared_ptr<DiagnosticoRedeComputador> Injector::_criarDiagnosticoRede() {
    return std::make_shared<DiagnosticoRedeComputador>(DiagnosticoRedeComputador::doSistema());
}

std::shared_ptr<ConviteEquipeService> Injector::_criarConvitesEquipe() {
    BackupService& backup = backupService();
    EquipeService& equipe = equipeService();
    // The server factory is passed as a function, so building this service does not itself call
    // it.
    return std::make_shared<ConviteEquipeService>(backup, equipe, usuarios(), estacionamentos(),
                                                  &ConviteEquipeService::servidorPadrao);
}

std::shared_ptr<SincronizacaoService> Injector::_criarSincronizacao() {
    return std::make_shared<SincronizacaoService>(backupService(),
                                                  &SincronizacaoService::servidorPadrao);
}

// ---- data access objects ----------------------------------------------------

const EstacionamentoDao& Injector::estacionamentos() const {
    // The accessors from here on hand out references into the AppDatabase opened by the
    // constructor. They create no entry, so recipes can call them freely, but the references must
    // not outlive `_banco`.
    return _banco->estacionamentoDao();
}
const UsuarioDao& Injector::usuarios() const {
    return _banco->usuarioDao();
}
const VagaDao& Injector::vagas() const {
    return _banco->vagaDao();
}
const MovimentacaoDao& Injector::movimentacoes() const {
    return _banco->movimentacaoDao();
}
const TabelaPrecoDao& Injector::tabelasPreco() const {
    return _banco->tabelaPrecoDao();
}
const MensalistaDao& Injector::mensalistas() const {
    return _banco->mensalistaDao();
}
const TurnoDao& Injector::turnos() const {
    return _banco->turnoDao();
}
const ContagemDao& Injector::contagens() const {
    return _banco->contagemDao();
}
const ReservaDao& Injector::reservas() const {
    return _banco->reservaDao();
}
const AuditoriaDao& Injector::auditoria() const {
    return _banco->auditoriaDao();
}
const LogAcessoDao& Injector::logAcesso() const {
    return _banco->logAcessoDao();
}
const BackupDao& Injector::backups() const {
    // `_criarBackupService` passes this object together with the database pointer, so both must
    // come from the same `_banco`.
    return _banco->backupDao();
}

} // namespace vallora
