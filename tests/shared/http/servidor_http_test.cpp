/*
 * Drives ServidorHttp over loopback through whole exchanges: reading bodies, limits, deadlines,
 * early answers, shutdown and the hand-over to a QWebSocketServer. Handlers run on the test's
 * event loop, receive a RequisicaoHttp and may answer at once, after lerCorpo finishes or from a
 * copy kept for later. Well-formed requests mostly go through ClienteHttp, while clienteBruto
 * sends what a proper client would not, such as split, endless or invalid input. Waiting must keep
 * the loop turning, through esperar or rodarAte, because the server does its work there. The last
 * group shares a fixture that accepts upgrades on "/hub".
 */
#include "apoio_http.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/http/cliente_http.h"

#include <QElapsedTimer>
#include <QWebSocket>
#include <QWebSocketServer>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vallora {
namespace {

using teste::clienteBruto;
using teste::esperar;
using teste::pedidoPost;
using teste::ServidorDeTeste;

const QString corpoGrande = QString::fromUtf16(mensagemCorpoGrandeHttp);

// Reads the body and answers with what happened: 200 and the body, 422 and
// the rule's message, or 500 and the failure's kind.
void ecoar(const RequisicaoHttp& r) {
    // Each onFailed handles just its own exception type and lets the others pass to the next. The
    // request is captured by value because these continuations run after the handler has returned.
    r.lerCorpo()
        .then([r](const QByteArray& corpo) { r.responder(200, corpo); })
        .onFailed([r](const RegraNegocioException& e) { r.responder(422, e.mensagem().toUtf8()); })
        .onFailed([r](const ConexaoHttpEncerrada&) { r.responder(500, "encerrada"); })
        .onFailed([r](const FalhaProtocoloHttp&) { r.responder(500, "protocolo"); });
}

RespostaHttp postar(const ServidorDeTeste& s, const QByteArray& corpo,
                    const char* caminho = "/sync", OpcoesClienteHttp opcoes = {}) {
    // Waits up to 60 seconds, since some callers post bodies of several megabytes.
    return esperar(ClienteHttp::post(s.url(caminho), corpo,
                                     {{"Content-Type", "application/octet-stream"}}, opcoes),
                   60000);
}

TEST(ServidorHttp, EntregaMetodoCaminhoCabecalhosECorpo) {
    ServidorDeTeste s;
    QByteArray metodo, caminho, alvo, token;
    bool temAusente = true;
    s.tratador = [&](const RequisicaoHttp& r) {
        metodo = r.metodo();
        caminho = r.caminho();
        alvo = r.alvo();
        // The client sends this name in lower case, so the lookup must ignore case.
        token = r.cabecalho("X-SYNC-AUTH");
        temAusente = r.temCabecalho("x-ausente");
        ecoar(r);
    };
    const RespostaHttp resp = esperar(
        ClienteHttp::post(s.url("/sync"), "corpo \x00 binário", {{"x-sync-auth", "token=="}}));
    EXPECT_EQ(resp.status, 200);
    EXPECT_EQ(resp.corpo, QByteArray("corpo \x00 binário"));
    EXPECT_EQ(metodo, "POST");
    EXPECT_EQ(caminho, "/sync");
    EXPECT_EQ(token, "token==");
    EXPECT_FALSE(temAusente);

    // The variables are overwritten by this second request, which is why the first one is checked
    // above. alvo keeps the query string and caminho drops it. A GET without a body reads as an
    // empty one, so ecoar still answers 200.
    const auto bruto =
        esperar(clienteBruto(s.porta(), {"GET /sync?v=1 HTTP/1.1\r\nHost: x\r\n\r\n"}));
    EXPECT_EQ(bruto.linhaDeStatus(), "HTTP/1.1 200 OK");
    EXPECT_EQ(alvo, "/sync?v=1");
    EXPECT_EQ(caminho, "/sync");
    // The server announces the close and carries it out after a single exchange.
    EXPECT_TRUE(bruto.fechadoPeloServidor);
    EXPECT_TRUE(bruto.bytes.contains("Connection: close\r\n"));
}

TEST(ServidorHttp, CorpoEmPedacosETransferenciaChunked) {
    ServidorDeTeste s;
    s.tratador = ecoar;
    // 3, 4 and 3 bytes make up the 10 declared. The 30 ms pauses let the pieces reach the server
    // as separate reads.
    const auto emPedacos =
        esperar(clienteBruto(s.porta(), {pedidoPost("/sync", 10), "abc", "defg", "hij"}, 30));
    EXPECT_EQ(emPedacos.linhaDeStatus(), "HTTP/1.1 200 OK");
    EXPECT_EQ(emPedacos.corpo(), "abcdefghij");

    // The cuts fall in awkward places: inside the data of the first chunk, right after the size
    // digit of the second, and before the CRLF that ends that size line. Chunks of 5 and 3 bytes
    // give "abcdefgh".
    const auto chunked = esperar(
        clienteBruto(s.porta(),
                     {"POST /sync HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n",
                      "5\r\nabc", "de\r\n3", "\r\nfgh\r\n0\r\n\r\n"},
                     30));
    EXPECT_EQ(chunked.linhaDeStatus(), "HTTP/1.1 200 OK");
    EXPECT_EQ(chunked.corpo(), "abcdefgh");
}

TEST(ServidorHttp, ContinueSoQuandoOCorpoEhPedido) {
    ServidorDeTeste s;
    s.tratador = [](const RequisicaoHttp& r) {
        if (r.caminho() == "/ler") {
            ecoar(r);
        } else {
            r.responder(401);
        }
    };
    const QByteArray expect = "Expect: 100-continue\r\n";
    // The interim 100 has to come first, then the real answer, because this handler asks for the
    // body. The raw client does not wait for it and sends "abc" after its pause anyway.
    const auto lido = esperar(clienteBruto(s.porta(), {pedidoPost("/ler", 3, expect), "abc"}, 50));
    EXPECT_TRUE(lido.bytes.startsWith("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n"));
    EXPECT_TRUE(lido.bytes.endsWith("\r\n\r\nabc"));
    // This handler answers without calling lerCorpo, so the first line is already the 401 and no
    // 100 comes before it.
    const auto recusado = esperar(clienteBruto(s.porta(), {pedidoPost("/sync", 3, expect)}));
    EXPECT_EQ(recusado.linhaDeStatus(), "HTTP/1.1 401 Unauthorized");
}

TEST(ServidorHttp, RespostaAntesDoCorpoChegaComoRespostaENaoComoReset) {
    ServidorDeTeste s;
    int lidos = 0;
    s.tratador = [&](const RequisicaoHttp& r) {
        ++lidos;
        r.responder(401); // the token is wrong: the body is never read
    };
    // Closing a TCP socket while received data is still unread makes the system send a reset,
    // which can destroy an answer the client has not read yet. With 8 MiB on its way, the 401
    // arrives reliably only if the server goes on taking in the body before it closes.
    const QByteArray corpo(8 * 1024 * 1024, 'x');
    const RespostaHttp viaQt = postar(s, corpo);
    EXPECT_EQ(viaQt.status, 401);

    const auto bruto = esperar(clienteBruto(s.porta(), {pedidoPost("/sync", corpo.size()), corpo}));
    EXPECT_EQ(bruto.linhaDeStatus(), "HTTP/1.1 401 Unauthorized");
    // The bytes must end with the blank line, so nothing follows the empty answer.
    EXPECT_TRUE(bruto.bytes.endsWith("Content-Length: 0\r\nConnection: close\r\n\r\n"));
    // One call for each of the two posts: the unread body is not taken for another request.
    EXPECT_EQ(lidos, 2);
}

TEST(ServidorHttp, EncerramentoEsperaEnquantoOClienteEnvia) {
    OpcoesServidorHttp opcoes;
    // The first value bounds a single silence while the server drains what the client still sends;
    // the second bounds the whole drain.
    opcoes.prazoEncerramento = std::chrono::milliseconds(300);
    opcoes.limiteEncerramento = std::chrono::milliseconds(1500);
    ServidorDeTeste s(opcoes);
    s.tratador = [](const RequisicaoHttp& r) {
        r.responder(401);
    };
    // A plain socket client that, like many, goes on sending after the
    // server's end of stream and reads only at the end: silences shorter than
    // the drain's deadline, longer than it in all.
    auto lento = [porta = s.porta()](int pedacos) {
        return QtConcurrent::run([porta, pedacos]() {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(porta);
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            QByteArray lido;
            if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
                const QByteArray cab = pedidoPost("/sync", qint64(pedacos) * 4096);
                ::send(fd, cab.constData(), size_t(cab.size()), MSG_NOSIGNAL);
                const QByteArray pedaco(4096, 'x');
                for (int i = 0; i < pedacos; ++i) {
                    QThread::msleep(150);
                    // Sending on a connection the server has cut would raise SIGPIPE and end the
                    // whole test process; with MSG_NOSIGNAL it returns an error instead and the
                    // loop stops.
                    if (::send(fd, pedaco.constData(), size_t(pedaco.size()), MSG_NOSIGNAL) < 0) {
                        break;
                    }
                }
                char buf[4096];
                ssize_t n;
                // recv gives 0 at the end of the stream and -1 after a reset. Either one ends the
                // loop, with what was read before it kept.
                while ((n = ::recv(fd, buf, sizeof buf, 0)) > 0) {
                    lido.append(buf, n);
                }
            }
            ::close(fd);
            return lido;
        });
    };
    QElapsedTimer relogio;
    relogio.start();
    // Six pauses of 150 ms add up to 900 ms: each is below the 300 ms silence and the total is
    // below the 1500 ms limit, so the answer must survive. The lower bound of 800 ms shows that
    // the client really kept sending.
    const QByteArray dentro = esperar(lento(6)); // about 0.9 s of sending
    EXPECT_TRUE(dentro.startsWith("HTTP/1.1 401 Unauthorized\r\n")) << dentro.left(40).data();
    EXPECT_GE(relogio.elapsed(), 800);
    // Past the overall limit the connection is cut: the client may lose the
    // answer then, but the server does not wait for ever.
    relogio.restart();
    // Twenty pauses would take 3000 ms, twice the overall limit. The cut makes a send fail, so the
    // client stops early and the time stays under 3000.
    esperar(lento(20)); // 3 s of sending
    EXPECT_LT(relogio.elapsed(), 3000);
}

TEST(ServidorHttp, LimiteDoCorpoNoValorExatoEUmAcima) {
    ServidorDeTeste s;
    s.tratador = [](const RequisicaoHttp& r) {
        // Answers with the size rather than the body, so a body at the limit is not sent back.
        r.lerCorpo()
            .then([r](const QByteArray& corpo) {
                r.responder(200, QByteArray::number(corpo.size()));
            })
            .onFailed(
                [r](const RegraNegocioException& e) { r.responder(422, e.mensagem().toUtf8()); });
    };
    // The limit is inclusive: exactly limiteCorpoHttp bytes are read, one more is refused.
    const RespostaHttp exato = postar(s, QByteArray(limiteCorpoHttp, 'a'));
    EXPECT_EQ(exato.status, 200);
    EXPECT_EQ(exato.corpo, QByteArray::number(limiteCorpoHttp));

    // Refused by the declared length, before any of it is kept.
    const RespostaHttp acima = postar(s, QByteArray(limiteCorpoHttp + 1, 'a'));
    EXPECT_EQ(acima.status, 422);
    EXPECT_EQ(QString::fromUtf8(acima.corpo), corpoGrande);
}

TEST(ServidorHttp, CorpoChunkedRecusadoAssimQuePassaDoLimite) {
    OpcoesServidorHttp opcoes;
    opcoes.limiteCorpo = 1000;
    ServidorDeTeste s(opcoes);
    s.tratador = ecoar;
    auto pedaco = [](int n) {
        // Chunk sizes are written in hexadecimal: 600 becomes "258" and 400 becomes "190".
        return QByteArray::number(n, 16) + "\r\n" + QByteArray(n, 'c') + "\r\n";
    };
    const QByteArray inicio =
        "POST /sync HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n";
    // 600 + 400 is exactly the limit of 1000 and passes; 600 + 401 below is one byte over. No
    // length is declared, so the server has to count as the chunks arrive.
    const auto exato =
        esperar(clienteBruto(s.porta(), {inicio, pedaco(600), pedaco(400), "0\r\n\r\n"}));
    EXPECT_EQ(exato.linhaDeStatus(), "HTTP/1.1 200 OK");
    EXPECT_EQ(exato.corpo().size(), 1000);

    // The client goes on sending far past the limit: the refusal comes
    // while it streams, and the answer still reaches it.
    QList<QByteArray> envio{inicio, pedaco(600), pedaco(401)};
    // Adds 800000 more bytes and no closing zero chunk, so the refusal cannot depend on the body
    // reaching its end.
    for (int i = 0; i < 200; ++i) {
        envio << pedaco(4000);
    }
    const auto acima = esperar(clienteBruto(s.porta(), envio));
    EXPECT_EQ(acima.linhaDeStatus(), "HTTP/1.1 422 Unprocessable Entity");
    EXPECT_EQ(QString::fromUtf8(acima.corpo()), corpoGrande);
}

TEST(ServidorHttp, PedidosMalformadosOuCabecalhoGrandeDemais) {
    OpcoesServidorHttp opcoes;
    opcoes.limiteCabecalho = 2048;
    ServidorDeTeste s(opcoes);
    int entregues = 0;
    s.tratador = [&](const RequisicaoHttp& r) {
        ++entregues;
        r.responder(204);
    };
    const struct {
        const char* nome;
        QByteArray pedido;
        QByteArray status;
    } casos[] = {
        {"linha inválida", "ISSO NAO E HTTP\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"comprimento inválido", pedidoPost("/sync", -1), "HTTP/1.1 400 Bad Request"},
        {"cabeçalho grande", "GET / HTTP/1.1\r\nX: " + QByteArray(4000, 'a') + "\r\n\r\n",
         "HTTP/1.1 431 Request Header Fields Too Large"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(esperar(clienteBruto(s.porta(), {c.pedido})).linhaDeStatus(), c.status) << c.nome;
    }
    // All three are answered by the server itself, before any handler runs.
    EXPECT_EQ(entregues, 0);
}

TEST(ServidorHttp, PrazosDeLeitura) {
    OpcoesServidorHttp opcoes;
    opcoes.prazoCabecalho = std::chrono::milliseconds(200);
    opcoes.prazoLeitura = std::chrono::milliseconds(200);
    ServidorDeTeste s(opcoes);
    // Stays empty until the reading ends one way or the other, so waiting for a value is not the
    // same as waiting for success.
    std::optional<bool> encerrada;
    s.tratador = [&](const RequisicaoHttp& r) {
        r.lerCorpo()
            .then([&](const QByteArray&) { encerrada = false; })
            .onFailed([&](const ConexaoHttpEncerrada&) { encerrada = true; });
    };
    // A header that never ends is cut.
    const auto semFim = esperar(clienteBruto(s.porta(), {"POST /sync HTTP/1.1\r\n"}, 0, 3000));
    EXPECT_TRUE(semFim.fechadoPeloServidor);
    EXPECT_TRUE(semFim.bytes.isEmpty());
    // A body that stops coming fails the reading.
    const auto parado =
        esperar(clienteBruto(s.porta(), {pedidoPost("/sync", 100), "1234567890"}, 0, 3000));
    EXPECT_TRUE(parado.fechadoPeloServidor);
    // The client's future may finish before the continuation of lerCorpo has run, so the loop
    // keeps turning until the outcome is there.
    ASSERT_TRUE(teste::rodarAte([&] { return encerrada.has_value(); }));
    EXPECT_TRUE(*encerrada);
}

TEST(ServidorHttp, ClienteQueSaiNoMeioDoCorpoFalhaALeitura) {
    ServidorDeTeste s;
    std::optional<QString> resultado;
    s.tratador = [&](const RequisicaoHttp& r) {
        r.lerCorpo()
            .then([&](const QByteArray&) { resultado = QStringLiteral("lido"); })
            .onFailed(
                [&](const ConexaoHttpEncerrada&) { resultado = QStringLiteral("encerrada"); });
    };
    // Sends 6 of the 1000 declared bytes and, with a reading time of 0, drops the connection at
    // once.
    esperar(clienteBruto(s.porta(), {pedidoPost("/sync", 1000), "metade"}, 0, 0));
    ASSERT_TRUE(teste::rodarAte([&] { return resultado.has_value(); }));
    EXPECT_EQ(*resultado, QStringLiteral("encerrada"));
}

TEST(ServidorHttp, RespostaDuranteALeituraEhAUnica) {
    ServidorDeTeste s;
    s.tratador = [](const RequisicaoHttp& r) {
        // The body's failure tries to answer too: only the first answer goes.
        r.lerCorpo().onFailed([r](const ConexaoHttpEncerrada&) {
            r.responder(500);
            return QByteArray();
        });
        // Sent while the reading is still waiting for the other 995 bytes.
        r.responder(401);
    };
    const auto bruto = esperar(clienteBruto(s.porta(), {pedidoPost("/sync", 1000), "parte"}));
    EXPECT_EQ(bruto.linhaDeStatus(), "HTTP/1.1 401 Unauthorized");
    // Counting the protocol name counts the status lines, so a second answer on the same
    // connection would show up here.
    EXPECT_EQ(bruto.bytes.count("HTTP/1.1"), 1);
}

TEST(ServidorHttp, TratadorQueLancaResponde500) {
    ServidorDeTeste s;
    s.tratador = [](const RequisicaoHttp&) {
        // An exception that leaves the handler is turned into a 500, so the client is not left
        // waiting.
        throw std::runtime_error("falhou");
    };
    EXPECT_EQ(postar(s, "x").status, 500);
}

TEST(ServidorHttp, UmaCorrotinaPodeLerEResponder) {
    ServidorDeTeste s;
    s.tratador = [](const RequisicaoHttp& r) {
        // The request is a parameter by value because a coroutine copies its parameters into its
        // own frame; a reference to the handler's argument would dangle after the first
        // suspension. The lambda has no captures for a similar reason: the lambda object is gone
        // once the handler returns, while the coroutine may still be waiting.
        [](RequisicaoHttp r) -> QCoro::Task<void> {
            try {
                QFuture<QByteArray> f = r.lerCorpo();
                const QByteArray corpo = co_await f;
                r.responder(200, corpo.toUpper());
            } catch (const RegraNegocioException& e) {
                r.responder(422, e.mensagem().toUtf8());
            } catch (...) {
                r.responder(500);
            }
        }(r);
    };
    const RespostaHttp resp = postar(s, "abc");
    EXPECT_EQ(resp.status, 200);
    EXPECT_EQ(resp.corpo, "ABC");
}

TEST(ServidorHttp, FecharSemCortarDeixaATrocaEmCursoTerminar) {
    ServidorDeTeste s;
    std::optional<RequisicaoHttp> emCurso;
    s.tratador = [&](const RequisicaoHttp& r) {
        // The handler returns without answering; the copy kept here is what holds the exchange
        // open for the test.
        emCurso = r;
    };
    auto futuro = ClienteHttp::post(s.url(), "dados", {});
    ASSERT_TRUE(teste::rodarAte([&] { return emCurso.has_value(); }));
    // With false the server stops listening but leaves the open exchange alone, so the kept
    // request can still read its body and answer.
    s.servidor.fechar(false);
    EXPECT_FALSE(s.servidor.ouvindo());
    EXPECT_TRUE(emCurso->ativa());
    ecoar(*emCurso);
    EXPECT_EQ(esperar(futuro).corpo, "dados");

    // Nobody listens any more.
    auto recusado = ClienteHttp::post(s.url(), "x", {});
    // A new connection fails even though the earlier exchange was allowed to finish.
    EXPECT_THROW(esperar(recusado), FalhaConexaoHttp);
}

TEST(ServidorHttp, FecharCortandoEncerraAsConexoes) {
    ServidorDeTeste s;
    std::optional<RequisicaoHttp> emCurso;
    s.tratador = [&](const RequisicaoHttp& r) {
        emCurso = r;
    };
    auto futuro = ClienteHttp::post(s.url(), "dados", {});
    ASSERT_TRUE(teste::rodarAte([&] { return emCurso.has_value(); }));
    EXPECT_EQ(s.servidor.conexoesAbertas(), 1);
    // With true the open connection is cut as well. The kept request turns inactive at once, the
    // client's future fails, and reading the body through the old copy fails too instead of
    // hanging.
    s.servidor.fechar(true);
    EXPECT_FALSE(emCurso->ativa());
    // Checks just the common base class, so the test does not fix which kind of failure the client
    // sees.
    EXPECT_THROW(esperar(futuro), QException);
    EXPECT_THROW(esperar(emCurso->lerCorpo()), ConexaoHttpEncerrada);
    emCurso->responder(200); // harmless
    // The count is awaited rather than read at once, as the connection may be dropped only when
    // the loop runs again.
    EXPECT_TRUE(teste::rodarAte([&] { return s.servidor.conexoesAbertas() == 0; }));
}

// ---- WebSocket upgrade ---------------------------------------------------

class UpgradeWebSocket : public ::testing::Test {
protected:
    ServidorDeTeste s;
    // Does not listen on any port: its connections come from aceitarWebSocket, on sockets the HTTP
    // server accepted.
    QWebSocketServer ws{QStringLiteral("teste"), QWebSocketServer::NonSecureMode};
    bool ehHub = true;
    // Declared last, so the accepted sockets are destroyed before the two servers.
    std::vector<std::unique_ptr<QWebSocket>> aceitos;

    void SetUp() override {
        // The checks run in order: another path or ehHub off gives 404 whatever the token, then a
        // wrong token or a request that is no upgrade gives 401, and what is left is handed over.
        s.tratador = [this](const RequisicaoHttp& r) {
            if (r.caminho() != "/hub") {
                r.responder(404);
            } else if (!ehHub) {
                r.responder(404);
            } else if (r.cabecalho("x-sync-auto") != "segredo" || !r.pedeWebSocket()) {
                r.responder(401);
            } else {
                EXPECT_TRUE(r.aceitarWebSocket(ws));
            }
        };
        QObject::connect(&ws, &QWebSocketServer::newConnection, [this] {
            // One signal may stand for several pending connections, so the queue is emptied.
            while (QWebSocket* c = ws.nextPendingConnection()) {
                QObject::connect(c, &QWebSocket::textMessageReceived, c,
                                 [c](const QString& m) { c->sendTextMessage(m + "!"); });
                // QWebSocketServer does not keep ownership of the sockets it returns, so the
                // fixture owns them from here on.
                aceitos.emplace_back(c);
            }
        });
    }

    // A complete upgrade request for the raw client. Just the token varies, so a refusal can be
    // traced to it or to ehHub.
    QByteArray upgrade(const QByteArray& token) {
        return "GET /hub HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: "
               "Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: "
               "13\r\nx-sync-auto: " +
               token + "\r\n\r\n";
    }
};

TEST_F(UpgradeWebSocket, AceitoPassaParaOServidorDeWebSocket) {
    QWebSocket cliente;
    QNetworkRequest pedido(QUrl(QStringLiteral("ws://127.0.0.1:%1/hub").arg(s.porta())));
    pedido.setRawHeader("x-sync-auto", "segredo");
    QString recebido;
    // Sends as soon as the handshake is done. The accepted side adds "!", so "mudou!" proves that
    // messages pass in both directions.
    QObject::connect(&cliente, &QWebSocket::connected, [&] { cliente.sendTextMessage("mudou"); });
    QObject::connect(&cliente, &QWebSocket::textMessageReceived,
                     [&](const QString& m) { recebido = m; });
    cliente.open(pedido);
    ASSERT_TRUE(teste::rodarAte([&] { return !recebido.isEmpty(); }));
    EXPECT_EQ(recebido, QStringLiteral("mudou!"));
    EXPECT_EQ(aceitos.size(), 1u);
    // After the upgrade the socket belongs to the WebSocket side, and the HTTP server no longer
    // counts it.
    EXPECT_EQ(s.servidor.conexoesAbertas(), 0); // handed over
    cliente.close();
}

TEST_F(UpgradeWebSocket, RecusasComStatusEsperado) {
    const auto semToken = esperar(clienteBruto(s.porta(), {upgrade("errado")}));
    EXPECT_EQ(semToken.linhaDeStatus(), "HTTP/1.1 401 Unauthorized");
    // The token is right but the upgrade headers are missing, and the answer is still 401.
    const auto semUpgrade =
        esperar(clienteBruto(s.porta(), {"GET /hub HTTP/1.1\r\nx-sync-auto: segredo\r\n\r\n"}));
    EXPECT_EQ(semUpgrade.linhaDeStatus(), "HTTP/1.1 401 Unauthorized");
    // The same request that would be accepted with ehHub on now gets a 404.
    ehHub = false;
    const auto naoHub = esperar(clienteBruto(s.porta(), {upgrade("segredo")}));
    EXPECT_EQ(naoHub.linhaDeStatus(), "HTTP/1.1 404 Not Found");
    EXPECT_TRUE(aceitos.empty());

    // A QWebSocket client sees the refusal as an error.
    ehHub = true;
    QWebSocket cliente;
    bool falhou = false;
    QObject::connect(&cliente, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error),
                     [&](QAbstractSocket::SocketError) { falhou = true; });
    // Opened without the token header, so the handler answers 401 and the handshake fails.
    cliente.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/hub").arg(s.porta())));
    EXPECT_TRUE(teste::rodarAte([&] { return falhou; }));
    EXPECT_NE(cliente.state(), QAbstractSocket::ConnectedState);
}

TEST_F(UpgradeWebSocket, PedidoComumNaoPodeVirarWebSocket) {
    // Starts as true, so the final check passes only if aceitarWebSocket really ran and returned
    // false.
    bool aceitou = true;
    s.tratador = [&](const RequisicaoHttp& r) {
        aceitou = r.aceitarWebSocket(ws);
        // The failed upgrade leaves the request open, so an ordinary answer can still be given.
        r.responder(404);
    };
    EXPECT_EQ(postar(s, "x", "/hub").status, 404);
    EXPECT_FALSE(aceitou);
}

} // namespace
} // namespace vallora
