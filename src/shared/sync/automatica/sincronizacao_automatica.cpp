/*
 * Keeps the devices of a team in step over the local network. Devices announce themselves by UDP,
 * and an announcement with the team's tag leads to an HTTP exchange in which each side sends its
 * sealed package and merges the other's. Phones also hold a WebSocket to the hub, whose notices
 * make them exchange again after a change. The work runs in coroutines that suspend around
 * database, crypto and network steps, so code that resumes has to check that the service still
 * exists before touching it, and compares `_geracao` where state must belong to the same run.
 */
#include "shared/sync/automatica/sincronizacao_automatica.h"

#include "database/app_database.h"
#include "database/daos/estacionamento_dao.h"
#include "database/utils/db_utils.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/backup/backup_service.h"
#include "shared/async/futuro_de_corrotina.h"
#include "shared/backup/pacote_dados.h"
#include "shared/cripto/cripto.h"
#include "shared/http/cliente_http.h"
#include "shared/http/servidor_http.h"
#include "shared/session/sessao.h"
#include "shared/sync/automatica/anuncio.h"
#include "shared/sync/automatica/pacote_comprimido.h"
#include "shared/sync/automatica/pacote_em_partes.h"
#include "shared/sync/gzip.h"

#include <QNetworkDatagram>
#include <QNetworkRequest>
#include <QPromise>
#include <QRandomGenerator>
#include <QTimer>
#include <QUdpSocket>
#include <QUrl>
#include <QWebSocket>
#include <QWebSocketServer>
#include <QtConcurrent/QtConcurrentRun>
#include <nlohmann/json.hpp>
#include <qcoro/qcorofuture.h>
#include <stdexcept>

#ifdef Q_OS_WIN
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netinet/in.h>
#include <sys/socket.h>
#endif

// (Every awaited future or task below is held in a named local first: g++ 12
// destroys temporaries of a co_await expression twice.)

namespace vallora {

namespace {

using json = nlohmann::ordered_json;

// Carries the identifier derived from the team's secret; the served paths compare it before they
// read a body or hand out data.
const QByteArray cabecalhoToken = QByteArrayLiteral("x-sync-auto");
const QByteArray tipoOcteto = QByteArrayLiteral("application/octet-stream");
// Optional headers of the exchanges of changes; a device that knows only
// whole packages neither sends nor reads them.
const QByteArray cabecalhoId = QByteArrayLiteral("x-sync-id");
// How far the sender already holds the receiver's data, as a number of the receiver's diary.
const QByteArray cabecalhoDesde = QByteArrayLiteral("x-sync-desde");
// The answering device's own diary number; the proof header after it ties that number to the body
// it travels with.
const QByteArray cabecalhoVersao = QByteArrayLiteral("x-sync-versao");
const QByteArray cabecalhoProva = QByteArrayLiteral("x-sync-prova");
// Sent by a device that takes an empty payload for "nothing since the number
// you hold": in a request, for its answer; in an answer, for the next
// requests. A round in which neither side wrote anything then carries no
// package at all.
const QByteArray cabecalhoNada = QByteArrayLiteral("x-sync-nada");
// Property of a client socket that holds the id the phone gave, by which _avisarCelulares() looks
// up what that phone already has.
const char* const propriedadeId = "valloraId";

QByteArray textoVersao(const VersaoDados& v) {
    // Epoch "ab" with sequence 42 gives "ab:42"; desdeDe() splits such a text at its last colon.
    return v.epoca.toLatin1() + ':' + QByteArray::number(v.sequencia);
}

// "<epoca>:<number>" of this diary, when it is one.
std::optional<quint64> desdeDe(const QByteArray& texto, const VersaoDados& atual) {
    const auto i = texto.lastIndexOf(':');
    // Numbers of another epoch cannot be compared with this diary's. `i <= 0` refuses a text
    // without a colon or with nothing before it.
    if (i <= 0 || atual.epoca.isEmpty() || texto.left(i) != atual.epoca.toLatin1())
        return std::nullopt;
    bool ok = false;
    const quint64 n = texto.mid(i + 1).toULongLong(&ok);
    // A number ahead of the diary cannot have come from it: with `sequencia` at 40, 40 is accepted
    // and 41 refused, and the teammate then gets everything.
    if (!ok || n > atual.sequencia)
        return std::nullopt;
    return n;
}
const QString avisoMudou = QStringLiteral("{\"tipo\":\"mudou\"}");
// Set when a ping goes out and cleared by the pong; still set at the next tick, it means a silent
// peer.
const char* const propriedadeAguardaPong = "valloraAguardaPong";

QString horaMinuto(const Instante& momento) {
    return momento.emFusoLocal().toString(QStringLiteral("HH:mm"));
}

// Waits until `socket` is open (true), or closes, is destroyed or takes
// longer than `prazo` (false).
QFuture<bool> esperarAbertura(QWebSocket* socket, std::chrono::milliseconds prazo) {
    // Shared by the callbacks below, so the promise lives until the last of them is gone, even if
    // the socket goes first.
    auto promessa = std::make_shared<QPromise<bool>>();
    promessa->start();
    // More than one of the signals can come, such as connected and later disconnected. The first
    // one settles the promise, and the flag makes the rest do nothing.
    auto concluir = [promessa, feito = std::make_shared<bool>(false)](bool aberto) {
        if (*feito)
            return;
        *feito = true;
        promessa->addResult(aberto);
        promessa->finish();
    };
    QObject::connect(socket, &QWebSocket::connected, socket, [concluir] { concluir(true); });
    QObject::connect(socket, &QWebSocket::disconnected, socket, [concluir] { concluir(false); });
    // Covers a socket deleted during the wait; without it the promise would stay unfinished and
    // the waiting coroutine suspended.
    QObject::connect(socket, &QObject::destroyed, [concluir] { concluir(false); });
    QTimer::singleShot(prazo, socket, [concluir] { concluir(false); });
    return promessa->future();
}

bool ehAvisoMudou(const QString& mensagem) {
    // Parsed without exceptions, so a text that is not JSON is ignored like any other message that
    // is not this notice.
    const json j = json::parse(mensagem.toStdString(), nullptr, false);
    if (!j.is_object())
        return false;
    const auto tipo = j.find("tipo");
    return tipo != j.end() && tipo->is_string() && tipo->get<std::string>() == "mudou";
}

// A teammate that answers 503 is busy: a hub's phone tries again shortly.
class TrocaOcupada : public RegraNegocioException {
public:
    using RegraNegocioException::RegraNegocioException;
};

// The IPv4 form of an address that may come as IPv4-mapped IPv6.
QHostAddress ipv4De(const QHostAddress& endereco) {
    // A mapped address and its plain form must compare equal, as addresses serve as keys and for
    // the limits per host. An address with no IPv4 form is returned unchanged.
    bool ok = false;
    const quint32 v4 = endereco.toIPv4Address(&ok);
    return ok ? QHostAddress(v4) : endereco;
}

// Waits `prazo` on the event loop; ends early when `contexto` goes.
QFuture<void> esperarPor(QObject* contexto, std::chrono::milliseconds prazo) {
    auto promessa = std::make_shared<QPromise<void>>();
    promessa->start();
    auto* timer = new QTimer(contexto);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, timer, &QObject::deleteLater);
    // The promise is finished by the timer's destruction, not by its timeout. The timeout deletes
    // the timer, and so does the end of its parent `contexto`, so both wake the waiter, who must
    // then check whether the object is still there.
    QObject::connect(timer, &QObject::destroyed, [promessa] { promessa->finish(); });
    timer->start(prazo);
    return promessa->future();
}

// Unicast datagrams must not leave the local network segment.
bool definirTtlUm(QUdpSocket& udp) {
    // The descriptor exists only once the socket is bound, so this has to be called after bind().
    const auto descritor = udp.socketDescriptor();
    if (descritor == -1)
        return false;
    int ttl = 1;
#ifdef Q_OS_WIN
    return setsockopt(static_cast<SOCKET>(descritor), IPPROTO_IP, IP_TTL,
                      reinterpret_cast<const char*>(&ttl), sizeof ttl) == 0;
#else
    return setsockopt(static_cast<int>(descritor), IPPROTO_IP, IP_TTL, &ttl, sizeof ttl) == 0;
#endif
}

} // namespace

EstadoCicloApp estadoCicloDe(Qt::ApplicationState estado) {
    // `desanexado` has no Qt state here, so this mapping does not produce it. Only the suspended
    // state becomes `pausado`, at which a phone turns the service off; hidden and inactive leave
    // it as it is.
    switch (estado) {
    case Qt::ApplicationActive:
        return EstadoCicloApp::retomado;
    case Qt::ApplicationInactive:
        return EstadoCicloApp::inativo;
    case Qt::ApplicationHidden:
        return EstadoCicloApp::oculto;
    case Qt::ApplicationSuspended:
        return EstadoCicloApp::pausado;
    }
    return EstadoCicloApp::inativo;
}

CicloVidaApp& CicloVidaApp::instancia() {
    static CicloVidaApp ciclo;
    return ciclo;
}

FonteMudancas mudancasDe(const AppDatabase& banco) {
    // A plain pointer is kept, so the database must outlive the returned source. The set of
    // changed tables is dropped further down, as the receiver only needs to know that something
    // changed.
    const AppDatabase* b = &banco;
    return [b](QObject* contexto, std::function<void()> aoMudar) {
        return b->conexao().observarTabelas(
            contexto, {}, [aoMudar = std::move(aoMudar)](const QSet<QString>&) { aoMudar(); });
    };
}

OpcoesSincronizacao OpcoesSincronizacao::doAmbiente() {
    OpcoesSincronizacao o;
    const QString valor = qEnvironmentVariable("VALLORA_SYNC_BROADCAST").trimmed();
    QHostAddress endereco;
    // A value that is empty, does not parse or is not IPv4 leaves the default address. The socket
    // that sends the announcements is bound for IPv4 only.
    if (!valor.isEmpty() && endereco.setAddress(valor) &&
        endereco.protocol() == QAbstractSocket::IPv4Protocol)
        o.enderecoAnuncio = endereco;
    return o;
}

bool papelHubDoAmbiente(bool padrao) {
    const QString valor = qEnvironmentVariable("VALLORA_SYNC_HUB").trimmed();
    // Only the exact texts 1 and 0 decide; an unset variable or another text leaves `padrao`.
    if (valor == u"1")
        return true;
    if (valor == u"0")
        return false;
    return padrao;
}

const QString SincronizacaoAutomatica::textoIndisponivel =
    QStringLiteral("Sincronização indisponível neste aparelho.");
const QString SincronizacaoAutomatica::textoDesligada = QStringLiteral("Sincronização desligada.");

// Opens nothing: the sockets and timers are made in _ligar(). `_id` is what lets the device drop
// its own broadcasts.
SincronizacaoAutomatica::SincronizacaoAutomatica(const BackupService& backupService, bool ehHub,
                                                 const EstacionamentoDao& estacionamentoDao,
                                                 FonteMudancas mudancas, const Sessao& sessao,
                                                 OpcoesSincronizacao opcoes, QObject* parent)
    : QObject(parent)
    , _backupService(backupService)
    , _sessao(sessao)
    , _estacionamentoDao(estacionamentoDao)
    , _ehHub(ehHub)
    , _mudancas(std::move(mudancas))
    , _opcoes(std::move(opcoes))
    , _id(novoId()) {}

SincronizacaoAutomatica::~SincronizacaoAutomatica() {
    // Blocked first, because turning off clears the status and would otherwise emit a signal from
    // an object being destroyed.
    blockSignals(true);
    _desligarAgora();
    // Exchanges waiting for a slot wake up, find the service gone and end.
    for (const auto& p : std::exchange(_filaTrocas, {}))
        p->finish();
}

Instante SincronizacaoAutomatica::_agora() const {
    return _opcoes.relogio ? _opcoes.relogio() : Instante::agoraSistema();
}

quint16 SincronizacaoAutomatica::portaServidor() const {
    // Zero while the service is off; the real port is chosen by the system each time it turns on.
    return _servidor ? _servidor->porta() : 0;
}

bool SincronizacaoAutomatica::conectadoAoHub() const {
    return _hub && _hub->state() == QAbstractSocket::ConnectedState;
}

// ---- life cycle -------------------------------------------------------------

void SincronizacaoAutomatica::iniciarCiclo() {
    // A second connection would run the handler twice for each state change.
    if (_observando)
        return;
    _observando = true;
    connect(&CicloVidaApp::instancia(), &CicloVidaApp::estadoMudou, this,
            &SincronizacaoAutomatica::didChangeAppLifecycleState);
}

void SincronizacaoAutomatica::didChangeAppLifecycleState(EstadoCicloApp estado) {
    switch (estado) {
    case EstadoCicloApp::retomado:
        // Does nothing when the service is already on, so repeated activations cost little.
        ligar();
        break;
    case EstadoCicloApp::desanexado:
        desligar();
        break;
    case EstadoCicloApp::pausado:
        // A hub goes on serving while paused. A phone closes everything and starts afresh at
        // `retomado`.
        if (!_ehHub)
            desligar();
        break;
    case EstadoCicloApp::inativo:
    case EstadoCicloApp::oculto:
        break;
    }
}

// ---- turning on and off -----------------------------------------------------

QFuture<void> SincronizacaoAutomatica::ligar() {
    return futuroDeCorrotina<void>([this]() { return _ligar(); });
}

QCoro::Task<void> SincronizacaoAutomatica::_ligar() {
    // Without a user and a lot in session this ends with no error, and a later call may try again.
    if (_ligado || !_sessao.usuario() || !_sessao.estacionamento())
        co_return;
    // Set before the first suspension, so that a second call during it returns at once instead of
    // opening everything twice.
    _ligado = true;
    // Each turning on or off takes a new number. Say this run gets 5, a turning off during an
    // await makes it 6 and a new start 7: when the first run resumes, `_ligado` is true again, but
    // 7 is not 5, so it stops.
    const quint64 geracao = ++_geracao;
    QPointer<SincronizacaoAutomatica> self(this);
    const auto ultrapassado = [&] {
        return !self || !_ligado || _geracao != geracao;
    };
    bool falhou = false;
    try {
        QFuture<QByteArray> fSegredo =
            _estacionamentoDao.garantirSegredoSync(_sessao.estacionamento()->id);
        const QByteArray segredo = co_await fSegredo;
        if (ultrapassado())
            co_return;
        CanalSync canal(segredo);
        QFuture<QString> fToken = canal.idAutenticacao();
        const QString token = co_await fToken;
        if (ultrapassado())
            co_return;
        // No suspension follows from here on. Up to this point only `_ligado` and the number were
        // changed, so a start that was overtaken leaves no channel, socket or timer behind.
        _canal = canal;
        _token = token;
        _etiqueta = CanalSync::etiquetaEquipe(segredo);
        // A separate info text gives the proofs made by _provaVersao() a key of their own, derived
        // from the same secret.
        _chaveVersao = cripto::hkdfSha256(
            segredo, {}, QByteArray(constantesCanal::prefixoInfo) + "versao", 32);

        OpcoesServidorHttp opcoesServidor;
        opcoesServidor.limiteCorpo = _opcoes.limiteCorpo;
        opcoesServidor.prazoLeitura = _opcoes.prazoLeituraServidor;
        _servidor = new ServidorHttp([this](const RequisicaoHttp& r) { _tratarRequisicao(r); },
                                     opcoesServidor, this);
        // Port 0 lets the system choose a free one. The announcement carries the chosen number, so
        // no fixed port has to be agreed on.
        if (!_servidor->ouvir(QHostAddress::AnyIPv4, 0))
            throw std::runtime_error("http server");
        // Not told to listen on a port: _aceitarCelular() hands it connections that arrived at the
        // HTTP server, so one port serves both.
        _servidorWs =
            new QWebSocketServer(QStringLiteral("vallora"), QWebSocketServer::NonSecureMode, this);
        connect(_servidorWs, &QWebSocketServer::newConnection, this,
                &SincronizacaoAutomatica::_novosClientes);

        _udp = new QUdpSocket(this);
        // Address reuse (SO_REUSEADDR) lets several programs hear the port;
        // port reuse stays off.
        if (!_udp->bind(QHostAddress::AnyIPv4, _opcoes.portaAnuncio,
                        QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
            throw std::runtime_error("udp bind");
        // Comes after the bind, which creates the descriptor. If the limit cannot be set, the
        // whole service is given up rather than left to send farther than meant.
        if (!definirTtlUm(*_udp))
            throw std::runtime_error("udp ttl");
        connect(_udp, &QUdpSocket::readyRead, this, &SincronizacaoAutomatica::_lerDatagramas);

        _timerAnuncio = new QTimer(this);
        _timerAnuncio->setInterval(_opcoes.periodoAnuncio);
        connect(_timerAnuncio, &QTimer::timeout, this, &SincronizacaoAutomatica::_anunciar);
        _timerAnuncio->start();
        // The first announcement goes out now instead of one period later. The HTTP server is
        // already listening, so the port it carries is in use.
        _anunciar();

        // Single shot and started anew by each change, so a burst of writes leads to one reaction
        // after the last of them.
        _debounce = new QTimer(this);
        _debounce->setSingleShot(true);
        _debounce->setInterval(_opcoes.debounce);
        connect(_debounce, &QTimer::timeout, this, &SincronizacaoAutomatica::_aoDebounce);
        if (_mudancas)
            _escutaMudancas = _mudancas(this, [this] { _aoMudar(); });

        _atualizarStatus();
    } catch (...) {
        // The handler only takes note; the cleaning up waits until the object and the run have
        // been checked.
        falhou = true;
    }
    // Turning off sets an empty status, so the text that tells of the failure must come after it.
    // `_ligado` is false again by then, which lets a later call retry.
    if (falhou && self && _geracao == geracao) {
        _desligarAgora();
        _definirStatus(textoIndisponivel);
    }
}

QFuture<void> SincronizacaoAutomatica::desligar() {
    // The closing is done before this returns; the future is already finished and only gives the
    // caller something to await.
    _desligarAgora();
    QPromise<void> pronto;
    pronto.start();
    pronto.finish();
    return pronto.future();
}

void SincronizacaoAutomatica::_desligarAgora() {
    if (!_ligado)
        return;
    _ligado = false;
    // Work still suspended will find another number when it resumes, and leaves the state of a
    // later run alone.
    ++_geracao;
    delete _timerAnuncio;
    _timerAnuncio = nullptr;
    _escutaMudancas.cancelar();
    delete _debounce;
    _debounce = nullptr;
    // Taken out of the member first, and each socket is disconnected before abort(). Otherwise its
    // disconnected signal would call _removerCliente() and change the status in the middle of the
    // closing.
    const auto clientes = std::exchange(_clientes, {});
    for (const QPointer<QWebSocket>& c : clientes) {
        if (c) {
            c->disconnect(this);
            c->abort();
            c->deleteLater();
        }
    }
    QPointer<QWebSocket> hub = std::exchange(_hub, nullptr);
    _enderecoHub.reset();
    if (hub) {
        hub->disconnect(this);
        hub->abort();
        hub->deleteLater();
    }
    if (_udp) {
        _udp->close();
        _udp->deleteLater();
        _udp = nullptr;
    }
    if (_servidor) {
        // The pointers are set to null right after the closing, which is what _anunciar(),
        // _lerDatagramas() and _novosClientes() test before they go on.
        _servidor->fechar(true);
        _servidor->deleteLater();
        _servidor = nullptr;
    }
    if (_servidorWs) {
        _servidorWs->close();
        _servidorWs->deleteLater();
        _servidorWs = nullptr;
    }
    _parceiros.clear();
    _handshakes.clear();
    // Without these numbers and hashes, the first exchange of the next run with a teammate sends
    // the whole package and asks for the whole one.
    _progresso.clear();
    _hashDeQuemPede.clear();
    _entregueA.clear();
    // A package in slices not yet whole is dropped with its file.
    _recebendo.clear();
    _entregando.clear();
    _inteiroAte.reset();
    _pacote.reset();
    delete _soltarPacote;
    _soltarPacote = nullptr;
    // Queued exchanges wake up and end, as the service is off.
    for (const auto& p : std::exchange(_filaTrocas, {})) {
        // Each waiter gives a slot back when it ends, though none was freed for it. With 2 running
        // and 3 waiting the count rises to 5, and falls to 0 as all five end.
        ++_trocasSaindo; // handed over, released by the exchange that wakes
        p->finish();
    }
    _definirStatus(QString());
}

// ---- announcements ----------------------------------------------------------

void SincronizacaoAutomatica::_anunciar() {
    if (!_udp || !_servidor || !_etiqueta)
        return;
    // A failed send is retried by the next period.
    _udp->writeDatagram(montarAnuncio(*_etiqueta, _servidor->porta(), _id, _ehHub),
                        _opcoes.enderecoAnuncio, _opcoes.portaAnuncio);
}

void SincronizacaoAutomatica::_lerDatagramas() {
    // `_udp` is tested in each turn, as turning the service off sets it to null.
    while (_udp && _udp->hasPendingDatagrams()) {
        const QNetworkDatagram datagrama = _udp->receiveDatagram(65536);
        try {
            _tratarAnuncio(datagrama.data(), datagrama.senderAddress());
        } catch (...) {
            // A datagram that cannot be handled is dropped.
        }
    }
}

void SincronizacaoAutomatica::_tratarAnuncio(const QByteArray& datagrama,
                                             const QHostAddress& origem) {
    if (!_ligado || !_etiqueta)
        return;
    const std::optional<Anuncio> anuncio = lerAnuncio(datagrama, *_etiqueta, _id);
    if (!anuncio)
        return;
    const quint16 porta = anuncio->porta;
    const QHostAddress endereco = ipv4De(origem);

    // A phone that links to a hub exchanges with it on the way (the link is
    // made only after an exchange that proves the hub holds the secret).
    const bool ligandoAoHub = anuncio->hub && !_ehHub && !_conectando &&
                              !(conectadoAoHub() && _enderecoHub &&
                                _enderecoHub->first == endereco && _enderecoHub->second == porta);
    // `ligandoAoHub` is worked out before this call, because the call may itself set
    // `_conectando`. A hub's announcement reaches this line even while its address is still
    // waiting in `_parceiros`.
    if (anuncio->hub)
        conectarHub(endereco, porta);

    // Throttled per source address: one host repeating the tag from many
    // ports is still one teammate.
    const QString chave = endereco.toString();
    const Instante agora = _agora();
    const auto antes = _parceiros.constFind(chave);
    if (antes != _parceiros.constEnd() && agora < antes->liberadoEm)
        return;
    // Both slots busy: a later announcement tries again.
    if (_trocasSaindo >= _opcoes.limiteTrocasSaindo)
        return;
    if (antes == _parceiros.constEnd() && _parceiros.size() >= _opcoes.limiteParceiros) {
        // The table is full: forget the teammates whose wait has passed; when
        // none has, this one waits for a later announcement.
        for (auto it = _parceiros.begin(); it != _parceiros.end();) {
            if (agora >= it->liberadoEm)
                it = _parceiros.erase(it);
            else
                ++it;
        }
        if (_parceiros.size() >= _opcoes.limiteParceiros)
            return;
    }
    // Entered before the exchange starts, so that announcements arriving while it runs are already
    // held back.
    Parceiro& parceiro = _parceiros[chave];
    parceiro.liberadoEm = agora + std::chrono::duration_cast<Duracao>(_opcoes.intervaloTroca);
    // The linking makes an exchange of its own, so a second one here would send the same data
    // twice. The wait set above still counts.
    if (ligandoAoHub)
        return;
    const quint64 geracao = _geracao;
    // The returned future is not kept, so a failure has to be caught inside. The address, port and
    // key are captured by copy, because the references they came from end with this call.
    futuroDeCorrotina<void>([this, endereco, porta, chave, agora, geracao]() -> QCoro::Task<void> {
        QPointer<SincronizacaoAutomatica> self(this);
        bool falhou = false;
        try {
            // With `false` the exchange does not queue: if no slot is free it throws, and a later
            // announcement can try again.
            QCoro::Task<void> troca = _trocar(endereco, porta, false);
            co_await troca;
        } catch (...) {
            falhou = true;
        }
        // Another run has a table of its own, in which this result has no place.
        if (!self || _geracao != geracao)
            co_return;
        if (falhou) {
            _parceiroFalhou(chave, agora);
        } else if (auto it = _parceiros.find(chave); it != _parceiros.end()) {
            // One good exchange ends the doubling, and the next failure starts again from the
            // first step.
            it->falhas = 0;
        }
    });
}

void SincronizacaoAutomatica::_parceiroFalhou(const QString& chave, const Instante& inicio) {
    // The failure keeps the teammate in the table and doubles its wait, so a
    // host that drops every connection is not asked again at each
    // announcement.
    auto it = _parceiros.find(chave);
    // The entry may have been dropped meanwhile to make room in a full table.
    if (it == _parceiros.end())
        return;
    it->falhas = std::min(it->falhas + 1, 30);
    // The first failure doubles the interval, the second makes it four times as long, and so on up
    // to the cap. With a cap of 16, five failures give min(32, 16) = 16. The shift stops at 20,
    // far inside a qint64.
    const qint64 fator =
        std::min<qint64>(qint64{1} << std::min(it->falhas, 20), _opcoes.fatorMaximoEspera);
    // Counted from the start of the exchange, so the time spent failing is part of the wait.
    it->liberadoEm =
        inicio + std::chrono::duration_cast<Duracao>(_opcoes.intervaloTroca) * fator;
}

// ---- exchanges --------------------------------------------------------------

QFuture<void> SincronizacaoAutomatica::sincronizarCom(QHostAddress endereco, quint16 porta) {
    return futuroDeCorrotina<void>([this, endereco, porta]() { return _trocar(endereco, porta); });
}

// Takes one of the slots for outgoing exchanges, or waits in line for it. Whoever returns from
// here holds a slot and must give it back with _liberarVagaTroca().
QCoro::Task<void> SincronizacaoAutomatica::_ocuparVagaTroca() {
    if (_trocasSaindo < _opcoes.limiteTrocasSaindo) {
        ++_trocasSaindo;
        _maximoTrocasSaindo = std::max(_maximoTrocasSaindo, _trocasSaindo);
        co_return;
    }
    // Handed over by the exchange that ends (the count stays).
    auto vez = std::make_shared<QPromise<void>>();
    vez->start();
    // Served in order of arrival, as _liberarVagaTroca() takes from the front.
    _filaTrocas.append(vez);
    QFuture<void> f = vez->future();
    co_await f;
}

void SincronizacaoAutomatica::_liberarVagaTroca() {
    // While somebody waits, the slot passes straight on and the count stays. Lowering it here and
    // raising it when the waiter resumes would leave a gap in which a newcomer could take the
    // slot.
    if (!_filaTrocas.isEmpty()) {
        _filaTrocas.takeFirst()->finish();
        return;
    }
    _trocasSaindo = std::max(0, _trocasSaindo - 1);
}

// Gives the whole package in compressed form and shares one collect among exchanges. What is kept
// is the future itself, so a second caller that arrives while the collect runs waits for the same
// result. It is reused only for the same lot and the same count of writes.
QCoro::Task<QByteArray> SincronizacaoAutomatica::_pacoteAtual(QString loteId,
                                                              VersaoDados versaoDados) {
    QPointer<SincronizacaoAutomatica> self(this);
    const BackupService& backup = _backupService;
    // A negative count stands for no usable count: such a package is neither stored nor taken from
    // the store.
    const qint64 versao = versaoDados.escritas;
    if (!_soltarPacote) {
        _soltarPacote = new QTimer(this);
        _soltarPacote->setSingleShot(true);
        connect(_soltarPacote, &QTimer::timeout, this, [this] { _pacote.reset(); });
    }
    // Started anew at each use, so the package is let go `retencaoPacote` after the last request
    // for it instead of staying in memory.
    _soltarPacote->start(_opcoes.retencaoPacote);
    // The data is as it was when this package was collected (or is being
    // collected): every exchange until the next change shares it.
    if (versao >= 0 && _pacote && _pacote->versao == versao && _pacote->loteId == loteId) {
        QFuture<QByteArray> f = _pacote->pacote;
        QByteArray pacote = co_await f;
        co_return pacote;
    }
    QFuture<QByteArray> f = pacoteComprimido(backup, loteId);
    ++_pacotesColetados;
    // Tells this entry from a later one. If collect 3 fails after number 4 was stored, the handler
    // below leaves 4 in place.
    const quint64 numero = ++_numeroPacote;
    if (versao >= 0)
        _pacote = PacoteColetado{versao, loteId, numero, f};
    try {
        QByteArray pacote = co_await f;
        co_return pacote;
    } catch (...) {
        // A failed collect must not stay, or each exchange until the next change would get the
        // same failure.
        if (self && _pacote && _pacote->numero == numero)
            _pacote.reset();
        throw;
    }
}

// Tries three forms in turn: nothing, the changes since `desde`, the whole package. `parcial` and
// `nada` tell the caller which one it got; they are written after suspensions too, so they must
// live until the task ends.
QCoro::Task<QByteArray> SincronizacaoAutomatica::_pacotePara(QString loteId, VersaoDados versao,
                                                             std::optional<quint64> desde,
                                                             bool aceitaNada, bool* parcial,
                                                             bool* nada) {
    QPointer<SincronizacaoAutomatica> self(this);
    *parcial = false;
    // Nothing written here since the number the teammate holds: an empty
    // payload, when it takes one.
    *nada = aceitaNada && desde && *desde == versao.sequencia;
    if (*nada)
        co_return gzip::comprimir({}, 6);
    // Changes that hold a big merge go as the whole package.
    if (desde && _inteiroAte && _inteiroAte->epoca == versao.epoca &&
        *desde < _inteiroAte->sequencia)
        desde.reset();
    if (desde && _opcoes.usarAlteracoes) {
        QFuture<std::optional<QByteArray>> f = _backupService.empacotarAlteracoes(loteId, *desde);
        std::optional<QByteArray> alteracoes = co_await f;
        if (!self)
            throw RegraNegocioException(textoDesligada);
        // The service may have no changes to give for this number, and then the whole package is
        // sent after all.
        if (alteracoes) {
            *parcial = true;
            // Compressed on a pool thread to keep the event loop free.
            QFuture<QByteArray> compressao = QtConcurrent::run(
                [p = std::move(*alteracoes)]() { return gzip::comprimir(p, 6); });
            QByteArray comprimido = co_await compressao;
            co_return comprimido;
        }
    }
    QCoro::Task<QByteArray> inteiro = _pacoteAtual(loteId, versao);
    QByteArray pacote = co_await inteiro;
    co_return pacote;
}

QByteArray SincronizacaoAutomatica::_provaVersao(const QByteArray& versao,
                                                 QByteArrayView nonce) const {
    // Only a holder of the secret can vouch for a number, and only for the
    // body it came with.
    return cripto::hmacSha256(_chaveVersao, versao + nonce.toByteArray())
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

namespace {

// A package received (a body whose tag was checked, or every slice of one
// in slices), the hash it declares, and whether its payload is soundly empty
// ("nothing since").
struct Recebido {
    LeitorPacote ler;
    std::optional<QString> hash;
    bool vazio = false;
};

QFuture<Recebido> abrirRecebido(const CanalSync& canal, QByteArray corpo, QString direcao) {
    return QtConcurrent::run([canal, corpo = std::move(corpo), direcao = std::move(direcao)]() {
        const cripto::EstadoDaThreadOpenSsl estado; // runs on a pool worker
        CorpoAberto aberto = CorpoAberto::abrir(canal, corpo, direcao);
        // {"hash":"<64 digits>" is 74 bytes.
        const QByteArray inicio = aberto.inicio(80);
        std::optional<QString> hash = pacote_dados::hashDeclarado(inicio);
        // An empty start is not enough: the text is read to its end, and only a stream that ends
        // well counts as empty. A damaged body is thus not taken for "nothing since".
        const bool vazio = inicio.isEmpty() && aberto.ler([](std::istream&) {});
        // The reader carries its own copy of `aberto`, as the local one ends with this job.
        LeitorPacote ler = [aberto](const std::function<void(std::istream&)>& f) {
            return aberto.ler(f);
        };
        return Recebido{std::move(ler), std::move(hash), vazio};
    });
}

// A package whose every slice is in.
QFuture<Recebido> recebidoDe(std::shared_ptr<MontagemPacote> montagem) {
    return QtConcurrent::run([montagem = std::move(montagem)]() {
        std::optional<QString> hash = pacote_dados::hashDeclarado(montagem->inicio(80));
        // `vazio` is false here, because the sender cuts only what is larger than one slice.
        return Recebido{MontagemPacote::leitor(montagem), std::move(hash), false};
    });
}

// Opens and writes a slice on a pool worker.
QFuture<void> adicionarFatia(std::shared_ptr<MontagemPacote> montagem, const CanalSync& canal,
                             QString direcao, Fatia fatia, QByteArray corpo) {
    // The job owns what it uses; its share in the assembly keeps the file there even if the
    // transfer is dropped from its table meanwhile.
    return QtConcurrent::run([montagem = std::move(montagem), canal, direcao = std::move(direcao),
                              fatia = std::move(fatia), corpo = std::move(corpo)]() {
        const cripto::EstadoDaThreadOpenSsl estado; // runs on a pool worker
        montagem->adicionar(canal, direcao, fatia, corpo);
    });
}

QByteArray cabecalhoDe(const QList<std::pair<QByteArray, QByteArray>>& cabecalhos,
                       const QByteArray& nome) {
    // Header names do not depend on case. The first match counts, and a missing header gives an
    // empty value, which Fatia::ler() refuses.
    for (const auto& [n, valor] : cabecalhos)
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return valor;
    return {};
}

QString textoRecusa(int status) {
    return QStringLiteral("O outro aparelho recusou a sincronização (") + QString::number(status) +
           QStringLiteral(").");
}

QUrl comCaminho(QUrl url, const char* caminho) {
    url.setPath(QString::fromLatin1(caminho));
    return url;
}

bool temCabecalho(const QList<std::pair<QByteArray, QByteArray>>& cabecalhos,
                  const QByteArray& nome) {
    // Unlike cabecalhoDe(), this tells a header sent with an empty value from one that was not
    // sent.
    return std::any_of(cabecalhos.begin(), cabecalhos.end(), [&](const auto& c) {
        return c.first.compare(nome, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

// Merges a package and leaves its hash in `ultimoHash`, which has to live until the task ends. The
// hash passed in is the one of the last package from the same teammate.
QCoro::Task<void> SincronizacaoAutomatica::_mesclarSeNovo(LeitorPacote ler,
                                                          std::optional<QString> hashDeclarado,
                                                          QString autorId, QString loteId,
                                                          QString* ultimoHash) {
    QPointer<SincronizacaoAutomatica> self(this);
    const BackupService& backup = _backupService;
    // When the teammate declares that same hash again, there is nothing new to merge and the
    // package is not even read.
    if (_opcoes.usarAlteracoes && !ultimoHash->isEmpty() && hashDeclarado &&
        *hashDeclarado == *ultimoHash) {
        ++_mesclasPuladas;
        co_return;
    }
    // The body (or the file of the slices) is held once; its package is
    // inflated and read as a stream, checked whole before the merge reads it
    // again.
    QFuture<PacoteMesclado> fMescla =
        backup.mesclarTexto(std::move(ler), CanalSync::mensagemFalhaAbertura, autorId, loteId,
                            OrigemImportacao::wifi, false);
    PacoteMesclado mesclado = co_await fMescla;
    *ultimoHash = mesclado.hash;
    const ResumoImportacao& r = mesclado.resumo;
    // Rows the merge wrote: the inserted ones, the audit events and the conflicts it resolved.
    const qint64 escritos = r.totalInseridos() +
                            r.inseridosDe(QStringLiteral("Eventos de auditoria")) +
                            r.conflitosResolvidos;
    if (!self || !_opcoes.usarAlteracoes || escritos < _opcoes.limiteRegistrosAlteracoes)
        co_return;
    QFuture<VersaoDados> fVersao = backup.versaoDados();
    const VersaoDados versao = co_await fVersao;
    // Marks the diary's number just after a large merge. With the mark at 900, _pacotePara() sends
    // the whole package to a teammate that holds 500, while one at 900 or later still gets only
    // the changes.
    if (self && !versao.epoca.isEmpty())
        _inteiroAte = versao;
}

QCoro::Task<RespostaHttp>
SincronizacaoAutomatica::_postarComEspera(QUrl url, QByteArray corpo,
                                          QList<std::pair<QByteArray, QByteArray>> cabecalhos,
                                          OpcoesClienteHttp opcoes) {
    QPointer<SincronizacaoAutomatica> self(this);
    for (int tentativa = 1;; ++tentativa) {
        QFuture<RespostaHttp> fResposta = ClienteHttp::post(url, corpo, cabecalhos, opcoes);
        RespostaHttp resposta = co_await fResposta;
        // Both may have changed while the request was out; `_opcoes` is read only after this
        // check.
        if (!self || !_ligado)
            throw RegraNegocioException(textoDesligada);
        // The pauses grow with the attempt. With a wait of 500 ms and 3 retries they last 500,
        // 1000 and 1500 ms, and the fourth 503 is returned for the caller to judge.
        if (resposta.status != 503 || tentativa > _opcoes.tentativasHubOcupado)
            co_return resposta;
        const auto espera = std::chrono::milliseconds(_opcoes.esperaHubOcupado.count() * tentativa);
        QFuture<void> pausa = esperarPor(this, espera);
        co_await pausa;
        if (!self || !_ligado)
            throw RegraNegocioException(textoDesligada);
    }
}

// Sends the slices one at a time and waits for each answer, since the receiver takes only the next
// index. An empty result means that the teammate does not know the path, and the caller then has
// to send one body.
QCoro::Task<std::optional<RespostaHttp>>
SincronizacaoAutomatica::_enviarEmFatias(QUrl base, QByteArray comprimido,
                                         QList<std::pair<QByteArray, QByteArray>> cabecalhos,
                                         OpcoesClienteHttp opcoes) {
    QPointer<SincronizacaoAutomatica> self(this);
    if (!_canal)
        throw RegraNegocioException(textoDesligada);
    // A copy, so that the slices of one transfer are sealed by the same channel even if the
    // service is started anew in between.
    const CanalSync canal = *_canal;
    const qint64 tamanho = _opcoes.tamanhoFatia;
    Fatia fatia{Fatia::novaTransferencia(), 0, Fatia::quantasPara(comprimido.size(), tamanho),
                comprimido.size()};
    const QUrl url = comCaminho(base, partes::caminhoParte);
    cabecalhos.append({partes::cabecalhoTransferencia, fatia.transferencia});
    // Appended last and with an empty value, because the loop rewrites the last header for each
    // slice.
    cabecalhos.append({QByteArray(partes::cabecalhoParte), QByteArray()});
    for (; fatia.indice < fatia.quantas; ++fatia.indice) {
        cabecalhos.last().second = fatia.cabecalho();
        QFuture<QByteArray> fSelado =
            canal.selarComprimido(Fatia::de(comprimido, tamanho, fatia.indice).toByteArray(),
                                  fatia.direcaoSelo(CanalSync::direcaoPedido));
        QByteArray selado = co_await fSelado;
        if (!self)
            throw RegraNegocioException(textoDesligada);
        QCoro::Task<RespostaHttp> fResposta = _postarComEspera(url, selado, cabecalhos, opcoes);
        RespostaHttp resposta = co_await fResposta;
        if (!self)
            throw RegraNegocioException(textoDesligada);
        ++_fatiasEnviadas;
        // A teammate that does not know the path takes the package whole.
        if (fatia.indice == 0 && resposta.status == 404)
            co_return std::nullopt;
        // The last slice is the exchange's request: its answer is the
        // exchange's.
        if (fatia.indice + 1 == fatia.quantas)
            co_return resposta;
        // 202 means that the slice was written and the next may come; another status ends the
        // transfer.
        if (resposta.status != 202)
            throw RegraNegocioException(textoRecusa(resposta.status));
    }
    // Reached only when there was no slice to send, as for an empty form; the last slice otherwise
    // returns or throws inside the loop.
    throw RegraNegocioException(textoRecusa(0));
}

// Gathers an answer that comes in slices. The first is already in `resposta`; each further one is
// asked for only after the one before it was opened and written, so one slice at a time is held in
// memory.
QCoro::Task<std::shared_ptr<MontagemPacote>>
SincronizacaoAutomatica::_receberFatias(QUrl base, const RespostaHttp& resposta,
                                        OpcoesClienteHttp opcoes) {
    QPointer<SincronizacaoAutomatica> self(this);
    if (!_canal || !_token)
        throw RegraNegocioException(textoDesligada);
    const CanalSync canal = *_canal;
    std::optional<Fatia> fatia =
        Fatia::ler(cabecalhoDe(resposta.cabecalhos, partes::cabecalhoTransferencia),
                   cabecalhoDe(resposta.cabecalhos, partes::cabecalhoParte),
                   _opcoes.limitePacoteEmFatias);
    // The answer itself has to be slice 0. The ranges and the limit of the whole were checked by
    // Fatia::ler().
    if (!fatia || fatia->indice != 0)
        throw RegraNegocioException(CanalSync::mensagemFalhaAbertura);
    auto montagem = std::make_shared<MontagemPacote>(*fatia);
    const QUrl url = comCaminho(base, partes::caminhoResposta);
    const ClienteHttp::Cabecalhos cabecalhos{{cabecalhoToken, _token->toUtf8()},
                                             {partes::cabecalhoTransferencia, fatia->transferencia}};
    QByteArray corpo = resposta.corpo;
    for (;;) {
        QFuture<void> fEscrita =
            adicionarFatia(montagem, canal, CanalSync::direcaoResposta, *fatia, std::move(corpo));
        co_await fEscrita;
        if (!self)
            throw RegraNegocioException(textoDesligada);
        ++_fatiasRecebidas;
        emit fatiaRecebida();
        // Tested again because code connected to the signal may have turned the service off or
        // deleted it.
        if (!self || !_ligado)
            throw RegraNegocioException(textoDesligada);
        // The index is counted here, and the count and total stay those of slice 0; the headers of
        // later answers are not read. With 3 slices the index goes from 0 to 3 and the assembly is
        // returned.
        if (++fatia->indice == fatia->quantas)
            co_return montagem;
        ClienteHttp::Cabecalhos pedido = cabecalhos;
        pedido.append({partes::cabecalhoParte, QByteArray::number(fatia->indice)});
        QCoro::Task<RespostaHttp> fResposta = _postarComEspera(url, {}, pedido, opcoes);
        RespostaHttp proxima = co_await fResposta;
        if (!self)
            throw RegraNegocioException(textoDesligada);
        if (proxima.status != 200)
            throw RegraNegocioException(textoRecusa(proxima.status));
        corpo = std::move(proxima.corpo);
    }
}

void SincronizacaoAutomatica::_soltarTransferenciasVencidas() {
    const Instante agora = _agora();
    // A transfer whose slice is being written is kept even past its time, as the coroutine that
    // reads the slice settles what becomes of it.
    _recebendo.removeIf([&](const auto& r) { return !r->ocupada && !(agora < r->expiraEm); });
    _entregando.removeIf([&](const auto& e) { return !(agora < e->expiraEm); });
}

// Hands out a later slice of an answer given in slices. The compressed package waits in
// `_entregando`: each request for a slice renews its time, and the request for the last one takes
// it out.
QCoro::Task<void> SincronizacaoAutomatica::_entregarFatia(RequisicaoHttp requisicao) {
    if (!_opcoes.usarAlteracoes || requisicao.metodo() != "POST" || !_token || !_canal) {
        requisicao.responder(404);
        co_return;
    }
    if (!CanalSync::iguais(QString::fromUtf8(requisicao.cabecalho(cabecalhoToken)), *_token)) {
        requisicao.responder(401);
        co_return;
    }
    _soltarTransferenciasVencidas();
    const QByteArray transferencia = requisicao.cabecalho(partes::cabecalhoTransferencia);
    const auto it = _entregando.find(transferencia);
    bool ok = false;
    const int indice = requisicao.cabecalho(partes::cabecalhoParte).toInt(&ok);
    // Only to whom it was answered, and only the slices after the first.
    if (it == _entregando.end() || it->destino != ipv4De(requisicao.enderecoCliente()) || !ok ||
        indice < 1 || indice >= it->quantas) {
        requisicao.responder(404);
        co_return;
    }
    // Each slice is sealed in memory: only a few at a time.
    if (_fatiasSelando >= _opcoes.limiteCorposLendo) {
        ++_recusasOcupado;
        requisicao.responder(503);
        co_return;
    }
    ++_fatiasSelando;
    QPointer<SincronizacaoAutomatica> self(this);
    // Gives the place back on each way out, also when sealing throws. The QPointer covers a
    // service destroyed during the suspension.
    struct Selando {
        QPointer<SincronizacaoAutomatica> s;
        ~Selando() {
            if (s)
                s->_fatiasSelando = std::max(0, s->_fatiasSelando - 1);
        }
    } selando{self};
    it->expiraEm = _agora() + std::chrono::duration_cast<Duracao>(_opcoes.prazoTroca);
    const Fatia fatia{transferencia, indice, it->quantas, it->comprimido.size()};
    const bool ultima = indice + 1 == it->quantas;
    QFuture<QByteArray> fSelado = _canal->selarComprimido(
        Fatia::de(it->comprimido, it->tamanhoFatia, indice).toByteArray(),
        fatia.direcaoSelo(CanalSync::direcaoResposta));
    // Erased before the suspension, while the iterator is still valid; other requests may change
    // the table afterwards. The slice's bytes were already copied for the sealing. The last slice
    // can thus be fetched once.
    if (ultima)
        _entregando.erase(it);
    QByteArray selado = co_await fSelado;
    if (!self)
        co_return;
    ++_fatiasEnviadas;
    requisicao.responder(200, selado, tipoOcteto);
}

// One exchange from the asking side: takes a slot, sends what the teammate lacks, opens and merges
// its answer, and only then records how far both sides are. Failures come as exceptions, a 503 for
// the exchange as TrocaOcupada, which _trocarComOHub() tries again.
QCoro::Task<void> SincronizacaoAutomatica::_trocar(QHostAddress endereco, quint16 porta,
                                                   bool esperarVaga) {
    if (!_canal || !_token)
        throw RegraNegocioException(textoDesligada);
    if (!_sessao.estacionamento() || !_sessao.usuario())
        throw RegraNegocioException(textoDesligada);
    QPointer<SincronizacaoAutomatica> self(this);
    const quint64 geracao = _geracao;
    if (esperarVaga || _trocasSaindo < _opcoes.limiteTrocasSaindo) {
        QCoro::Task<void> vaga = _ocuparVagaTroca();
        co_await vaga;
    } else {
        throw RegraNegocioException(textoDesligada);
    }
    if (!self)
        throw RegraNegocioException(textoDesligada);
    // The slot goes back however the exchange ends.
    struct Vaga {
        QPointer<SincronizacaoAutomatica> s;
        ~Vaga() {
            if (s)
                s->_liberarVagaTroca();
        }
    } vaga{self};
    // The wait for a slot may have lasted across a turning off and on. The exchange then ends here
    // instead of going on with the state of the new run.
    if (_geracao != geracao || !_canal || !_token)
        throw RegraNegocioException(textoDesligada);
    // Copied before the next suspension, as the session and the channel may change while the
    // exchange runs.
    const CanalSync canal = *_canal;
    const QString token = *_token;
    const QString loteId = _sessao.estacionamento()->id;
    const QString autorId = _sessao.usuario()->id;
    const BackupService& backup = _backupService;

    // What this device knows of the teammate: a failure forgets it (unless
    // another exchange with it ended well meanwhile), and the next exchange
    // sends everything.
    const QString chave = endereco.toString() + u':' + QString::number(porta);
    const Progresso antes = _progresso.value(chave);
    struct EsquecerSeFalhar {
        QPointer<SincronizacaoAutomatica> s;
        QString chave;
        Progresso antes;
        bool manter = false;
        ~EsquecerSeFalhar() {
            if (manter || !s)
                return;
            ++s->_trocasQueFalharam;
            const auto it = s->_progresso.find(chave);
            if (it != s->_progresso.end() && *it == antes)
                s->_progresso.erase(it);
        }
    } esquecer{self, chave, antes};
    // Read before the package is collected. A write that falls in between may be in the package
    // though it lies above this number; it is then sent once more next time, whereas reading the
    // number afterwards could skip it.
    QFuture<VersaoDados> fVersao = backup.versaoDados();
    const VersaoDados versao = co_await fVersao;
    if (!self)
        throw RegraNegocioException(textoDesligada);
    // A number counts only in the epoch it was taken from. For an unknown teammate, or after a
    // change of epoch, `desde` stays empty and everything is sent.
    std::optional<quint64> desde;
    if (_opcoes.usarAlteracoes && !antes.epoca.isEmpty() && antes.epoca == versao.epoca)
        desde = antes.enviadoAte;
    bool parcial = false;
    bool nada = false;
    QCoro::Task<QByteArray> fPacote =
        _pacotePara(loteId, versao, desde, antes.entendeNada, &parcial, &nada);
    QByteArray pacote = co_await fPacote;
    if (!self)
        throw RegraNegocioException(textoDesligada);
    ++(nada ? _enviosVazios : parcial ? _enviosParciais : _enviosInteiros);
    ClienteHttp::Cabecalhos cabecalhos{{cabecalhoToken, token.toUtf8()},
                                       {QByteArrayLiteral("content-type"), tipoOcteto}};
    if (_opcoes.usarAlteracoes) {
        cabecalhos.append({cabecalhoId, _id.toUtf8()});
        cabecalhos.append({cabecalhoNada, QByteArrayLiteral("1")});
        cabecalhos.append({partes::cabecalhoAceita, QByteArrayLiteral("1")});
        // Asks for only what came after this number; without the header the teammate answers with
        // its whole package.
        if (!antes.versaoDele.isEmpty())
            cabecalhos.append({cabecalhoDesde, antes.versaoDele.toLatin1()});
    }

    OpcoesClienteHttp opcoes;
    opcoes.prazoConexao = _opcoes.prazoConexao;
    opcoes.prazoCabecalhos = _opcoes.prazoCabecalhos;
    opcoes.prazoTotal = _opcoes.prazoTroca;
    opcoes.prazoOcioso = _opcoes.prazoCabecalhos;
    opcoes.limiteCorpo = _opcoes.limiteCorpo;
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(endereco.toString());
    url.setPort(porta);
    url.setPath(QStringLiteral("/sincronia"));
    std::optional<RespostaHttp> emFatias;
    // A package of exactly `tamanhoFatia` bytes still goes in one body.
    if (_opcoes.usarAlteracoes && pacote.size() > _opcoes.tamanhoFatia) {
        QCoro::Task<std::optional<RespostaHttp>> fFatias =
            _enviarEmFatias(url, pacote, cabecalhos, opcoes);
        emFatias = co_await fFatias;
        if (!self)
            throw RegraNegocioException(textoDesligada);
    }
    RespostaHttp resposta;
    if (emFatias) {
        resposta = std::move(*emFatias);
    } else {
        // In one body: a teammate that takes no slices, or a package that
        // fits.
        QFuture<QByteArray> fSelado =
            canal.selarComprimido(std::move(pacote), CanalSync::direcaoPedido);
        QByteArray selado = co_await fSelado;
        if (!self)
            throw RegraNegocioException(textoDesligada);
        QFuture<RespostaHttp> fResposta = ClienteHttp::post(url, selado, cabecalhos, opcoes);
        // Lets go of this coroutine's hold on the sealed bytes before the long wait; the plain
        // package is dropped likewise further down.
        selado = QByteArray();
        resposta = co_await fResposta;
        if (!self)
            throw RegraNegocioException(textoDesligada);
    }
    pacote = QByteArray();
    if (resposta.status != 200) {
        const QString texto = textoRecusa(resposta.status);
        if (resposta.status == 503) {
            // Turned away before it read anything: what it had stays true.
            esquecer.manter = true;
            ++_trocasRecusadasOcupado;
            throw TrocaOcupada(texto);
        }
        throw RegraNegocioException(texto);
    }

    // The number the teammate vouches for, with this body.
    QString versaoDele;
    if (_opcoes.usarAlteracoes) {
        // Must come before the body is moved away below, as the proof is checked against the
        // body's nonce. For an answer in slices that body is slice 0, whose nonce the other side
        // used as well.
        QByteArray v, prova;
        for (const auto& [nome, valor] : std::as_const(resposta.cabecalhos)) {
            if (nome.compare(cabecalhoVersao, Qt::CaseInsensitive) == 0)
                v = valor;
            else if (nome.compare(cabecalhoProva, Qt::CaseInsensitive) == 0)
                prova = valor;
        }
        // A number that is missing, too long or not proven counts as none. The exchange goes on,
        // but `versaoDele` stays empty, so the next request asks for everything.
        if (!v.isEmpty() && v.size() <= 128 &&
            CanalSync::iguais(QString::fromLatin1(prova),
                              QString::fromLatin1(_provaVersao(v, CanalSync::nonceDe(resposta.corpo)))))
            versaoDele = QString::fromLatin1(v);
    }
    // It takes empty payloads when it says so with a number it vouched for.
    const bool entendeNada = !versaoDele.isEmpty() && temCabecalho(resposta.cabecalhos, cabecalhoNada);
    Recebido aberto;
    if (_opcoes.usarAlteracoes &&
        temCabecalho(resposta.cabecalhos, QByteArray(partes::cabecalhoTransferencia))) {
        // The whole package in slices: the rest is fetched, and the package
        // read from its file once every slice is in.
        QCoro::Task<std::shared_ptr<MontagemPacote>> fMontagem = _receberFatias(url, resposta, opcoes);
        std::shared_ptr<MontagemPacote> montagem = co_await fMontagem;
        if (!self)
            throw RegraNegocioException(textoDesligada);
        QFuture<Recebido> fRecebido = recebidoDe(std::move(montagem));
        aberto = co_await fRecebido;
    } else {
        QFuture<Recebido> fAberto =
            abrirRecebido(canal, std::move(resposta.corpo), CanalSync::direcaoResposta);
        aberto = co_await fAberto;
    }
    if (!self)
        throw RegraNegocioException(textoDesligada);
    // An empty answer keeps the known hash; a merge puts the new one in its place.
    QString hashRecebido = antes.hashRecebido;
    if (entendeNada && aberto.vazio) {
        // Nothing written there since the number this device holds.
        ++_respostasVaziasRecebidas;
    } else {
        QCoro::Task<void> fMescla = _mesclarSeNovo(std::move(aberto.ler), std::move(aberto.hash),
                                                   autorId, loteId, &hashRecebido);
        co_await fMescla;
    }
    if (!self)
        co_return;
    // The package was accepted and the answer merged, so the guard above must no longer forget the
    // teammate.
    esquecer.manter = true;
    // After a turning off the table was emptied for the next run, and knowledge from this one is
    // not put back into it.
    if (_opcoes.usarAlteracoes && _geracao == geracao && !versao.epoca.isEmpty()) {
        // A full table is emptied rather than trimmed; the price is one whole package for each
        // forgotten teammate.
        if (_progresso.size() >= _opcoes.limiteParceiros && !_progresso.contains(chave))
            _progresso.clear();
        _progresso.insert(chave, Progresso{versao.epoca, versao.sequencia, versaoDele, hashRecebido,
                                           entendeNada});
    }
    _ultimaSincronia = _agora();
    _atualizarStatus();
    emit trocaConcluida();
}

// ---- serving ----------------------------------------------------------------

void SincronizacaoAutomatica::_tratarRequisicao(const RequisicaoHttp& requisicao) {
    if (requisicao.caminho() == "/hub") {
        _aceitarCelular(requisicao);
        return;
    }
    if (requisicao.caminho() == partes::caminhoResposta) {
        // The request is passed on by copy, because the coroutine goes on after this handler has
        // returned.
        futuroDeCorrotina<void>([this, requisicao]() { return _entregarFatia(requisicao); });
        return;
    }
    // Other paths end up here too, and _responderTroca() answers 404 to those it does not know.
    futuroDeCorrotina<void>([this, requisicao]() { return _responderTroca(requisicao); });
}

// The answering side of an exchange: cheap tests come first, then the body is read and merged, and
// last this device's own package is collected for the answer. A slice before the last one ends
// early with 202. Once reading has begun, a broken rule answers 422 and other failures 500.
QCoro::Task<void> SincronizacaoAutomatica::_responderTroca(RequisicaoHttp requisicao) {
    const bool ehFatia = _opcoes.usarAlteracoes && requisicao.caminho() == partes::caminhoParte;
    if (requisicao.metodo() != "POST" || (requisicao.caminho() != "/sincronia" && !ehFatia) ||
        !_token || !_canal) {
        requisicao.responder(404);
        co_return;
    }
    if (!CanalSync::iguais(QString::fromUtf8(requisicao.cabecalho(cabecalhoToken)), *_token)) {
        requisicao.responder(401);
        co_return;
    }
    if (!_sessao.estacionamento() || !_sessao.usuario()) {
        requisicao.responder(404);
        co_return;
    }
    // Each body read is held, opened and merged in memory: only a few at a
    // time. The client may try again later.
    if (_corposLendo >= _opcoes.limiteCorposLendo) {
        ++_recusasOcupado;
        requisicao.responder(503);
        co_return;
    }
    // A slice: the next one of a transfer from that address, or the first of
    // a new one while there is room for it. Whatever is out of place drops
    // the transfer.
    std::optional<Fatia> fatia;
    const QHostAddress origem = ipv4De(requisicao.enderecoCliente());
    if (ehFatia) {
        _soltarTransferenciasVencidas();
        fatia = Fatia::ler(requisicao.cabecalho(partes::cabecalhoTransferencia),
                           requisicao.cabecalho(partes::cabecalhoParte),
                           _opcoes.limitePacoteEmFatias);
        const auto it = fatia ? _recebendo.find(fatia->transferencia) : _recebendo.end();
        bool emOrdem = false;
        if (fatia && fatia->indice == 0 && it == _recebendo.end()) {
            // Each transfer under way has a file of its own, so a new one is turned away while the
            // table is full; those already begun go on.
            if (_recebendo.size() >= _opcoes.limiteCorposLendo) {
                ++_recusasOcupado;
                requisicao.responder(503);
                co_return;
            }
            emOrdem = true;
        } else if (fatia && it != _recebendo.end() && !it->ocupada && it->origem == origem &&
                   fatia->indice == it->montagem->proxima()) {
            // A later slice must come from the same address and carry the index the assembly waits
            // for, with no other slice of the transfer being read. After 0 and 1 only 2 is
            // accepted.
            emOrdem = true;
        }
        if (!emOrdem) {
            // A transfer whose slice is being read stays in place; the coroutine that reads it
            // decides whether it is kept.
            if (fatia && it != _recebendo.end() && !it->ocupada)
                _recebendo.erase(it);
            requisicao.responder(422, CanalSync::mensagemFalhaAbertura.toUtf8());
            co_return;
        }
    }
    // Raised before the first suspension, so that the limit also counts the bodies still on their
    // way in.
    ++_corposLendo;
    QPointer<SincronizacaoAutomatica> self(this);
    struct Leitura {
        QPointer<SincronizacaoAutomatica> s;
        ~Leitura() {
            if (s)
                s->_corposLendo = std::max(0, s->_corposLendo - 1);
        }
    } leitura{self};
    // A slice's transfer is held while its slice is read, and dropped
    // unless the slice was written.
    struct Transferencia {
        QPointer<SincronizacaoAutomatica> s;
        QByteArray nome;
        quint64 geracao = 0;
        bool manter = false;
        ~Transferencia() {
            // After a turning off the table belongs to another run, and an entry of the same name
            // would not be this one's.
            if (!s || nome.isEmpty() || s->_geracao != geracao)
                return;
            if (manter) {
                if (const auto it = s->_recebendo.find(nome); it != s->_recebendo.end())
                    it->ocupada = false;
            } else {
                s->_recebendo.remove(nome);
            }
        }
    } transferencia{self, {}, _geracao};
    std::shared_ptr<MontagemPacote> montagem;
    if (fatia) {
        // Named before the assembly is made, so that from here on each failure drops the entry,
        // even when the file could not be created.
        transferencia.nome = fatia->transferencia;
        Recebendo& r = _recebendo[fatia->transferencia];
        // operator[] has just made an empty entry when this is slice 0 of a new transfer.
        if (!r.montagem) {
            try {
                r.montagem = std::make_shared<MontagemPacote>(*fatia);
            } catch (...) {
                requisicao.responder(500);
                co_return;
            }
            r.origem = origem;
        }
        r.ocupada = true;
        r.expiraEm = _agora() + std::chrono::duration_cast<Duracao>(_opcoes.prazoTroca);
        // A share of its own keeps the assembly alive while a worker writes, even if the table is
        // cleared meanwhile. The reference `r` is not used after the next suspension.
        montagem = r.montagem;
    }
    const CanalSync canal = *_canal;
    const QString loteId = _sessao.estacionamento()->id;
    const QString autorId = _sessao.usuario()->id;
    const BackupService& backup = _backupService;
    // Who asks: the id it gives, or its address.
    const QString idQuemPede =
        _opcoes.usarAlteracoes ? QString::fromUtf8(requisicao.cabecalho(cabecalhoId).left(64))
                               : QString();
    // The prefixes keep the two kinds of key apart, so an id that reads like an address does not
    // meet that address's entry.
    const QString quem = idQuemPede.isEmpty()
                             ? QStringLiteral("end:") + ipv4De(requisicao.enderecoCliente()).toString()
                             : QStringLiteral("id:") + idQuemPede;
    const bool entendeNada = _opcoes.usarAlteracoes && !requisicao.cabecalho(cabecalhoNada).isEmpty();
    int status = 500;
    QByteArray texto;
    try {
        QFuture<QByteArray> fCorpo = requisicao.lerCorpo();
        QByteArray corpo = co_await fCorpo;
        // Read before the body is moved away, but registered only after it has opened, so a body
        // that is refused leaves no nonce behind.
        const QByteArray nonce = CanalSync::nonceDe(corpo);
        Recebido aberto;
        if (montagem) {
            QFuture<void> fEscrita = adicionarFatia(montagem, canal, CanalSync::direcaoPedido,
                                                    *fatia, std::move(corpo));
            co_await fEscrita;
        } else {
            QFuture<Recebido> fAberto =
                abrirRecebido(canal, std::move(corpo), CanalSync::direcaoPedido);
            aberto = co_await fAberto;
        }
        if (!self)
            throw std::runtime_error("service gone");
        // A body accepted before is a replay: refused like one that does not
        // open.
        if (!_nonces.registrar(nonce))
            throw RegraNegocioException(CanalSync::mensagemFalhaAbertura);
        if (montagem) {
            ++_fatiasRecebidas;
            // A slice before the last is only stored: 202 asks for the next one, and `manter`
            // leaves the entry there for it.
            if (!montagem->completa()) {
                transferencia.manter = true;
                requisicao.responder(202);
                emit fatiaRecebida();
                co_return;
            }
            // The last slice: the package is checked whole and merged, and
            // this request answered, as one in one body.
            _recebendo.remove(fatia->transferencia);
            emit fatiaRecebida();
            QFuture<Recebido> fRecebido = recebidoDe(std::move(montagem));
            aberto = co_await fRecebido;
            if (!self)
                throw std::runtime_error("service gone");
        }
        // Kept by who asks, apart from `_progresso`, which is kept by the address and port this
        // device calls.
        QString hash = _hashDeQuemPede.value(quem);
        if (entendeNada && aberto.vazio) {
            // Nothing written there since its last exchange with this device.
        } else {
            QCoro::Task<void> fMescla = _mesclarSeNovo(
                std::move(aberto.ler), std::move(aberto.hash), autorId, loteId, &hash);
            co_await fMescla;
        }
        if (!self)
            throw std::runtime_error("service gone");
        // Forgetting the hashes costs no more than merges that could have been skipped.
        if (_hashDeQuemPede.size() >= _opcoes.limiteParceiros)
            _hashDeQuemPede.clear();
        _hashDeQuemPede.insert(quem, hash);
        // Collected after the merge, so the answer holds what was just merged:
        // what changed since the number the teammate holds of this diary, or
        // everything.
        QFuture<VersaoDados> fVersao = backup.versaoDados();
        const VersaoDados versao = co_await fVersao;
        if (!self)
            throw std::runtime_error("service gone");
        std::optional<quint64> desde;
        // Here the number is one of this device's own diary; if desdeDe() refuses it, the answer
        // is the whole package.
        if (_opcoes.usarAlteracoes)
            desde = desdeDe(requisicao.cabecalho(cabecalhoDesde), versao);
        bool parcial = false;
        bool nada = false;
        QCoro::Task<QByteArray> fPacote =
            _pacotePara(loteId, versao, desde, entendeNada, &parcial, &nada);
        QByteArray pacote = co_await fPacote;
        if (!self)
            throw std::runtime_error("service gone");
        QList<std::pair<QByteArray, QByteArray>> extras;
        QByteArray selado;
        if (_opcoes.usarAlteracoes && requisicao.temCabecalho(partes::cabecalhoAceita) &&
            pacote.size() > _opcoes.tamanhoFatia) {
            // Too big for one body: the first slice now, the rest fetched.
            // The oldest transfer handed out gives way to this one.
            _soltarTransferenciasVencidas();
            // Makes room for exactly one more: with a limit of 4 and 4 entries, the one that
            // expires first goes and 3 remain.
            while (_entregando.size() >= _opcoes.limiteCorposLendo) {
                auto antiga = std::min_element(_entregando.begin(), _entregando.end(),
                                               [](const Entregando& a, const Entregando& b) {
                                                   return a.expiraEm < b.expiraEm;
                                               });
                _entregando.erase(antiga);
            }
            const Fatia primeira{Fatia::novaTransferencia(), 0,
                                 Fatia::quantasPara(pacote.size(), _opcoes.tamanhoFatia),
                                 pacote.size()};
            // Stored before the sealing suspends. QByteArray shares its bytes, so the entry adds
            // no second copy of the package.
            _entregando.insert(
                primeira.transferencia,
                Entregando{pacote, _opcoes.tamanhoFatia, primeira.quantas, origem,
                           _agora() + std::chrono::duration_cast<Duracao>(_opcoes.prazoTroca)});
            QFuture<QByteArray> fSelado = canal.selarComprimido(
                Fatia::de(pacote, _opcoes.tamanhoFatia, 0).toByteArray(),
                primeira.direcaoSelo(CanalSync::direcaoResposta));
            selado = co_await fSelado;
            if (!self)
                throw std::runtime_error("service gone");
            ++_fatiasEnviadas;
            extras = {{partes::cabecalhoTransferencia, primeira.transferencia},
                      {partes::cabecalhoParte, primeira.cabecalho()}};
        } else {
            QFuture<QByteArray> fSelado =
                canal.selarComprimido(std::move(pacote), CanalSync::direcaoResposta);
            selado = co_await fSelado;
            if (!self)
                throw std::runtime_error("service gone");
        }
        if (_opcoes.usarAlteracoes && !versao.epoca.isEmpty()) {
            // Comes after the sealing, since the proof covers the nonce of the sealed body. For
            // slices that is the first one.
            const QByteArray v = textoVersao(versao);
            extras.append({{cabecalhoVersao, v},
                           {cabecalhoProva, _provaVersao(v, CanalSync::nonceDe(selado))},
                           {cabecalhoNada, QByteArrayLiteral("1")}});
            // Kept by the phone's id, so that _avisarCelulares() can tell that this answer already
            // brought it up to this number.
            if (!idQuemPede.isEmpty()) {
                if (_entregueA.size() >= _opcoes.limiteParceiros)
                    _entregueA.clear();
                _entregueA.insert(idQuemPede, versao.sequencia);
            }
        }
        ++(nada ? _respostasVazias : parcial ? _respostasParciais : _respostasInteiras);
        requisicao.responder(200, selado, tipoOcteto, extras);
        // The answer is already on its way; a service turned off meanwhile only leaves its status
        // alone.
        if (self && _ligado) {
            _ultimaSincronia = _agora();
            _atualizarStatus();
            emit trocaAtendida();
        }
        co_return;
    } catch (const RegraNegocioException& e) {
        status = 422;
        texto = e.mensagem().toUtf8();
    } catch (...) {
        // Other failures answer without a text, so their details stay on this device.
        status = 500;
    }
    // Uses locals only, so it can also run when the service is gone.
    requisicao.responder(status, texto);
}

// Checks role, token and limits in that order, then hands the connection to `_servidorWs`. The
// phone becomes a client only later, in _novosClientes(), once the handshake is done.
void SincronizacaoAutomatica::_aceitarCelular(const RequisicaoHttp& requisicao) {
    if (!_ehHub) {
        requisicao.responder(404);
        return;
    }
    if (!_token || !_servidorWs || !requisicao.pedeWebSocket() ||
        !CanalSync::iguais(QString::fromUtf8(requisicao.cabecalho(cabecalhoToken)), *_token)) {
        requisicao.responder(401);
        return;
    }
    const QHostAddress origem = ipv4De(requisicao.enderecoCliente());
    // Handshakes under way count as clients. Otherwise many connections opened at once would pass
    // the limit before the first of them became one.
    if (_clientes.size() + _handshakes.size() >= _opcoes.limiteClientes ||
        _clientesDe(origem) >= _opcoes.limiteClientesPorEndereco) {
        requisicao.responder(503);
        return;
    }
    if (!requisicao.aceitarWebSocket(*_servidorWs)) {
        requisicao.responder(401);
        return;
    }
    // Counted against its address until the handshake ends (or should have).
    _handshakes.append(HandshakePendente{
        origem, _agora() + std::chrono::duration_cast<Duracao>(_opcoes.prazoAberturaHub * 2)});
}

qsizetype SincronizacaoAutomatica::_clientesDe(const QHostAddress& origem) {
    const Instante agora = _agora();
    // Counting also clears out the handshakes whose time has passed, so a connection that was
    // never completed stops weighing on its address.
    _handshakes.removeIf([&](const HandshakePendente& h) { return !(agora < h.expiraEm); });
    qsizetype n = 0;
    for (const HandshakePendente& h : _handshakes)
        n += h.origem == origem ? 1 : 0;
    // One pending handshake and two open sockets from the same address give 3.
    for (const QPointer<QWebSocket>& c : _clientes)
        n += c && ipv4De(c->peerAddress()) == origem ? 1 : 0;
    return n;
}

void SincronizacaoAutomatica::_novosClientes() {
    while (_servidorWs && _servidorWs->hasPendingConnections()) {
        QWebSocket* socket = _servidorWs->nextPendingConnection();
        if (!socket)
            break;
        socket->setParent(this);
        const QHostAddress origem = ipv4De(socket->peerAddress());
        // The handshake has become a socket, so one pending entry of its address is taken out;
        // otherwise the phone would count twice in the test below.
        const auto pendente = std::find_if(_handshakes.begin(), _handshakes.end(),
                                           [&](const HandshakePendente& h) { return h.origem == origem; });
        if (pendente != _handshakes.end())
            _handshakes.erase(pendente);
        // The limits are tested again, as other clients may have come in since the request was
        // accepted.
        if (!_ligado || _clientes.size() >= _opcoes.limiteClientes ||
            _clientesDe(origem) >= _opcoes.limiteClientesPorEndereco) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Cut at 64 bytes like the id in _responderTroca(), so that both lead to the same key in
        // `_entregueA`.
        socket->setProperty(propriedadeId,
                            QString::fromUtf8(socket->request().rawHeader(cabecalhoId).left(64)));
        connect(socket, &QWebSocket::disconnected, this,
                [this, socket] { _removerCliente(socket); });
        _vigiarPing(socket);
        _clientes.append(socket);
        _atualizarStatus();
    }
}

void SincronizacaoAutomatica::_removerCliente(QWebSocket* socket) {
    // Entries whose socket is already destroyed go out along with this one.
    const auto removidos = _clientes.removeIf(
        [socket](const QPointer<QWebSocket>& c) { return !c || c.data() == socket; });
    socket->disconnect(this);
    // deleteLater() and not delete, because this may run inside a signal of the socket itself.
    socket->deleteLater();
    if (removidos > 0)
        _atualizarStatus();
}

// Pings at each interval and expects the pong before the next one. With an interval of 10 s, a
// peer that vanishes right after a pong is given up at the second tick, about 20 s later at most.
void SincronizacaoAutomatica::_vigiarPing(QWebSocket* socket) {
    socket->setProperty(propriedadeAguardaPong, false);
    connect(socket, &QWebSocket::pong, socket,
            [socket] { socket->setProperty(propriedadeAguardaPong, false); });
    // Owned by the socket, so the watch ends with it.
    auto* timer = new QTimer(socket);
    timer->setInterval(_opcoes.intervaloPing);
    connect(timer, &QTimer::timeout, this, [this, socket] {
        if (socket->property(propriedadeAguardaPong).toBool()) {
            // No answer to the previous ping: the peer is gone.
            socket->abort();
            // The disconnected handler may already have cleared `_hub` during abort(). The other
            // branch then runs, finds no such client and merely asks for the deletion once more.
            if (_hub == socket) {
                _hub = nullptr;
                _enderecoHub.reset();
                socket->disconnect(this);
                socket->deleteLater();
                _atualizarStatus();
            } else {
                _removerCliente(socket);
            }
            return;
        }
        socket->setProperty(propriedadeAguardaPong, true);
        socket->ping();
    });
    timer->start();
}

// ---- the hub connection (phones) ---------------------------------------------

QFuture<void> SincronizacaoAutomatica::conectarHub(QHostAddress endereco, quint16 porta) {
    return futuroDeCorrotina<void>(
        [this, endereco, porta]() { return _conectarHub(endereco, porta); });
}

// Links a phone to a hub in two steps, an exchange over HTTP and then the WebSocket. `_conectando`
// is held over both, so one attempt runs at a time.
QCoro::Task<void> SincronizacaoAutomatica::_conectarHub(QHostAddress endereco, quint16 porta) {
    if (_ehHub || !_ligado || !_token || _conectando)
        co_return;
    if (conectadoAoHub() && _enderecoHub && _enderecoHub->first == endereco &&
        _enderecoHub->second == porta)
        co_return;
    _conectando = true;
    QPointer<SincronizacaoAutomatica> self(this);
    const quint64 geracao = _geracao;
    const QString token = *_token;
    // An announcement proves nothing: the link moves to this hub only after
    // an exchange with it, whose answer only a holder of the secret can seal.
    bool verificado = true;
    try {
        QCoro::Task<void> troca = _trocarComOHub(endereco, porta);
        co_await troca;
    } catch (...) {
        verificado = false;
    }
    if (!self)
        co_return;
    if (!verificado || !_ligado || _geracao != geracao) {
        _conectando = false;
        co_return;
    }

    auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    QUrl url;
    url.setScheme(QStringLiteral("ws"));
    url.setHost(endereco.toString());
    url.setPort(porta);
    url.setPath(QStringLiteral("/hub"));
    QNetworkRequest pedido(url);
    pedido.setRawHeader(cabecalhoToken, token.toUtf8());
    if (_opcoes.usarAlteracoes)
        pedido.setRawHeader(cabecalhoId, _id.toUtf8());
    // The signals are connected before open(), so none can be missed between the two calls.
    QFuture<bool> fAberto = esperarAbertura(socket, _opcoes.prazoAberturaHub);
    socket->open(pedido);
    const bool aberto = co_await fAberto;
    if (!self)
        co_return;
    _conectando = false;
    // The service may have been turned off while the socket was opening; the new socket is not yet
    // in `_hub`, so it has to be closed here.
    if (!aberto || !_ligado || _geracao != geracao) {
        socket->abort();
        socket->deleteLater();
        co_return;
    }
    _vigiarPing(socket);
    QPointer<QWebSocket> anterior = std::exchange(_hub, socket);
    _enderecoHub = std::make_pair(endereco, porta);
    // The earlier link gives way only now that the new one is open. Its signals are cut before
    // abort(), so that its handlers do not act on the new state.
    if (anterior && anterior != socket) {
        anterior->disconnect(this);
        anterior->abort();
        anterior->deleteLater();
    }
    connect(socket, &QWebSocket::textMessageReceived, this, [this](const QString& mensagem) {
        if (ehAvisoMudou(mensagem))
            _trocarComHub();
    });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] {
        socket->deleteLater();
        // A late signal from a socket that was replaced finds another one in `_hub` and leaves it
        // alone.
        if (_hub == socket) {
            _hub = nullptr;
            _enderecoHub.reset();
            _atualizarStatus();
        }
    });
    _atualizarStatus();
}

// One cycle runs at a time. A notice that comes meanwhile only sets `_repetir`, so several notices
// during one exchange lead to one more exchange, not to several.
void SincronizacaoAutomatica::_trocarComHub() {
    if (_trocando) {
        _repetir = true;
        return;
    }
    _trocando = true;
    futuroDeCorrotina<void>([this]() { return _cicloTrocaHub(); });
}

// Repeats the exchange while the hub answers that it is busy, and gives up after
// `tentativasHubOcupado` retries. Other failures go straight to the caller.
QCoro::Task<void> SincronizacaoAutomatica::_trocarComOHub(QHostAddress endereco, quint16 porta) {
    QPointer<SincronizacaoAutomatica> self(this);
    for (int tentativa = 1;; ++tentativa) {
        try {
            QCoro::Task<void> troca = _trocar(endereco, porta);
            co_await troca;
            co_return;
        } catch (const TrocaOcupada&) {
            if (tentativa > _opcoes.tentativasHubOcupado)
                throw;
        }
        // The wait stands outside the handler, because co_await may not appear inside a catch
        // block.
        if (!self)
            throw RegraNegocioException(textoDesligada);
        // The hub reads a few bodies at a time: this phone waits its turn (a
        // random share of the wait, so that phones told at once do not come
        // back at once).
        const auto base = _opcoes.esperaHubOcupado.count() * tentativa;
        // With a base wait of 1000 ms the second attempt has a `base` of 2000, so the pause lies
        // between 2000 and 4000 ms.
        const auto espera = std::chrono::milliseconds(
            base + QRandomGenerator::global()->bounded(static_cast<int>(base) + 1));
        QFuture<void> pausa = esperarPor(this, espera);
        co_await pausa;
        if (!self || !_ligado)
            throw RegraNegocioException(textoDesligada);
    }
}

QCoro::Task<void> SincronizacaoAutomatica::_cicloTrocaHub() {
    QPointer<SincronizacaoAutomatica> self(this);
    for (;;) {
        // Cleared before the exchange, not after it: a notice that arrives while it runs sets the
        // flag again and gets another round.
        _repetir = false;
        if (!_enderecoHub || !_ligado)
            break;
        // Copied and read anew in each round, as the link may move to another hub during an
        // exchange.
        const auto [endereco, porta] = *_enderecoHub;
        bool ok = true;
        try {
            QCoro::Task<void> troca = _trocarComOHub(endereco, porta);
            co_await troca;
        } catch (...) {
            ok = false;
        }
        if (!self)
            co_return;
        // A failed exchange ends the cycle even when a repeat was asked for; the next notice or
        // local change starts a new one.
        if (!ok || !_repetir)
            break;
    }
    _trocando = false;
}

// ---- local changes ------------------------------------------------------------

void SincronizacaoAutomatica::_aoMudar() {
    // A phone without a hub has nobody to tell at once; its changes go out with the exchanges that
    // announcements set off.
    if (!_ligado || !_debounce || !(_ehHub || conectadoAoHub()))
        return;
    _debounce->start();
}

void SincronizacaoAutomatica::_aoDebounce() {
    if (!_ligado)
        return;
    // The hub only sends a notice, and the phones come to fetch the data. A phone takes its change
    // to the hub itself.
    if (_ehHub) {
        futuroDeCorrotina<void>([this]() { return _avisarCelulares(); });
    } else {
        _trocarComHub();
    }
}

QCoro::Task<void> SincronizacaoAutomatica::_avisarCelulares() {
    QPointer<SincronizacaoAutomatica> self(this);
    const quint64 geracao = _geracao;
    // Stays empty when the number is unknown or cannot be read, and then no phone is passed over:
    // a needless notice costs one exchange, while a missing one would leave a phone behind.
    std::optional<quint64> atual;
    if (_opcoes.usarAlteracoes) {
        try {
            QFuture<VersaoDados> f = _backupService.versaoDados();
            const VersaoDados v = co_await f;
            if (!v.epoca.isEmpty())
                atual = v.sequencia;
        } catch (...) {
        }
    }
    if (!self || !_ligado || _geracao != geracao)
        co_return;
    // A copy, since _removerCliente() changes `_clientes` during the loop.
    const auto clientes = _clientes;
    for (const QPointer<QWebSocket>& c : clientes) {
        if (!c)
            continue;
        // A phone whose last answer already held everything written here
        // needs no notice: its own exchange brought the change.
        const QString id = c->property(propriedadeId).toString();
        if (atual && !id.isEmpty()) {
            const auto entregue = _entregueA.constFind(id);
            if (entregue != _entregueA.constEnd() && *entregue == *atual)
                continue;
        }
        // A socket that cannot take the notice is dropped at once, and the phone can link again at
        // a later announcement.
        if (c->state() != QAbstractSocket::ConnectedState || c->sendTextMessage(avisoMudou) <= 0)
            _removerCliente(c.data());
    }
    _clientes.removeIf([](const QPointer<QWebSocket>& c) { return !c; });
}

// ---- status -----------------------------------------------------------------

void SincronizacaoAutomatica::_atualizarStatus() {
    // After a turning off, a late caller must not replace the empty status.
    if (!_ligado)
        return;
    if (_ehHub) {
        const auto n = _clientes.size();
        if (n == 0)
            _definirStatus(
                QStringLiteral("Recepção pronta · esperando celulares da equipe na rede…"));
        else
            _definirStatus(QStringLiteral("Tempo real · ") + QString::number(n) + u' ' +
                           (n == 1 ? QStringLiteral("celular conectado")
                                   : QStringLiteral("celulares conectados")));
        return;
    }
    if (conectadoAoHub()) {
        _definirStatus(_ultimaSincronia
                           ? QStringLiteral("Tempo real com a recepção · sincronizado às ") +
                                 horaMinuto(*_ultimaSincronia)
                           : QStringLiteral("Tempo real com a recepção"));
        return;
    }
    _definirStatus(_ultimaSincronia
                       ? QStringLiteral("Equipe sincronizada às ") + horaMinuto(*_ultimaSincronia)
                       : QStringLiteral("Procurando outros aparelhos da equipe na rede…"));
}

void SincronizacaoAutomatica::_definirStatus(const QString& texto) {
    // The signal goes out only for a new text, so callers may refresh the status as often as they
    // like.
    if (texto == _status)
        return;
    _status = texto;
    emit statusMudou();
}

} // namespace vallora
