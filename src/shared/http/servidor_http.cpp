/*
 * Accepts TCP connections, reads one HTTP request from each, gives it to the server's handler and
 * writes one answer before closing. A connection moves through a small set of states that decide
 * what an incoming byte, a timeout or a call from the handler may do. The header is parsed first
 * and the handler called at once; the body stays in the socket until the handler asks for it, and
 * arrives through a future. An upgrade request can instead pass its socket to a WebSocket server.
 * Connections are children of the server and delete themselves when they end, while the server
 * watches them through guarded pointers.
 */
#include "shared/http/servidor_http.h"

#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/http/cabecalho_http_p.h"
#include "shared/http/corpo_limitado_p.h"

#include <QDeadlineTimer>
#include <QPromise>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocketServer>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/status.hpp>

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace vallora {

namespace http = boost::beast::http;
using detalhe_http::CorpoLimitado;

namespace {

// Copies the text, because the view points into storage owned by the parser.
QByteArray textoDe(boost::beast::string_view s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

// Held through a shared pointer, so that the header getters of a request read from here and not
// from the connection.
struct RequisicaoHttp::Dados {
    detalhe_http::CabecalhoHttp cabecalho;
    QHostAddress cliente;
};

namespace detalhe_http {

// Returns the first field of that name, or null when there is none; the pointer is good only while
// the list stays unchanged.
const QByteArray* CabecalhoHttp::campo(QByteArrayView nome) const {
    for (const auto& [n, v] : campos) {
        if (n.compare(nome, Qt::CaseInsensitive) == 0) {
            return &v;
        }
    }
    return nullptr;
}

// Compares whole items after trimming: "keep-alive, Upgrade" holds "upgrade", but "upgrade-x" does
// not. A null value, from an absent field, holds nothing.
bool contemToken(const QByteArray* valor, QByteArrayView token) {
    if (!valor) {
        return false;
    }
    for (const QByteArray& parte : valor->split(',')) {
        if (parte.trimmed().compare(token, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

LeitorCabecalhoHttp::LeitorCabecalhoHttp(std::size_t limite)
    : _limite(limite) {
    _parser.header_limit(static_cast<std::uint32_t>(std::min<std::size_t>(limite, UINT32_MAX)));
    // No limit from the parser itself: the body type enforces ours.
    _parser.body_limit(std::numeric_limits<std::uint64_t>::max());
}

// Parsing resumes at the count of bytes already consumed, so each call must pass the same bytes
// again from the first one, with the new ones behind them. An error is final: later calls repeat
// it.
LeitorCabecalhoHttp::Estado LeitorCabecalhoHttp::ler(QByteArrayView visto) {
    if (_statusErro != 0) {
        return Estado::erro;
    }
    if (_parser.is_header_done()) {
        return Estado::pronto;
    }
    boost::beast::error_code ec;
    while (_lido < static_cast<std::size_t>(visto.size()) && !_parser.is_header_done()) {
        const std::size_t n =
            _parser.put(boost::asio::buffer(visto.data() + _lido, visto.size() - _lido), ec);
        _lido += n;
        // Not a failure: the bytes left over form an incomplete piece, which is offered again once
        // more have arrived.
        if (ec == http::error::need_more) {
            ec = {};
            break;
        }
        if (ec) {
            break;
        }
    }
    if (ec) {
        _statusErro = ec == http::error::header_limit ? 431 : 400;
        return Estado::erro;
    }
    if (!_parser.is_header_done()) {
        // A second ceiling on the bytes seen, for a header that is still unfinished without the
        // parser having reported its own limit.
        if (static_cast<std::size_t>(visto.size()) > _limite + 4096) {
            _statusErro = 431;
            return Estado::erro;
        }
        return Estado::incompleto;
    }
    const auto& msg = _parser.get();
    _cabecalho.metodo = textoDe(msg.method_string());
    _cabecalho.alvo = textoDe(msg.target());
    for (const auto& campo : msg) {
        _cabecalho.campos.append({textoDe(campo.name_string()), textoDe(campo.value())});
    }
    // Beast writes the version as 11 for HTTP/1.1.
    _cabecalho.upgrade = msg.version() == 11 && _cabecalho.metodo == "GET" &&
                         contemToken(_cabecalho.campo("connection"), "upgrade") &&
                         contemToken(_cabecalho.campo("upgrade"), "websocket");
    // The parser is already done at the end of the header only when no body is to follow.
    _cabecalho.semCorpo = _parser.is_done();
    return Estado::pronto;
}

} // namespace detalhe_http

// One accepted connection: reads one request, hands it to the server's
// handler, writes one answer and closes.
class ConexaoHttp : public QObject {
public:
    ConexaoHttp(QTcpSocket* socket, ServidorHttp& servidor);
    ~ConexaoHttp() override;

    QFuture<QByteArray> lerCorpo();
    void responder(int status, const QByteArray& corpo, const QByteArray& tipo,
                   const QList<std::pair<QByteArray, QByteArray>>& extras = {});
    bool aceitarWebSocket(QWebSocketServer& ws);
    // True while the handler still owes an answer, whether or not it is reading the body.
    bool ativa() const { return _estado == Estado::comTratador || _estado == Estado::lendoCorpo; }
    bool encerrada() const { return _estado == Estado::fim; }
    void cortar();

private:
    // The usual path is cabecalho, comTratador, respondendo, encerrando, fim, with a detour from
    // comTratador to lendoCorpo and back. A malformed header goes straight from cabecalho to
    // respondendo, and a cut or a closed connection can lead to fim from the states before it.
    enum class Estado { cabecalho, comTratador, lendoCorpo, respondendo, encerrando, fim };

    void _aoLer();
    void _aoFechar();
    void _lerCabecalho();
    void _lerCorpo();
    void _falharCorpo(const QException& erro);
    void _aposEscrever();
    void _terminar();

    QTcpSocket* _socket;
    ServidorHttp& _servidor;
    OpcoesServidorHttp _opcoes;
    Estado _estado = Estado::cabecalho;
    // One timer serves the header, the body and the closing wait in turn, so each change of state
    // must stop or restart it. It is stopped while the handler holds the request without reading
    // the body.
    QTimer _prazo;
    QDeadlineTimer _limiteEncerramento;

    detalhe_http::LeitorCabecalhoHttp _leitor;
    // Filled only for a request that is not an upgrade; being empty is what later permits the
    // WebSocket handover.
    std::optional<http::request_parser<CorpoLimitado>> _parserCorpo;
    bool _semCorpo = false;
    // Bytes taken from the socket that the body parser has not consumed yet.
    QByteArray _pendente;
    std::optional<QPromise<QByteArray>> _promessa;
    bool _corpoPedido = false;
};

ConexaoHttp::ConexaoHttp(QTcpSocket* socket, ServidorHttp& servidor)
    : QObject(&servidor)
    , _socket(socket)
    , _servidor(servidor)
    , _opcoes(servidor.opcoes())
    , _leitor(_opcoes.limiteCabecalho) {
    // The connection takes over the socket, which then goes away with it.
    _socket->setParent(this);
    // Bounded buffering: when the handler has not asked for the body yet, the
    // kernel's window holds the client back.
    _socket->setReadBufferSize(256 * 1024);
    _socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);

    _prazo.setSingleShot(true);
    connect(&_prazo, &QTimer::timeout, this, [this] {
        // Whoever waits for the body is told before the socket is cut.
        if (_estado == Estado::lendoCorpo) {
            _falharCorpo(ConexaoHttpEncerrada());
        }
        _socket->abort();
        _terminar();
    });
    connect(_socket, &QTcpSocket::readyRead, this, &ConexaoHttp::_aoLer);
    connect(_socket, &QTcpSocket::bytesWritten, this, &ConexaoHttp::_aposEscrever);
    connect(_socket, &QTcpSocket::disconnected, this, &ConexaoHttp::_aoFechar);
    connect(_socket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        // An error that leaves the socket connected is not an end. One that ends it may come
        // together with the disconnected signal, and the second pass then finds the state at fim.
        if (_socket && _socket->state() != QAbstractSocket::ConnectedState) {
            _aoFechar();
        }
    });
    _prazo.start(_opcoes.prazoCabecalho);
    // Bytes that came before the signals were connected may bring no readyRead. The call is queued
    // so that the handler does not run before the constructor has returned and the server has
    // listed the connection.
    if (_socket->bytesAvailable() > 0) {
        QMetaObject::invokeMethod(this, &ConexaoHttp::_aoLer, Qt::QueuedConnection);
    }
}

// A promise is still here only if the connection is destroyed in the middle of a body; its waiter
// then gets a typed exception instead of a bare cancellation.
ConexaoHttp::~ConexaoHttp() {
    if (_promessa) {
        _promessa->setException(ConexaoHttpEncerrada());
        _promessa->finish();
    }
}

void ConexaoHttp::_aoLer() {
    switch (_estado) {
    case Estado::cabecalho:
        _lerCabecalho();
        break;
    case Estado::lendoCorpo:
        _lerCorpo();
        break;
    case Estado::encerrando:
        // Drained and dropped. While the client keeps sending (a large body
        // refused early), the wait goes on, up to the overall limit.
        _socket->readAll();
        if (!_limiteEncerramento.hasExpired()) {
            _prazo.start(std::min(_opcoes.prazoEncerramento,
                                  std::chrono::milliseconds(_limiteEncerramento.remainingTime())));
        }
        break;
    default:
        break; // held in the socket until the handler asks for the body
    }
}

void ConexaoHttp::_aoFechar() {
    if (_estado == Estado::lendoCorpo) {
        // The last bytes may have come with the close.
        _lerCorpo();
        if (_estado == Estado::lendoCorpo) {
            _falharCorpo(ConexaoHttpEncerrada());
        }
    }
    _terminar();
}

// May run several times, until the header is complete. Each pass peeks from the first byte, as the
// reader requires, and a malformed header is answered here without reaching the handler.
void ConexaoHttp::_lerCabecalho() {
    // The header is parsed from a peek, so that a WebSocket upgrade can be
    // handed on with its handshake still unread.
    const QByteArray visto = _socket->peek(_socket->bytesAvailable());
    switch (_leitor.ler(visto)) {
    case detalhe_http::LeitorCabecalhoHttp::Estado::erro:
        responder(_leitor.statusErro(), {}, {});
        return;
    case detalhe_http::LeitorCabecalhoHttp::Estado::incompleto:
        return;
    case detalhe_http::LeitorCabecalhoHttp::Estado::pronto:
        break;
    }
    _prazo.stop();

    auto dados = std::make_shared<RequisicaoHttp::Dados>();
    dados->cabecalho = _leitor.cabecalho();
    dados->cliente = _socket->peerAddress();
    _semCorpo = dados->cabecalho.semCorpo;

    if (!dados->cabecalho.upgrade) {
        // Past the header, bytes are read for real.
        _socket->read(static_cast<qint64>(_leitor.consumido()));
        // The body parser takes over the state left by the header parser, so this must come before
        // any body byte is parsed. The header reader is not used again, because the state changes
        // below.
        _parserCorpo.emplace(std::move(_leitor.parser()));
        _parserCorpo->body_limit(std::numeric_limits<std::uint64_t>::max());
        _parserCorpo->eager(true);
        // The limit starts at zero, which would refuse every body that is not empty, so it has to
        // be set before parsing goes on.
        _parserCorpo->get().body().limite = _opcoes.limiteCorpo;
    }
    // Set before the handler is called, since the handler may read the body, answer or upgrade
    // right away and those methods check the state.
    _estado = Estado::comTratador;

    RequisicaoHttp requisicao;
    requisicao._dados = std::move(dados);
    requisicao._conexao = this;
    _servidor._entregar(requisicao);
}

// The body can be asked for once; a second call, an upgrade request or a connection past this
// stage gets a failed future. A request without a body gets an empty one at once.
QFuture<QByteArray> ConexaoHttp::lerCorpo() {
    if (_estado != Estado::comTratador || _corpoPedido || !_parserCorpo) {
        return QtFuture::makeExceptionalFuture<QByteArray>(ConexaoHttpEncerrada());
    }
    _corpoPedido = true;
    if (_semCorpo) {
        return QtFuture::makeReadyFuture(QByteArray());
    }
    const auto declarado = _parserCorpo->content_length();
    // Refused before the 100 Continue below, so a client that waits for it is not invited to send.
    // The state is unchanged and the handler can still answer.
    if (declarado && *declarado > static_cast<std::uint64_t>(_opcoes.limiteCorpo)) {
        return QtFuture::makeExceptionalFuture<QByteArray>(
            RegraNegocioException(QString::fromUtf16(mensagemCorpoGrandeHttp)));
    }
    // A client that waits for leave to send its body gets it now.
    const auto expect = _parserCorpo->get().find(http::field::expect);
    if (expect != _parserCorpo->get().end() &&
        textoDe(expect->value()).trimmed().compare("100-continue", Qt::CaseInsensitive) == 0) {
        _socket->write("HTTP/1.1 100 Continue\r\n\r\n");
    }
    _promessa.emplace();
    _promessa->start();
    QFuture<QByteArray> futuro = _promessa->future();
    _estado = Estado::lendoCorpo;
    _prazo.start(_opcoes.prazoLeitura);
    // The body may already be waiting in the socket, with no further readyRead to announce it.
    // Queued, so that the caller has the future before it can be fulfilled.
    QMetaObject::invokeMethod(this, &ConexaoHttp::_lerCorpo, Qt::QueuedConnection);
    return futuro;
}

namespace {

// Acknowledges at once what was read. Clients that write a request in pieces
// without TCP_NODELAY (QNetworkAccessManager does) hold their last piece until
// the previous one is acknowledged, and the system would delay that
// acknowledgement by up to 40 ms. The option does not stick, so it is set
// again after each read.
void confirmarJa([[maybe_unused]] QTcpSocket* socket) {
#ifdef TCP_QUICKACK
    const int fd = static_cast<int>(socket->socketDescriptor());
    const int sim = 1;
    if (fd != -1) {
        ::setsockopt(fd, IPPROTO_TCP, TCP_QUICKACK, &sim, sizeof sim);
    }
#endif
}

} // namespace

void ConexaoHttp::_lerCorpo() {
    if (_estado != Estado::lendoCorpo) {
        return;
    }
    confirmarJa(_socket);
    while (_socket->bytesAvailable() > 0 || !_pendente.isEmpty()) {
        _pendente.append(_socket->read(256 * 1024));
        // Restarted at each piece, so the deadline limits the silence between pieces and not the
        // whole body.
        _prazo.start(_opcoes.prazoLeitura);
        qsizetype usado = 0;
        boost::beast::error_code ec;
        while (usado < _pendente.size() && !_parserCorpo->is_done()) {
            const std::size_t n = _parserCorpo->put(
                boost::asio::buffer(_pendente.constData() + usado, _pendente.size() - usado), ec);
            usado += static_cast<qsizetype>(n);
            if (ec == http::error::need_more) {
                ec = {};
                break; // a partial chunk header: wait for more
            }
            if (ec) {
                break;
            }
        }
        // What the parser left, such as half of a chunk header, stays in front of the next bytes
        // read.
        _pendente.remove(0, usado);
        if (ec) {
            // The body type's own mark tells a body over the limit from a malformed one, since
            // both arrive as a parser error.
            if (_parserCorpo->get().body().excedeu) {
                _falharCorpo(RegraNegocioException(QString::fromUtf16(mensagemCorpoGrandeHttp)));
            } else {
                _falharCorpo(FalhaProtocoloHttp());
            }
            return;
        }
        if (_parserCorpo->is_done()) {
            _prazo.stop();
            // The state is restored and the promise moved out before it is fulfilled, because a
            // continuation may run inside finish() and call back into this connection to answer.
            _estado = Estado::comTratador;
            QByteArray corpo = std::move(_parserCorpo->get().body().bytes);
            auto promessa = std::move(*_promessa);
            _promessa.reset();
            promessa.addResult(std::move(corpo));
            promessa.finish();
            return;
        }
        // Without this, leftover bytes that cannot be parsed yet would keep the loop turning.
        if (_socket->bytesAvailable() == 0) {
            return;
        }
    }
}

// Goes back to comTratador, so that the handler can still send an answer, for instance after a
// body over the limit. The promise leaves its member first, as a continuation may enter this
// object again.
void ConexaoHttp::_falharCorpo(const QException& erro) {
    _prazo.stop();
    if (_estado == Estado::lendoCorpo) {
        _estado = Estado::comTratador;
    }
    if (_promessa) {
        auto promessa = std::move(*_promessa);
        _promessa.reset();
        promessa.setException(erro);
        promessa.finish();
    }
}

void ConexaoHttp::responder(int status, const QByteArray& corpo, const QByteArray& tipo,
                            const QList<std::pair<QByteArray, QByteArray>>& extras) {
    // The first answer wins; later ones are dropped in silence.
    if (_estado == Estado::respondendo || _estado == Estado::encerrando || _estado == Estado::fim) {
        return;
    }
    const bool lendo = _estado == Estado::lendoCorpo;
    _prazo.stop();
    _estado = Estado::respondendo;
    if (lendo) {
        // Whoever waits for the body hears of it; an answer it tries to give
        // from there is dropped, as this one is first.
        if (_promessa) {
            auto promessa = std::move(*_promessa);
            _promessa.reset();
            promessa.setException(ConexaoHttpEncerrada());
            promessa.finish();
        }
    }
    const auto razao = http::obsolete_reason(static_cast<http::status>(status));
    QByteArray saida = "HTTP/1.1 " + QByteArray::number(status) + ' ' + textoDe(razao) + "\r\n";
    if (!corpo.isEmpty() && !tipo.isEmpty()) {
        saida += "Content-Type: " + tipo + "\r\n";
    }
    for (const auto& [nome, valor] : extras) {
        // Names and values of our own; line breaks would start another field.
        if (!nome.contains('\n') && !nome.contains('\r') && !valor.contains('\n') &&
            !valor.contains('\r')) {
            saida += nome + ": " + valor + "\r\n";
        }
    }
    // The length is written even when it is zero, so the client knows where the answer ends
    // without waiting for the close.
    saida +=
        "Content-Length: " + QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n";
    _socket->write(saida);
    _socket->write(corpo);
    // Returns at once while bytes are queued; the bytesWritten signal then calls it again.
    _aposEscrever();
}

// The state check also filters out the signal for the interim 100 Continue, which is sent while
// the body is being read.
void ConexaoHttp::_aposEscrever() {
    if (_estado != Estado::respondendo || _socket->bytesToWrite() > 0) {
        return;
    }
    // All of the answer is with the system: shut our sending side (the client
    // reads the answer and then the end), then drain until the client closes.
    _estado = Estado::encerrando;
    // Only the sending half is shut, directly on the descriptor. A full close with unread bytes
    // could make TCP reset the connection and cost the client the answer.
    const qintptr fd = _socket->socketDescriptor();
    if (fd != -1) {
#ifdef Q_OS_WIN
        ::shutdown(static_cast<SOCKET>(fd), SD_SEND);
#else
        ::shutdown(static_cast<int>(fd), SHUT_WR);
#endif
    }
    // Zero means no bound in Qt, so what the client still sends is taken in and thrown away.
    _socket->setReadBufferSize(0);
    _socket->readAll();
    _limiteEncerramento.setRemainingTime(_opcoes.limiteEncerramento);
    _prazo.start(_opcoes.prazoEncerramento);
}

// Works only for an upgrade request not yet answered, whose handshake is still unread in the
// socket. Returns false otherwise and leaves the connection as it was.
bool ConexaoHttp::aceitarWebSocket(QWebSocketServer& ws) {
    if (_estado != Estado::comTratador || _parserCorpo) {
        return false;
    }
    _estado = Estado::fim;
    _prazo.stop();
    // From here on the socket's events no longer concern this object. Clearing the parent and the
    // pointer keeps the deferred deletion from taking the socket along.
    _socket->disconnect(this);
    _socket->setReadBufferSize(0);
    _socket->setParent(nullptr);
    QTcpSocket* socket = _socket;
    _socket = nullptr;
    ws.handleConnection(socket);
    deleteLater();
    return true;
}

void ConexaoHttp::cortar() {
    if (_estado == Estado::fim) {
        return;
    }
    if (_estado == Estado::lendoCorpo) {
        _falharCorpo(ConexaoHttpEncerrada());
    }
    // The abort may emit disconnected and end the connection from within; the call that follows
    // then finds the state at fim and returns.
    _socket->abort();
    _terminar();
}

// Every way of closing ends here, except the WebSocket handover. Repeated calls do nothing, and
// deletion is deferred because a signal of the socket may still be on the stack.
void ConexaoHttp::_terminar() {
    if (_estado == Estado::fim) {
        return;
    }
    _estado = Estado::fim;
    _prazo.stop();
    if (_socket) {
        _socket->disconnect(this);
        _socket->abort();
    }
    deleteLater();
}

// ---- RequisicaoHttp --------------------------------------------------------

QByteArray RequisicaoHttp::metodo() const {
    return _dados ? _dados->cabecalho.metodo : QByteArray();
}
QByteArray RequisicaoHttp::alvo() const {
    return _dados ? _dados->cabecalho.alvo : QByteArray();
}
// Cuts the query off without decoding: "/a/b?x=1" gives "/a/b".
QByteArray RequisicaoHttp::caminho() const {
    const QByteArray a = alvo();
    const auto i = a.indexOf('?');
    return i < 0 ? a : a.left(i);
}
// An absent field and an empty one both give empty text; temCabecalho tells them apart.
QByteArray RequisicaoHttp::cabecalho(QByteArrayView nome) const {
    const QByteArray* v = _dados ? _dados->cabecalho.campo(nome) : nullptr;
    return v ? *v : QByteArray();
}
bool RequisicaoHttp::temCabecalho(QByteArrayView nome) const {
    return _dados && _dados->cabecalho.campo(nome);
}
bool RequisicaoHttp::pedeWebSocket() const {
    return _dados && _dados->cabecalho.upgrade;
}
QHostAddress RequisicaoHttp::enderecoCliente() const {
    return _dados ? _dados->cliente : QHostAddress();
}

QFuture<QByteArray> RequisicaoHttp::lerCorpo() const {
    if (!_conexao) {
        return QtFuture::makeExceptionalFuture<QByteArray>(ConexaoHttpEncerrada());
    }
    return _conexao->lerCorpo();
}

// Does nothing when the request no longer has a connection, so a late answer needs no check by the
// caller.
void RequisicaoHttp::responder(int status, const QByteArray& corpo, const QByteArray& tipoConteudo,
                               const QList<std::pair<QByteArray, QByteArray>>& extras) const {
    if (_conexao) {
        _conexao->responder(status, corpo, tipoConteudo, extras);
    }
}

bool RequisicaoHttp::aceitarWebSocket(QWebSocketServer& servidor) const {
    return _conexao && _conexao->aceitarWebSocket(servidor);
}

bool RequisicaoHttp::ativa() const {
    return _conexao && _conexao->ativa();
}

// ---- ServidorHttp ----------------------------------------------------------

ServidorHttp::ServidorHttp(Tratador tratador, OpcoesServidorHttp opcoes, QObject* parent)
    : QObject(parent)
    , _tratador(std::move(tratador))
    , _opcoes(opcoes) {
    connect(&_servidor, &QTcpServer::newConnection, this, &ServidorHttp::_novaConexao);
}

// Connections are cut while the server's members still exist, since they refer back to the server;
// the base class would delete them only after those members are gone.
ServidorHttp::~ServidorHttp() {
    _servidor.close();
    fechar(true);
}

bool ServidorHttp::ouvir(const QHostAddress& endereco, quint16 porta) {
    return _servidor.listen(endereco, porta);
}

// Stops listening; without the flag, connections already handed out go on to their normal end.
void ServidorHttp::fechar(bool cortarConexoes) {
    _servidor.close();
    if (cortarConexoes) {
        // Walks a copy, because failing a body can run continuations that change the list. A
        // connection deleted meanwhile reads as null.
        const auto conexoes = _conexoes;
        for (const QPointer<ConexaoHttp>& c : conexoes) {
            if (c) {
                c->cortar();
            }
        }
    }
}

int ServidorHttp::conexoesAbertas() const {
    int n = 0;
    for (const QPointer<ConexaoHttp>& c : _conexoes) {
        // An ended connection stays in the list until its deferred deletion, so it is left out of
        // the count by its state.
        n += c && !c->encerrada() ? 1 : 0;
    }
    return n;
}

void ServidorHttp::_novaConexao() {
    // Entries of deleted connections are cleared only here, when a new one comes in.
    _conexoes.removeIf([](const QPointer<ConexaoHttp>& c) { return c.isNull(); });
    // One signal may stand for several waiting sockets, so they are taken until none is left.
    while (QTcpSocket* socket = _servidor.nextPendingConnection()) {
        _conexoes.append(new ConexaoHttp(socket, *this));
    }
}

// An exception from the handler must not travel on into Qt's event loop. The 500 has no effect if
// the handler had already answered or upgraded the connection.
void ServidorHttp::_entregar(const RequisicaoHttp& requisicao) {
    try {
        _tratador(requisicao);
    } catch (...) {
        requisicao.responder(500);
    }
}

} // namespace vallora
