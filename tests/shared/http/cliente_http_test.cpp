/*
 * Checks what ClienteHttp::post hands back: a status and body when an answer arrives, whatever the
 * status, or a typed exception when none can be used. The peers are a ServidorDeTeste, bare
 * QTcpServers that write raw bytes, a port nobody listens on and a socket whose queue is full.
 * falhaDe waits for the future and returns the exception, so the tests can look at its system
 * code, Qt error or stage. The connection probe that supplies the system code is also tested
 * alone, once inside a child process with no network.
 */
#include "apoio_http.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/http/cliente_http.h"
#include "shared/plataforma/rede_local.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTcpServer>
#include <cerrno>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vallora {
namespace {

using namespace std::chrono_literals;
using teste::esperar;
using teste::ServidorDeTeste;

// A loopback port where nothing listens.
quint16 portaLivre() {
    // The listener closes when s goes out of scope, after its port has been read, so a connection
    // to that port is then refused.
    QTcpServer s;
    EXPECT_TRUE(s.listen(QHostAddress::LocalHost, 0));
    return s.serverPort();
}

QUrl urlEm(quint16 porta) {
    QUrl u(QStringLiteral("http://127.0.0.1/sync"));
    u.setPort(porta);
    return u;
}

// Returns the failure as type E. A failure of another type is reported and rethrown, and a success
// is reported too; both leave by an exception, as there is no E to return.
template <typename E> E falhaDe(QFuture<RespostaHttp> f) {
    try {
        esperar(f, 30000);
    } catch (const E& e) {
        return e;
    } catch (const std::exception& e) {
        ADD_FAILURE() << "outra falha: " << e.what();
        throw;
    }
    ADD_FAILURE() << "não falhou";
    throw std::logic_error("não falhou");
}

TEST(ClienteHttp, StatusECorpoDaResposta) {
    ServidorDeTeste s;
    s.tratador = [](const RequisicaoHttp& r) {
        if (r.caminho() == "/422") {
            r.responder(422, "Este QR é de outro estacionamento.");
        } else if (r.caminho() == "/401") {
            r.responder(401);
        } else if (r.caminho() == "/500") {
            r.responder(500);
        } else {
            r.responder(404);
        }
    };
    // The status does not turn into an exception: 401, 404 and 500 come back as ordinary answers,
    // and one sent without a body arrives with an empty body.
    const struct {
        const char* caminho;
        int status;
        const char* corpo;
    } casos[] = {
        {"/422", 422, "Este QR é de outro estacionamento."},
        {"/401", 401, ""},
        {"/500", 500, ""},
        {"/outro", 404, ""},
    };
    for (const auto& c : casos) {
        const RespostaHttp r = esperar(ClienteHttp::post(s.url(c.caminho), "x", {}));
        EXPECT_EQ(r.status, c.status) << c.caminho;
        EXPECT_EQ(r.corpo, QByteArray(c.corpo)) << c.caminho;
    }
}

TEST(ClienteHttp, RecusadaTrazOCodigoDoSistema) {
    const auto e = falhaDe<FalhaConexaoHttp>(ClienteHttp::post(urlEm(portaLivre()), "x", {}));
    EXPECT_EQ(e.codigoSistema(), std::optional<int>(ECONNREFUSED));
    EXPECT_EQ(e.erroRede(), QNetworkReply::ConnectionRefusedError);
}

// The probe the client asks once its own connection failed.
std::optional<int> codigoDaSonda(const QHostAddress& endereco, quint16 porta, int prazoMs) {
    // Two cases end up as nullopt here: a probe that connected, and one that failed without a
    // system code. The test below therefore compares the result of sondar itself when the port is
    // open.
    const auto falha = esperar(DiagnosticoConexao::sondar(endereco, porta, prazoMs));
    return falha ? falha->codigoSistema : std::nullopt;
}

TEST(SondaConexao, CodigoDoSistemaOuNada) {
    EXPECT_EQ(codigoDaSonda(QHostAddress::LocalHost, portaLivre(), 2000),
              std::optional<int>(ECONNREFUSED));
    ServidorDeTeste s;
    EXPECT_EQ(esperar(DiagnosticoConexao::sondar(QHostAddress::LocalHost, s.porta(), 2000)),
              std::nullopt);
    // A null address leaves nothing to connect to, so no system code comes out.
    EXPECT_EQ(codigoDaSonda(QHostAddress(), 80, 100), std::nullopt);
}

// Run by the next test inside a network namespace of its own with no
// interface up: every address but none is unreachable from there, and nothing
// leaves the machine.
TEST(SondaConexao, DISABLED_DentroDeRedeVazia) {
    const QHostAddress fora(QStringLiteral("10.1.2.3"));
    EXPECT_EQ(codigoDaSonda(fora, 80, 2000), std::optional<int>(ENETUNREACH));
    QUrl url(QStringLiteral("http://10.1.2.3/sync"));
    url.setPort(80);
    // The client must report the same code as the probe, although Qt's own error does not carry
    // it.
    const auto e = falhaDe<FalhaConexaoHttp>(ClienteHttp::post(url, "x", {}));
    EXPECT_EQ(e.codigoSistema(), std::optional<int>(ENETUNREACH));
}

TEST(SondaConexao, SemRotaTrazOCodigoDoSistema) {
    QProcess filho;
    // Starts this same test binary again under unshare -n, which gives it a new network namespace,
    // and runs the disabled test above and no other.
    filho.start(QStringLiteral("unshare"),
                {QStringLiteral("-n"), QCoreApplication::applicationFilePath(),
                 QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=SondaConexao.DISABLED_DentroDeRedeVazia")});
    if (!filho.waitForStarted(5000)) {
        GTEST_SKIP() << "unshare indisponível";
    }
    ASSERT_TRUE(filho.waitForFinished(60000));
    const QByteArray saida = filho.readAllStandardOutput() + filho.readAllStandardError();
    // GoogleTest prints this line when a test starts. Without it the child never got that far, as
    // when the user may not create a namespace, so the test is skipped rather than failed.
    if (!saida.contains("[ RUN      ]")) {
        GTEST_SKIP() << "sem permissão para uma rede própria: " << saida.left(200).toStdString();
    }
    EXPECT_EQ(filho.exitCode(), 0) << saida.toStdString();
    // The exit code alone would not be enough: GoogleTest also exits with 0 when the filter
    // matches nothing or the test is skipped.
    EXPECT_TRUE(saida.contains("[  PASSED  ] 1 test")) << saida.toStdString();
}

// A listening socket whose accept queue is full: the system drops new SYNs,
// so a connection attempt just hangs.
class PortaQueNaoAceita {
public:
    PortaQueNaoAceita() {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, so bind picks a free one and getsockname reads
        // it back, in network byte order.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t t = sizeof a;
        ::bind(_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(_fd, 0);
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&a), &t);
        porta = ntohs(a.sin_port);
        // Nothing here calls accept, so connections that complete stay in the queue and fill it.
        // The result of waitForConnected is ignored: an attempt that finds the queue full just
        // runs out its 300 ms.
        for (int i = 0; i < 3; ++i) {
            _enchimento.push_back(std::make_unique<QTcpSocket>());
            _enchimento.back()->connectToHost(QHostAddress::LocalHost, porta);
            _enchimento.back()->waitForConnected(300);
        }
    }
    ~PortaQueNaoAceita() { ::close(_fd); }
    quint16 porta = 0;

private:
    int _fd = -1;
    std::vector<std::unique_ptr<QTcpSocket>> _enchimento;
};

TEST(ClienteHttp, PrazoDeConexaoSemCodigo) {
    PortaQueNaoAceita porta;
    OpcoesClienteHttp o;
    o.prazoConexao = 300ms;
    // Here the client gives up by itself, so there is no system code to report, unlike the refused
    // port, which carries ECONNREFUSED.
    const auto e = falhaDe<FalhaConexaoHttp>(ClienteHttp::post(urlEm(porta.porta), "x", {}, o));
    EXPECT_EQ(e.codigoSistema(), std::nullopt);
    EXPECT_EQ(e.erroRede(), QNetworkReply::TimeoutError);
}

TEST(ClienteHttp, PrazosDosCabecalhosEDoTotal) {
    ServidorDeTeste s;
    std::vector<RequisicaoHttp> pendentes; // answered never
    s.tratador = [&](const RequisicaoHttp& r) {
        // Keeps a copy and returns without answering, so the posts below can end only through one
        // of the client's own deadlines.
        pendentes.push_back(r);
    };
    OpcoesClienteHttp o;
    o.prazoCabecalhos = 300ms;
    EXPECT_EQ(falhaDe<PrazoHttpEsgotado>(ClienteHttp::post(s.url(), "x", {}, o)).etapa(),
              PrazoHttpEsgotado::Etapa::cabecalhos);
    // Fresh options for each case: just one deadline is shortened at a time, so the stage in the
    // exception shows which one ran out.
    OpcoesClienteHttp t;
    t.prazoTotal = 300ms;
    EXPECT_EQ(falhaDe<PrazoHttpEsgotado>(ClienteHttp::post(s.url(), "x", {}, t)).etapa(),
              PrazoHttpEsgotado::Etapa::total);
    // With no deadline of its own, a silent server is dropped after the idle time.
    OpcoesClienteHttp ocioso;
    ocioso.prazoOcioso = 300ms;
    // The idle time ends as a connection failure, not as PrazoHttpEsgotado like the two deadlines
    // above.
    const auto e = falhaDe<FalhaConexaoHttp>(ClienteHttp::post(s.url(), "x", {}, ocioso));
    EXPECT_EQ(e.codigoSistema(), std::nullopt);
    // The abandoned requests were cut, so the server sees them go.
    EXPECT_TRUE(teste::rodarAte([&] { return s.servidor.conexoesAbertas() == 0; }));
}

TEST(ClienteHttp, CorpoDaRespostaLimitado) {
    ServidorDeTeste s;
    s.tratador = [](const RequisicaoHttp& r) {
        // The path is the size of the answer: "/100001" gives 100001 bytes.
        const int n = r.caminho().mid(1).toInt();
        r.responder(200, QByteArray(n, 'r'), "application/octet-stream");
    };
    OpcoesClienteHttp o;
    o.limiteCorpo = 100000;
    // The limit itself is still accepted; one byte more fails with the rule message.
    EXPECT_EQ(esperar(ClienteHttp::post(s.url("/100000"), {}, {}, o)).corpo.size(), 100000);
    const auto e = falhaDe<RegraNegocioException>(ClienteHttp::post(s.url("/100001"), {}, {}, o));
    EXPECT_EQ(e.mensagem(), QString::fromUtf16(mensagemCorpoGrandeHttp));
}

TEST(ClienteHttp, RespostaGrandeSemComprimentoCortadaEnquantoChega) {
    // A raw answer without Content-Length that goes on until the close.
    QTcpServer bruto;
    ASSERT_TRUE(bruto.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&bruto, &QTcpServer::newConnection, [&] {
        QTcpSocket* c = bruto.nextPendingConnection();
        // Answers once the whole request is in, so the close is a clean one.
        QObject::connect(c, &QTcpSocket::readyRead, c, [c] {
            if (!c->readAll().endsWith("x")) {
                return;
            }
            c->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
            c->write(QByteArray(300000, 'z'));
            // Qt sends what is still waiting to be written before it closes, so all 300000 bytes
            // are offered. With no declared length, the client can find out that the limit of
            // 100000 was passed only by counting what arrives.
            c->disconnectFromHost();
        });
    });
    OpcoesClienteHttp o;
    o.limiteCorpo = 100000;
    const auto e =
        falhaDe<RegraNegocioException>(ClienteHttp::post(urlEm(bruto.serverPort()), "x", {}, o));
    EXPECT_EQ(e.mensagem(), QString::fromUtf16(mensagemCorpoGrandeHttp));
}

TEST(ClienteHttp, FalhasDeProtocolo) {
    QTcpServer bruto;
    ASSERT_TRUE(bruto.listen(QHostAddress::LocalHost, 0));
    // Captured by reference in the slot, so changing it between posts changes what the same
    // listener answers.
    QByteArray resposta;
    QObject::connect(&bruto, &QTcpServer::newConnection, [&] {
        QTcpSocket* c = bruto.nextPendingConnection();
        QObject::connect(c, &QTcpSocket::readyRead, c, [c, &resposta] {
            if (!c->readAll().endsWith("x")) {
                return; // the whole request first, for a clean close
            }
            c->write(resposta);
            c->disconnectFromHost();
        });
    });
    // An answer cut short is a protocol failure.
    resposta = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nsó um pedaço";
    // The type is the check here: falhaDe reports a failure of any other kind, so the returned
    // value is not needed.
    falhaDe<FalhaProtocoloHttp>(ClienteHttp::post(urlEm(bruto.serverPort()), "x", {}));
    // Closed with no answer after the connection was made: dropped, no code.
    // Qt's reply cannot tell a peer that writes no HTTP at all from that.
    for (const QByteArray& r : {QByteArray(), QByteArray("ISSO NAO E HTTP\r\n\r\n")}) {
        resposta = r;
        const auto e =
            falhaDe<FalhaConexaoHttp>(ClienteHttp::post(urlEm(bruto.serverPort()), "x", {}));
        EXPECT_EQ(e.codigoSistema(), std::nullopt);
        EXPECT_EQ(e.erroRede(), QNetworkReply::RemoteHostClosedError);
    }
}

TEST(ClienteHttp, IgnoraProxyDoAmbiente) {
    ServidorDeTeste s;
    const QByteArray antes = qgetenv("http_proxy");
    // Nothing is expected to listen on port 1, so a client that obeyed these variables would fail
    // to connect. The 204 is the default handler's answer and shows that the request went straight
    // to the test server.
    qputenv("http_proxy", "http://127.0.0.1:1");
    qputenv("HTTP_PROXY", "http://127.0.0.1:1");
    const RespostaHttp r = esperar(ClienteHttp::post(s.url(), "x", {}));
    qputenv("http_proxy", antes);
    qunsetenv("HTTP_PROXY");
    EXPECT_EQ(r.status, 204);
}

} // namespace
} // namespace vallora
