#pragma once

// A small HTTP/1.1 server on QTcpServer. Requests are parsed with
// Boost.Beast's parser under our own header and body limits; each connection
// carries one request and its answer, which always closes it.
//
// The handler receives each request as soon as its header is in, before any
// of the body is read, and decides: answer at once (a 401 or 404 needs no
// body), read the body (`lerCorpo`, capped while it streams) and answer, or
// hand a WebSocket upgrade to a QWebSocketServer. After an answer the server
// closes the connection gracefully: it shuts its sending side, then drains
// whatever the client still sends until the client closes or a deadline
// passes, so an answer sent before the body was read reaches the client as
// that answer and not as a connection reset.

#include "shared/http/erros_http.h"

#include <QByteArray>
#include <QFuture>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <chrono>
#include <functional>
#include <memory>

class QWebSocketServer;

namespace vallora {

struct OpcoesServidorHttp {
    // Request line and header fields together.
    std::size_t limiteCabecalho = 16 * 1024;
    qint64 limiteCorpo = limiteCorpoHttp;
    // The whole header must arrive within this time of the connection.
    std::chrono::milliseconds prazoCabecalho{15000};
    // Longest silence while a body is being read.
    std::chrono::milliseconds prazoLeitura{30000};
    // A closing connection drains what the client still sends until it has
    // been silent this long, and for no longer than the limit in all.
    std::chrono::milliseconds prazoEncerramento{5000};
    std::chrono::milliseconds limiteEncerramento{60000};
};

class ConexaoHttp;

// One request, as the handler sees it. A cheap handle: copies refer to the
// same request; once the connection is gone every call is harmless
// (`lerCorpo` fails with ConexaoHttpEncerrada, answers are dropped).
class RequisicaoHttp {
public:
    QByteArray metodo() const;
    // The request target as sent, and its path (up to any "?").
    QByteArray alvo() const;
    QByteArray caminho() const;
    // A header field's value (names compared without case), empty when absent.
    QByteArray cabecalho(QByteArrayView nome) const;
    bool temCabecalho(QByteArrayView nome) const;
    // A WebSocket upgrade: GET with "Connection: upgrade" and "Upgrade: websocket".
    bool pedeWebSocket() const;
    QHostAddress enderecoCliente() const;

    // The body, read once with the size limit. Fails with RegraNegocioException
    // "Dados grandes demais para sincronizar." as soon as the body (declared or
    // collected) goes over the limit, with FalhaProtocoloHttp for a malformed
    // body and ConexaoHttpEncerrada when the client goes away or falls silent.
    QFuture<QByteArray> lerCorpo() const;

    // Sends the answer (with `extras` as further header fields) and closes
    // the connection. Only the first answer counts.
    void responder(
        int status, const QByteArray& corpo = {},
        const QByteArray& tipoConteudo = QByteArrayLiteral("text/plain; charset=utf-8"),
        const QList<std::pair<QByteArray, QByteArray>>& extras = {}) const;

    // Hands the connection, its handshake still unread, to `servidor`
    // (QWebSocketServer::handleConnection), which answers the upgrade and
    // announces the new QWebSocket. False when this is no upgrade request or
    // the connection is gone or already answered.
    bool aceitarWebSocket(QWebSocketServer& servidor) const;

    // The connection is still open and unanswered.
    bool ativa() const;

private:
    friend class ConexaoHttp;
    struct Dados;
    std::shared_ptr<const Dados> _dados;
    QPointer<ConexaoHttp> _conexao;
};

class ServidorHttp : public QObject {
    Q_OBJECT
public:
    // Called on the server's thread for every request whose header was read.
    // Whatever it throws becomes a 500 answer.
    using Tratador = std::function<void(const RequisicaoHttp&)>;

    explicit ServidorHttp(Tratador tratador, OpcoesServidorHttp opcoes = {},
                          QObject* parent = nullptr);
    ~ServidorHttp() override;

    // Listens; port 0 lets the system choose. False when binding failed.
    bool ouvir(const QHostAddress& endereco = QHostAddress::AnyIPv4, quint16 porta = 0);
    bool ouvindo() const { return _servidor.isListening(); }
    quint16 porta() const { return _servidor.serverPort(); }

    // Stops listening. Open connections go on to their end, unless
    // `cortarConexoes`, which aborts them at once.
    void fechar(bool cortarConexoes);

    // Connections accepted and not yet closed.
    int conexoesAbertas() const;

    const OpcoesServidorHttp& opcoes() const { return _opcoes; }

private:
    friend class ConexaoHttp;
    void _novaConexao();
    void _entregar(const RequisicaoHttp& requisicao);

    QTcpServer _servidor;
    QList<QPointer<ConexaoHttp>> _conexoes;
    Tratador _tratador;
    OpcoesServidorHttp _opcoes;
};

} // namespace vallora
