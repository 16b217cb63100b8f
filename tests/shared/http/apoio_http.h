/*
 * Lets a test talk to a real HTTP server over loopback, either through the HTTP client or byte by
 * byte. ServidorDeTeste starts listening in its constructor and passes requests to whatever
 * handler is set at that moment. clienteBruto sends hand-made bytes, which pedidoPost can build,
 * and its future gives what came back and who closed.
 */
#pragma once

// Loopback helpers of the HTTP suites: a server with a replaceable handler
// and a raw client on a worker thread (blocking calls there cannot stall the
// server, which runs on the test's event loop).

#include "../backup/esperar_futuro.h"
#include "shared/http/servidor_http.h"

#include <QTcpSocket>
#include <QtConcurrent/QtConcurrentRun>
#include <functional>

namespace vallora::teste {

struct ServidorDeTeste {
    // Declared before the server, so it is built first and destroyed last. The server's callback
    // reads it through this, so a test may replace it after construction. Until then requests get
    // a 204.
    std::function<void(const RequisicaoHttp&)> tratador = [](const RequisicaoHttp& r) {
        r.responder(204);
    };
    ServidorHttp servidor;

    explicit ServidorDeTeste(OpcoesServidorHttp opcoes = {})
        : servidor([this](const RequisicaoHttp& r) { tratador(r); }, opcoes) {
        // Port 0 lets the system pick a free port; porta() tells which.
        EXPECT_TRUE(servidor.ouvir(QHostAddress::LocalHost, 0));
    }
    quint16 porta() const { return servidor.porta(); }
    QUrl url(const char* caminho = "/sync") const {
        QUrl u;
        u.setScheme(QStringLiteral("http"));
        u.setHost(QStringLiteral("127.0.0.1"));
        u.setPort(porta());
        u.setPath(QString::fromLatin1(caminho));
        return u;
    }
};

struct RespostaBruta {
    QByteArray bytes;
    bool conectou = false;
    bool fechadoPeloServidor = false;

    QByteArray linhaDeStatus() const { return bytes.left(bytes.indexOf("\r\n")); }
    QByteArray corpo() const { return bytes.mid(bytes.indexOf("\r\n\r\n") + 4); }
};

// Sends `envio` in pieces (with `pausaMs` between them), then reads until the
// server closes or `limiteMs` passes.
inline QFuture<RespostaBruta> clienteBruto(quint16 porta, QList<QByteArray> envio, int pausaMs = 0,
                                           int limiteMs = 10000) {
    // Captures by copy, since the worker may run after the caller's arguments are gone.
    return QtConcurrent::run([=]() {
        RespostaBruta r;
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, porta);
        r.conectou = s.waitForConnected(5000);
        if (!r.conectou) {
            return r;
        }
        for (const QByteArray& pedaco : envio) {
            s.write(pedaco);
            while (s.bytesToWrite() > 0 && s.state() == QAbstractSocket::ConnectedState) {
                s.waitForBytesWritten(1000);
                // Keeps an answer that arrives while the pieces are still being sent.
                if (s.bytesAvailable() > 0) {
                    r.bytes += s.readAll();
                }
            }
            if (pausaMs > 0) {
                QThread::msleep(static_cast<unsigned long>(pausaMs));
            }
            if (s.state() != QAbstractSocket::ConnectedState) {
                break;
            }
        }
        // Counted from the end of the sending. With 0 the loop is skipped and the socket closes at
        // once, a client that leaves early.
        QDeadlineTimer prazo(limiteMs);
        while (s.state() == QAbstractSocket::ConnectedState && !prazo.hasExpired()) {
            if (s.waitForReadyRead(100)) {
                r.bytes += s.readAll();
            }
        }
        // Picks up what arrived together with the close.
        r.bytes += s.readAll();
        r.fechadoPeloServidor = s.state() != QAbstractSocket::ConnectedState;
        return r;
    });
}

// The length is declared as given and not compared with any body, so a test can announce more than
// it sends, or -1. Each line in `extras` must end with its own CRLF.
inline QByteArray pedidoPost(const QByteArray& caminho, qint64 tamanho,
                             const QByteArray& extras = {}) {
    return "POST " + caminho +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + QByteArray::number(tamanho) +
           "\r\n" + extras + "\r\n";
}

} // namespace vallora::teste
