#pragma once

// Keeps the devices of one lot in step while the app is open, with no action
// of the user:
// - every device broadcasts a small announcement (UDP, clear JSON carrying
//   the team tag) every 5 s; hearing a teammate starts an exchange with it, at
//   most once every 10 s per teammate;
// - an exchange is one POST "/sincronia" carrying this device's sealed data
//   package; the teammate merges it and answers with its own, which is merged
//   here;
// - the reception computer is the hub: the phones keep a WebSocket "/hub"
//   open to it. A local change on the hub tells every phone ({"tipo":"mudou"}),
//   which then exchanges with the hub; a local change on a phone makes it
//   exchange with the hub. Both 300 ms after the last change of a burst.
// Failures never reach the user: they show only through `status`.
//
// An exchange carries only what changed: this device keeps, per teammate,
// the number of its own diary up to which it sent everything and the
// teammate's number up to which it received everything (in optional headers
// that a device speaking only whole packages ignores), and sends the whole
// package only at first contact after a start, to a new teammate and after a
// failed exchange. A package whose hash is the one last merged from that
// teammate is not merged again, and the hub does not tell a phone of a
// change that phone's own exchange brought. A side that wrote nothing since
// the other's number sends an empty payload instead of a package, to a
// teammate that said it takes one (another optional header), so an idle
// round costs a request and two tiny sealed bodies.
//
// Whole packages are compressed as they are collected and kept in their
// gzip form (sealed anew for each exchange); a received body is held once
// and its package inflated and read as a stream, checked whole before the
// merge reads it again.
//
// Anyone on the network hears the team tag and can repeat it, and the token
// goes to whoever announced it, so the work a host can cause is bounded:
// announcements are throttled per source address (a failed exchange keeps
// its back-off), at most two exchanges go out at a time and share one
// package per change of the data, at most two request bodies are read at a
// time (503 beyond), and at most two hub connections come from one address.
//
// A whole package whose gzip form passes a slice's size goes, to a teammate
// that says it takes them, in slices (see pacote_em_partes.h): each is one
// request or answer within the body and inflation caps, and the package is
// read from the receiver's file, checked whole and merged only once the
// last slice is in. A teammate that speaks only whole packages answers 404
// to the slices' path and gets the package whole, as before.

#include "database/conexao.h"
#include "domain/models/instante.h"
#include "shared/backup/repositorio_backup.h"
#include "shared/http/cliente_http.h"
#include "shared/sync/automatica/pacote_em_partes.h"
#include "shared/sync/canal_sync.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QUdpSocket;
class QTimer;
class QWebSocket;
class QWebSocketServer;

namespace vallora {

class AppDatabase;
class BackupService;
class EstacionamentoDao;
class RequisicaoHttp;
class Sessao;
class ServidorHttp;

// The app's life-cycle states as the services see them.
enum class EstadoCicloApp { retomado, inativo, oculto, pausado, desanexado };

// Qt's application state in the service's terms.
EstadoCicloApp estadoCicloDe(Qt::ApplicationState estado);

// Where the app's life-cycle changes are announced. The GUI side forwards its
// application-state changes here (`notificar`); services observe it.
class CicloVidaApp : public QObject {
    Q_OBJECT
public:
    static CicloVidaApp& instancia();
    void notificar(EstadoCicloApp estado) { emit estadoMudou(estado); }

signals:
    void estadoMudou(EstadoCicloApp estado);
};

// Subscribes `aoMudar` to every committed change of the database; the calls
// arrive on `contexto`'s thread until the subscription ends.
using FonteMudancas = std::function<Inscricao(QObject* contexto, std::function<void()> aoMudar)>;
FonteMudancas mudancasDe(const AppDatabase& banco);

struct OpcoesSincronizacao {
    using ms = std::chrono::milliseconds;

    quint16 portaAnuncio = 47823;
    QHostAddress enderecoAnuncio{QHostAddress::Broadcast};
    ms periodoAnuncio{5000};
    ms debounce{300};
    // Least time between two exchanges with one teammate started by its
    // announcements.
    ms intervaloTroca{10000};
    // Both ends of the hub connection ping this often; a peer that has not
    // answered the previous ping by the next one is dropped.
    ms intervaloPing{10000};
    ms prazoConexao{5000};
    ms prazoCabecalhos{15000};
    // The whole exchange, answer body included.
    ms prazoTroca{120000};
    ms prazoAberturaHub{5000};
    // Longest silence of a client while its request body is read.
    ms prazoLeituraServidor{15000};
    // Bounds of the teammate table and of the hub's connected phones.
    qsizetype limiteParceiros = 256;
    qsizetype limiteClientes = 32;
    // Hub connections from one source address.
    qsizetype limiteClientesPorEndereco = 2;
    // Exchanges this device runs at a time; announcements that find them all
    // busy wait for a later announcement, the hub's exchanges queue.
    int limiteTrocasSaindo = 2;
    // Request bodies read (and merged) at a time; 503 beyond.
    int limiteCorposLendo = 2;
    // A teammate address whose exchanges fail waits the interval times two
    // per failure in a row, up to this factor.
    int fatorMaximoEspera = 6;
    // A 503 of a busy hub is retried this many times, after a short wait that
    // grows with each try.
    int tentativasHubOcupado = 5;
    ms esperaHubOcupado{250};
    // A package collected is kept for the exchanges that start while the
    // data stays the same, and dropped this long after its last use.
    ms retencaoPacote{10000};
    // The most one body may be, sealed, in a request or an answer.
    qint64 limiteCorpo = CanalSync::limiteCorpo;
    // A whole package whose gzip form is larger goes in slices of this size
    // (the largest body that stays within the inflation ceiling at the
    // channel's ratio); at most `limiteCorpo` less the seal.
    qint64 tamanhoFatia = CanalSync::tetoDescomprimido / CanalSync::fatorDescompressao;
    // The most the gzip form of a package in slices may be.
    qint64 limitePacoteEmFatias = qint64{1} << 30;
    // A merge that wrote at least this many records makes the next package
    // to every teammate whose number is older the whole one (written as it
    // is collected) instead of a package of those changes (built in memory):
    // after a first contact with a lot of years, its every row.
    qint64 limiteRegistrosAlteracoes = 10000;
    // Exchanges of changes (false: whole packages only, and none of the
    // optional headers, as a device that knows nothing else).
    bool usarAlteracoes = true;
    // The device clock; the system clock when empty.
    std::function<Instante()> relogio;

    // The defaults, with the announcement address taken from
    // VALLORA_SYNC_BROADCAST when it holds an IPv4 address.
    static OpcoesSincronizacao doAmbiente();
};

// The hub role: `padrao`, unless VALLORA_SYNC_HUB is "1" (hub) or "0" (phone).
bool papelHubDoAmbiente(bool padrao);

class SincronizacaoAutomatica : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString status READ status NOTIFY statusMudou)

public:
    static constexpr quint16 portaUdp = 47823;

    SincronizacaoAutomatica(const BackupService& backupService, bool ehHub,
                            const EstacionamentoDao& estacionamentoDao, FonteMudancas mudancas,
                            const Sessao& sessao,
                            OpcoesSincronizacao opcoes = OpcoesSincronizacao::doAmbiente(),
                            QObject* parent = nullptr);
    ~SincronizacaoAutomatica() override;

    // Registers the service, once, as observer of the app's life cycle.
    void iniciarCiclo();
    void didChangeAppLifecycleState(EstadoCicloApp estado);

    // Never fail: a failure to turn on leaves the service off with its status.
    QFuture<void> ligar();
    QFuture<void> desligar();
    // One exchange; fails on any problem.
    QFuture<void> sincronizarCom(QHostAddress endereco, quint16 porta);
    // Phones: links to the hub at that address, once an authenticated exchange
    // with it succeeded. Never fails.
    QFuture<void> conectarHub(QHostAddress endereco, quint16 porta);

    const QString& status() const { return _status; }

    bool ehHub() const { return _ehHub; }
    bool ligado() const { return _ligado; }
    const QString& id() const { return _id; }
    // The HTTP server's port while on, else 0.
    quint16 portaServidor() const;
    int clientesConectados() const { return static_cast<int>(_clientes.size()); }
    bool conectadoAoHub() const;
    // Phones: where the hub connection goes.
    std::optional<std::pair<QHostAddress, quint16>> enderecoHub() const { return _enderecoHub; }
    std::optional<Instante> ultimaSincronia() const { return _ultimaSincronia; }
    // Teammate addresses in the throttle table.
    qsizetype parceirosConhecidos() const { return _parceiros.size(); }
    // Teammates whose number this device holds from an exchange it started:
    // the next exchange with each of them sends only what changed since.
    qsizetype parceirosComProgresso() const { return _progresso.size(); }
    // Exchanges this device started that failed (each forgets what it knew
    // of that teammate, so the next one sends everything).
    int trocasQueFalharam() const { return _trocasQueFalharam; }
    // This device's exchanges a busy teammate turned away before reading
    // them (what it knew of that teammate stays).
    int trocasRecusadasOcupado() const { return _trocasRecusadasOcupado; }
    // Work counters: packages collected, exchanges going out now and at most
    // at once, request bodies refused with 503.
    int pacotesColetados() const { return _pacotesColetados; }
    int trocasSaindo() const { return _trocasSaindo; }
    int maximoTrocasSaindo() const { return _maximoTrocasSaindo; }
    int recusasOcupado() const { return _recusasOcupado; }
    // Packages sent whole or as changes, in requests and in answers, and
    // packages not merged because their hash was the one last merged.
    int enviosInteiros() const { return _enviosInteiros; }
    int enviosParciais() const { return _enviosParciais; }
    int respostasInteiras() const { return _respostasInteiras; }
    int respostasParciais() const { return _respostasParciais; }
    int mesclasPuladas() const { return _mesclasPuladas; }
    // Rounds in which one side had written nothing since the other's number:
    // empty payloads sent in requests, in answers, and received in answers.
    int enviosVazios() const { return _enviosVazios; }
    int respostasVazias() const { return _respostasVazias; }
    int respostasVaziasRecebidas() const { return _respostasVaziasRecebidas; }
    // Slices of whole packages sent and received (requests and answers), and
    // the transfers in slices under way here, received and handed out.
    int fatiasEnviadas() const { return _fatiasEnviadas; }
    int fatiasRecebidas() const { return _fatiasRecebidas; }
    qsizetype recebendoEmFatias() const { return _recebendo.size(); }
    qsizetype entregandoEmFatias() const { return _entregando.size(); }

    // The fixed status texts.
    static const QString textoIndisponivel;
    static const QString textoDesligada;

signals:
    void statusMudou();
    // An exchange this device started ended well / one it answered ended well.
    void trocaConcluida();
    void trocaAtendida();
    // A slice of a package in slices was received and written (not merged).
    void fatiaRecebida();

private:
    struct Parceiro {
        Instante liberadoEm;
        int falhas = 0;
    };
    struct PacoteColetado {
        qint64 versao = -1;
        QString loteId;
        quint64 numero = 0;
        // In its gzip form, sealed anew for each exchange.
        QFuture<QByteArray> pacote;
    };
    // What this device knows of one teammate it exchanges with.
    struct Progresso {
        // Own diary: everything up to `enviadoAte` of `epoca` reached it.
        QString epoca;
        quint64 enviadoAte = 0;
        // Its diary, as it vouched for it in its last answer.
        QString versaoDele;
        QString hashRecebido;
        // It takes an empty payload for "nothing since".
        bool entendeNada = false;

        friend bool operator==(const Progresso&, const Progresso&) = default;
    };
    // A package in slices received here, until its last slice.
    struct Recebendo {
        std::shared_ptr<MontagemPacote> montagem;
        QHostAddress origem;
        Instante expiraEm;
        // A slice of it is being read.
        bool ocupada = false;
    };
    // An answer in slices, until its last slice is fetched.
    struct Entregando {
        QByteArray comprimido;
        qint64 tamanhoFatia = 0;
        int quantas = 0;
        QHostAddress destino;
        Instante expiraEm;
    };
    struct HandshakePendente {
        QHostAddress origem;
        Instante expiraEm;
    };

    Instante _agora() const;
    QCoro::Task<void> _ligar();
    void _desligarAgora();
    void _anunciar();
    void _lerDatagramas();
    void _tratarAnuncio(const QByteArray& datagrama, const QHostAddress& origem);
    // `esperarVaga`: wait for one of the outbound slots (else take a free
    // one, the caller having checked there is one).
    QCoro::Task<void> _trocar(QHostAddress endereco, quint16 porta, bool esperarVaga = true);
    // An exchange with a hub, waiting for its turn when it answers 503.
    QCoro::Task<void> _trocarComOHub(QHostAddress endereco, quint16 porta);
    QCoro::Task<void> _ocuparVagaTroca();
    void _liberarVagaTroca();
    // The lot's whole package, in its gzip form.
    QCoro::Task<QByteArray> _pacoteAtual(QString loteId, VersaoDados versao);
    // The lot's changes after `desde` of the current diary, else the whole
    // package, in its gzip form; `parcial` tells which. An empty payload
    // (`nada`) when nothing was written after `desde` and `aceitaNada`.
    QCoro::Task<QByteArray> _pacotePara(QString loteId, VersaoDados versao,
                                        std::optional<quint64> desde, bool aceitaNada,
                                        bool* parcial, bool* nada);
    QByteArray _provaVersao(const QByteArray& versao, QByteArrayView nonce) const;
    // Merges an opened body's package unless the hash it declares is
    // `*ultimoHash` (updated).
    QCoro::Task<void> _mesclarSeNovo(LeitorPacote ler, std::optional<QString> hashDeclarado,
                                     QString autorId, QString loteId, QString* ultimoHash);
    // A request posted again while the teammate answers 503, a few times.
    QCoro::Task<RespostaHttp> _postarComEspera(QUrl url, QByteArray corpo,
                                               QList<std::pair<QByteArray, QByteArray>> cabecalhos,
                                               OpcoesClienteHttp opcoes);
    // Posts `comprimido` in slices, the last one carrying `cabecalhos`:
    // the last slice's answer, or nothing when the teammate does not take
    // slices.
    QCoro::Task<std::optional<RespostaHttp>>
    _enviarEmFatias(QUrl base, QByteArray comprimido,
                    QList<std::pair<QByteArray, QByteArray>> cabecalhos, OpcoesClienteHttp opcoes);
    // Receives an answer in slices whose first slice is `resposta`: the
    // package, checked slice by slice, in its file.
    QCoro::Task<std::shared_ptr<MontagemPacote>>
    _receberFatias(QUrl base, const RespostaHttp& resposta, OpcoesClienteHttp opcoes);
    QCoro::Task<void> _entregarFatia(RequisicaoHttp requisicao);
    void _soltarTransferenciasVencidas();
    void _parceiroFalhou(const QString& chave, const Instante& inicio);
    qsizetype _clientesDe(const QHostAddress& origem);
    void _tratarRequisicao(const RequisicaoHttp& requisicao);
    QCoro::Task<void> _responderTroca(RequisicaoHttp requisicao);
    void _aceitarCelular(const RequisicaoHttp& requisicao);
    void _novosClientes();
    void _removerCliente(QWebSocket* socket);
    QCoro::Task<void> _conectarHub(QHostAddress endereco, quint16 porta);
    void _abrirHub(QHostAddress endereco, quint16 porta);
    void _trocarComHub();
    QCoro::Task<void> _cicloTrocaHub();
    void _aoMudar();
    void _aoDebounce();
    QCoro::Task<void> _avisarCelulares();
    void _atualizarStatus();
    void _definirStatus(const QString& texto);
    void _vigiarPing(QWebSocket* socket);

    const BackupService& _backupService;
    const Sessao& _sessao;
    const EstacionamentoDao& _estacionamentoDao;
    const bool _ehHub;
    FonteMudancas _mudancas;
    OpcoesSincronizacao _opcoes;
    const QString _id;

    QString _status;
    std::optional<Instante> _ultimaSincronia;
    bool _ligado = false;
    bool _observando = false;
    // Counts the turnings on and off, so that a `ligar` that waited finds out
    // whether it was overtaken.
    quint64 _geracao = 0;
    ServidorHttp* _servidor = nullptr;
    QWebSocketServer* _servidorWs = nullptr;
    QUdpSocket* _udp = nullptr;
    QTimer* _timerAnuncio = nullptr;
    std::optional<CanalSync> _canal;
    std::optional<QString> _token;
    std::optional<QString> _etiqueta;
    QHash<QString, Parceiro> _parceiros;
    int _trocasSaindo = 0;
    int _maximoTrocasSaindo = 0;
    QList<std::shared_ptr<QPromise<void>>> _filaTrocas;
    int _corposLendo = 0;
    int _recusasOcupado = 0;
    std::optional<PacoteColetado> _pacote;
    quint64 _numeroPacote = 0;
    int _pacotesColetados = 0;
    QTimer* _soltarPacote = nullptr;
    QList<HandshakePendente> _handshakes;
    QByteArray _chaveVersao;
    // By "address:port" of the teammate's server.
    QHash<QString, Progresso> _progresso;
    // By the requester's id (or address): the hash last merged from it, and
    // (hub) the own diary number its last answer carried.
    QHash<QString, QString> _hashDeQuemPede;
    QHash<QString, quint64> _entregueA;
    int _enviosInteiros = 0;
    int _trocasQueFalharam = 0;
    int _trocasRecusadasOcupado = 0;
    int _enviosParciais = 0;
    int _respostasInteiras = 0;
    int _respostasParciais = 0;
    int _mesclasPuladas = 0;
    int _enviosVazios = 0;
    int _respostasVazias = 0;
    int _respostasVaziasRecebidas = 0;
    int _fatiasEnviadas = 0;
    int _fatiasRecebidas = 0;
    int _fatiasSelando = 0;
    // The diary's number after the last merge that wrote many records.
    std::optional<VersaoDados> _inteiroAte;
    // By transfer name.
    QHash<QByteArray, Recebendo> _recebendo;
    QHash<QByteArray, Entregando> _entregando;
    Inscricao _escutaMudancas;
    QTimer* _debounce = nullptr;
    QList<QPointer<QWebSocket>> _clientes;
    QPointer<QWebSocket> _hub;
    std::optional<std::pair<QHostAddress, quint16>> _enderecoHub;
    bool _conectando = false;
    bool _trocando = false;
    bool _repetir = false;
    RegistroNonces _nonces;
};

} // namespace vallora
