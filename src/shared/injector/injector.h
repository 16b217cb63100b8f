#pragma once

// The app's one service registry. It owns the database object and every
// service for the life of the process: each service is created by its recipe
// the first time somebody reads its entry, and every later read returns the
// same object. It also hands out the database's own data access objects.
// Screens never build services themselves; the route table takes what a view
// model needs from here.
//
// Everything here runs on the UI event loop; the database works on its own
// worker behind the connection, and no service of the registry is shared with
// a background worker.

#include "database/app_database.h"
#include "routes/routes.h"
#include "shared/injector/entrada_servico.h"
#include "shared/sync/automatica/sincronizacao_automatica.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace vallora {

class AgendadorQt;
class Agendador;
class AlertaPermanencia;
class ArquivoBackupGatewayPlugin;
class BackupService;
class ConviteEquipeService;
class DiagnosticoRedeComputador;
class DialogoArquivos;
class EquipeService;
class LembretesService;
class MyPreferences;
class NavegadorComAnuncios;
class NotificadorLocal;
class OcrLeitorPlaca;
class PathCharterRouter;
class PreferenciaAnimacao;
class PreferenciasLembretes;
class RepositorioBackup;
class ScaffoldAppMessenger;
class SemAnuncios;
class Sessao;
class SessaoRotas;
class SincronizacaoService;

class Injector {
public:
    struct Opcoes {
        // The database connection; none: "db.sqlite" in the app-data folder,
        // opened by the first query.
        std::shared_ptr<Conexao> conexao;
        // The device preferences; none: the process's own store.
        MyPreferences* preferencias = nullptr;
        // The reminders' timers; none: Qt's timers on this thread.
        std::shared_ptr<Agendador> agendador;
        // This device's role in the automatic synchronisation (the hub
        // unless the environment says otherwise) and its settings.
        bool ehHub = papelHubDoAmbiente(true);
        OpcoesSincronizacao opcoesSincronizacao = OpcoesSincronizacao::doAmbiente();
    };

    // The registry of the process: the database over the lazily opened
    // connection and every entry empty. Made on the first call and never
    // released; later calls return the same registry.
    static Injector& inicializar();
    // The start-up of the process's services around the root view, in this
    // order: `inicializar`, the reminders started, the automatic
    // synchronisation's life-cycle watch, `mostrarRaiz` (the root view, when
    // given), then the advertising service (not awaited).
    static Injector& iniciar(const std::function<void(Injector&)>& mostrarRaiz = {});

    // A registry of its own (tests, tools).
    explicit Injector(Opcoes opcoes);
    ~Injector();
    Injector(const Injector&) = delete;
    Injector& operator=(const Injector&) = delete;

    // The start-up steps after `inicializar`, on this registry.
    void iniciarServicos(const std::function<void(Injector&)>& mostrarRaiz = {});

    // ---- service entries, in declaration order ------------------------------
    ScaffoldAppMessenger& messenger() { return _messenger.ler(); }
    Sessao& sessao() { return _sessao.ler(); }
    // The route table over the screens of `telas()` as they stand at the
    // first read.
    PathCharterRouter& router() { return _router.ler(); }
    NavegadorComAnuncios& navigator() { return _navigator.ler(); }
    SemAnuncios& anuncios() { return _anuncios.ler(); }
    AlertaPermanencia& alertaPermanencia() { return _alertaPermanencia.ler(); }
    PreferenciasLembretes& preferenciasLembretes() { return _preferenciasLembretes.ler(); }
    LembretesService& lembretes() { return _lembretes.ler(); }
    // Given by the app (`definirAnimacaoMascote`).
    PreferenciaAnimacao& animacaoMascote() { return _animacaoMascote.ler(); }
    OcrLeitorPlaca& leitorPlaca() { return _leitorPlaca.ler(); }
    // Over the app's file dialogs (`definirDialogosArquivos`).
    ArquivoBackupGatewayPlugin& arquivosBackup() { return _arquivosBackup.ler(); }
    EquipeService& equipeService() { return _equipeService.ler(); }
    BackupService& backupService() { return _backupService.ler(); }
    SincronizacaoAutomatica& sincronizacaoAutomatica() { return _sincronizacaoAutomatica.ler(); }
    DiagnosticoRedeComputador& diagnosticoRede() { return _diagnosticoRede.ler(); }
    ConviteEquipeService& convitesEquipe() { return _convitesEquipe.ler(); }
    SincronizacaoService& sincronizacao() { return _sincronizacao.ler(); }

    // ---- what the app layer hands in -----------------------------------------
    // The screens of the route table, each under its route's path. The
    // screens register here before the router is first read.
    TelasRotas& telas() { return _telas; }
    // The recipes of the entries whose objects live in the app library; each
    // only before its entry's first read.
    void definirAnimacaoMascote(std::function<std::shared_ptr<PreferenciaAnimacao>(Injector&)> r);
    void definirDialogosArquivos(std::function<std::shared_ptr<DialogoArquivos>(Injector&)> r);

    // ---- the database and its data access objects ---------------------------
    const AppDatabase& banco() const { return *_banco; }
    const EstacionamentoDao& estacionamentos() const;
    const UsuarioDao& usuarios() const;
    const VagaDao& vagas() const;
    const MovimentacaoDao& movimentacoes() const;
    const TabelaPrecoDao& tabelasPreco() const;
    const MensalistaDao& mensalistas() const;
    const TurnoDao& turnos() const;
    const ContagemDao& contagens() const;
    const ReservaDao& reservas() const;
    const AuditoriaDao& auditoria() const;
    const LogAcessoDao& logAcesso() const;
    const BackupDao& backups() const;

    // The entries created so far, in the order their objects came to exist
    // (an entry read by another's recipe comes before it).
    const QStringList& criados() const { return _criados; }
    MyPreferences& preferencias() const { return *_preferencias; }

private:
    template <typename T> using Entrada = EntradaServico<T>;

    void _criado(const QString& nome) { _criados.append(nome); }
    template <typename T>
    Entrada<T> _entrada(const char* nome, std::shared_ptr<T> (Injector::*receita)()) {
        return Entrada<T>(
            QString::fromLatin1(nome), [this](const QString& n) { _criado(n); },
            [this, receita] { return (this->*receita)(); });
    }

    std::shared_ptr<ScaffoldAppMessenger> _criarMessenger();
    std::shared_ptr<Sessao> _criarSessao();
    std::shared_ptr<PathCharterRouter> _criarRouter();
    std::shared_ptr<NavegadorComAnuncios> _criarNavigator();
    std::shared_ptr<SemAnuncios> _criarAnuncios();
    std::shared_ptr<AlertaPermanencia> _criarAlertaPermanencia();
    std::shared_ptr<PreferenciasLembretes> _criarPreferenciasLembretes();
    std::shared_ptr<LembretesService> _criarLembretes();
    std::shared_ptr<OcrLeitorPlaca> _criarLeitorPlaca();
    std::shared_ptr<ArquivoBackupGatewayPlugin> _criarArquivosBackup();
    std::shared_ptr<EquipeService> _criarEquipeService();
    std::shared_ptr<BackupService> _criarBackupService();
    std::shared_ptr<SincronizacaoAutomatica> _criarSincronizacaoAutomatica();
    std::shared_ptr<DiagnosticoRedeComputador> _criarDiagnosticoRede();
    std::shared_ptr<ConviteEquipeService> _criarConvitesEquipe();
    std::shared_ptr<SincronizacaoService> _criarSincronizacao();

    // Declared before the entries, so that every service goes before what
    // it was built over.
    Opcoes _opcoes;
    MyPreferences* _preferencias;
    std::unique_ptr<AppDatabase> _banco;
    QStringList _criados;
    TelasRotas _telas;
    std::shared_ptr<Agendador> _agendador;
    std::unique_ptr<NotificadorLocal> _notificador;
    std::unique_ptr<RepositorioBackup> _repositorioBackup;
    std::unique_ptr<SessaoRotas> _sessaoRotas;
    // The app's file dialogs, under the backup file gateway.
    Entrada<DialogoArquivos> _dialogosArquivos;

    Entrada<ScaffoldAppMessenger> _messenger;
    Entrada<Sessao> _sessao;
    Entrada<PathCharterRouter> _router;
    Entrada<NavegadorComAnuncios> _navigator;
    Entrada<SemAnuncios> _anuncios;
    Entrada<AlertaPermanencia> _alertaPermanencia;
    Entrada<PreferenciasLembretes> _preferenciasLembretes;
    Entrada<LembretesService> _lembretes;
    Entrada<PreferenciaAnimacao> _animacaoMascote;
    Entrada<OcrLeitorPlaca> _leitorPlaca;
    Entrada<ArquivoBackupGatewayPlugin> _arquivosBackup;
    Entrada<EquipeService> _equipeService;
    Entrada<BackupService> _backupService;
    Entrada<SincronizacaoAutomatica> _sincronizacaoAutomatica;
    Entrada<DiagnosticoRedeComputador> _diagnosticoRede;
    Entrada<ConviteEquipeService> _convitesEquipe;
    Entrada<SincronizacaoService> _sincronizacao;
};

} // namespace vallora
