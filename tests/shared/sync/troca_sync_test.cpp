// The one-shot exchange on loopback: the host's server against the guest's
// client and against raw requests.

#include "../backup/esperar_futuro.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "domain/impressao.h"
#include "shared/http/cliente_http.h"
#include "shared/plataforma/rede_local.h"
#include "shared/sync/canal_sync.h"
#include "shared/sync/cliente_sync.h"
#include "shared/sync/servidor_sync.h"

#include <QPromise>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace vallora {
namespace {

using namespace teste;

// Used for both sides: the host sends it as the body of a 422, and the guest gives it when a 200
// answer does not open.
const QString naoAbre =
    QStringLiteral("Os dados recebidos não puderam ser abertos. Gere um novo QR e tente de novo.");
// What the guest reports for a 401.
const QString qrUsado = QStringLiteral("QR inválido ou já usado. Peça para gerar outro.");
// What the guest reports for a 404 or a 500, whose details it does not show.
const QString naoConcluiu =
    QStringLiteral("O outro aparelho não conseguiu concluir a sincronização.");

// The rule message a future failed with, or a marker of another outcome.
template <typename T> QString falhaDe(QFuture<T> f) {
    esperarTerminar(f);
    try {
        // waitForFinished rethrows the exception stored in the future, which also covers
        // QFuture<void>, where there is no result to read.
        f.waitForFinished();
        if constexpr (!std::is_void_v<T>) {
            (void)f.result();
        }
    } catch (const RegraNegocioException& e) {
        return e.mensagem();
    } catch (const std::exception& e) {
        // The angle brackets keep these markers distinct from a rule message, so a test can tell
        // the kinds of failure apart.
        return QStringLiteral("<outra falha: %1>").arg(QString::fromUtf8(e.what()));
    }
    return QStringLiteral("<sem falha>");
}

QFuture<QByteArray> pronto(QByteArray b) {
    return QtFuture::makeReadyFuture(std::move(b));
}

// A running server for the length of a scope. The constructor starts it with a handler that counts
// and records before calling the test's own; the destructor stops it and waits until no
// ServidorSync is left. That count is static, so two Hosts must not be alive at once.
struct Host {
    std::shared_ptr<ServidorSync> servidor;
    ConviteSync convite;
    // Times the handler was reached; zero shows that a request was refused before its payload was
    // handed over.
    int chamadas = 0;
    // The payloads as the handler received them, already opened.
    QList<QByteArray> recebidos;

    explicit Host(
        ServidorSync::Opcoes opcoes, std::function<QFuture<QByteArray>(QByteArray)> tratador =
                                         [](QByteArray p) { return pronto("eco:" + p); })
        : servidor(ServidorSync::criar(opcoes)) {
        // The handler captures this, so a Host has to stay where it was built while its server
        // runs.
        convite = esperar(servidor->iniciar(
            [this, tratador](QByteArray p) {
                // Counted before tratador runs, so a handler that throws is counted too.
                ++chamadas;
                recebidos << p;
                return tratador(std::move(p));
            },
            QStringLiteral("127.0.0.1"), QStringLiteral("lote-1")));
    }
    ~Host() {
        if (servidor) {
            esperar(servidor->parar());
        }
        // The shared pointer is released before the check below; otherwise this reference alone
        // would keep the count at one.
        servidor.reset();
        EXPECT_TRUE(rodarAte([] { return ServidorSync::instanciasVivas() == 0; }));
    }

    QUrl url(const char* caminho = "/sync") const {
        QUrl u;
        u.setScheme(QStringLiteral("http"));
        u.setHost(convite.host);
        u.setPort(convite.porta);
        u.setPath(QString::fromLatin1(caminho));
        return u;
    }
    // The value a guest with this invitation would send in x-sync-auth, derived from the secret.
    QByteArray token() const { return CanalSync(convite.segredo).idAutenticacaoAgora().toLatin1(); }

    // A request of our own: status and body.
    RespostaHttp enviar(const QByteArray& corpo, std::optional<QByteArray> tokenUsado,
                        const char* caminho = "/sync") const {
        ClienteHttp::Cabecalhos cabecalhos{{"Content-Type", "application/octet-stream"}};
        // nullopt leaves the header out, while an empty value still sends it; the two are separate
        // cases in the tests.
        if (tokenUsado) {
            cabecalhos.append({"x-sync-auth", *tokenUsado});
        }
        return esperar(ClienteHttp::post(url(caminho), corpo, cabecalhos));
    }
    // Seals a payload as a guest would, in the request direction, so that tests can send it with a
    // token of their choice.
    QByteArray selar(const QByteArray& payload) const {
        return CanalSync(convite.segredo).cifrarAgora(payload, CanalSync::direcaoPedido);
    }
};

// The defaults the tests rely on: the invitation lasts 300 s, the fifth wrong token stops the
// server, and a refusal spends the invitation.
ServidorSync::Opcoes padrao() {
    return {};
}

TEST(TrocaSyncTest, UmaTrocaEntaoOServidorPara) {
    Host host(padrao());
    EXPECT_EQ(host.convite.host, "127.0.0.1");
    EXPECT_EQ(host.convite.estacionamentoId, "lote-1");
    EXPECT_EQ(host.convite.segredo.size(), 32);
    EXPECT_GT(host.convite.porta, 0);
    EXPECT_TRUE(host.servidor->ouvindo());
    // The invitation runs 300 s from now.
    const qint64 restante =
        host.convite.expiraEm.milissegundos() - Instante::agoraSistema().milissegundos();
    // The lower bound leaves 5 s for a slow start. The upper one holds because the expiry was set
    // before this clock reading.
    EXPECT_GT(restante, 295'000);
    EXPECT_LE(restante, 300'000);

    EXPECT_EQ(esperar(ClienteSync::trocar(host.convite, "pacote do convidado")),
              "eco:pacote do convidado");
    EXPECT_EQ(host.recebidos, QList<QByteArray>{"pacote do convidado"});
    // The guest can have its answer before the server has finished closing, so the end is awaited
    // before ouvindo is read.
    esperarTerminar(host.servidor->encerrado());
    EXPECT_FALSE(host.servidor->ouvindo());

    // The same invitation again: nothing listens there any more, and the
    // guest reads the diagnosis of a refused connection.
    const QStringList locais = esperar(RedeLocal::enderecosLocais());
    EXPECT_EQ(falhaDe(ClienteSync::trocar(host.convite, "de novo")),
              DiagnosticoConexao::mensagem(FalhaConexao::recusada, "127.0.0.1", locais));
    // Still one: the second attempt did not reach the handler.
    EXPECT_EQ(host.chamadas, 1);
}

TEST(TrocaSyncTest, QuintaTentativaErradaParaOServidor) {
    Host host(padrao());
    // The body is properly sealed, so the token or the path alone decides these answers.
    const QByteArray corpo = host.selar("x");
    // Other paths and methods are answered 404 and never counted.
    EXPECT_EQ(host.enviar(corpo, host.token(), "/outro").status, 404);
    // The path is compared exactly, so a trailing slash is another path. No token is sent either,
    // yet the answer is 404 and not 401.
    EXPECT_EQ(
        esperar(ClienteHttp::post(host.url("/sync/"), corpo, {{"Content-Type", "text/plain"}}))
            .status,
        404);
    QByteArray quase = host.token();
    // The replacement always differs from the original character and keeps the length, so the
    // value is wrong by exactly one character.
    quase[0] = quase[0] == 'A' ? 'B' : 'A';
    // No header, an empty one, one too short, one wrong character, and the right token with an
    // extra character.
    const QList<std::optional<QByteArray>> errados = {std::nullopt, QByteArray(), QByteArray("abc"),
                                                      quase, host.token() + "x"};
    for (int i = 0; i < errados.size(); ++i) {
        SCOPED_TRACE(i);
        const RespostaHttp r = host.enviar(corpo, errados[i]);
        EXPECT_EQ(r.status, 401);
        EXPECT_TRUE(r.corpo.isEmpty());
        // Starting at 1 also shows that the two 404 answers above were not counted.
        EXPECT_EQ(host.servidor->tentativas(), i + 1);
        if (i < 4) {
            EXPECT_TRUE(host.servidor->ouvindo());
        }
    }
    // The fifth wrong token closes the listener by the time its answer is read.
    EXPECT_FALSE(host.servidor->ouvindo());
    esperarTerminar(host.servidor->encerrado());
    EXPECT_EQ(host.chamadas, 0);
}

TEST(TrocaSyncTest, RecusaDoTratador) {
    // This handler throws directly instead of returning a failed future; the server has to turn
    // both into an answer.
    const auto recusar = [](QByteArray) -> QFuture<QByteArray> {
        throw RegraNegocioException(QStringLiteral("Já existe alguém com esse nome."));
    };
    {
        // Spent: the host stops after the refusal.
        Host host(padrao(), recusar);
        EXPECT_EQ(falhaDe(ClienteSync::trocar(host.convite, "p")),
                  "Já existe alguém com esse nome.");
        esperarTerminar(host.servidor->encerrado());
        EXPECT_FALSE(host.servidor->ouvindo());
    }
    {
        // Kept: the refusal counts as an attempt; the next one may succeed.
        int vez = 0;
        Host host({.maxTentativas = 5, .recusaGastaConvite = false},
                  [&vez](QByteArray p) -> QFuture<QByteArray> {
                      if (++vez == 1) {
                          throw RegraNegocioException(QStringLiteral("Nome em uso."));
                      }
                      return pronto("ok:" + p);
                  });
        EXPECT_EQ(falhaDe(ClienteSync::trocar(host.convite, "Ana")), "Nome em uso.");
        EXPECT_TRUE(host.servidor->ouvindo());
        EXPECT_FALSE(host.servidor->usado());
        // The refusal used one attempt, but the invitation remains open for the next exchange.
        EXPECT_EQ(host.servidor->tentativas(), 1);
        EXPECT_EQ(esperar(ClienteSync::trocar(host.convite, "Bia")), "ok:Bia");
        esperarTerminar(host.servidor->encerrado());
    }
    {
        // Kept, but refusals and wrong tokens share the attempts.
        Host host({.maxTentativas = 2, .recusaGastaConvite = false}, recusar);
        // The missing token takes the first of two attempts and the refusal below takes the
        // second, so the server stops even though refusals do not spend the invitation.
        EXPECT_EQ(host.enviar("x", std::nullopt).status, 401);
        EXPECT_TRUE(host.servidor->ouvindo());
        EXPECT_EQ(falhaDe(ClienteSync::trocar(host.convite, "p")),
                  "Já existe alguém com esse nome.");
        esperarTerminar(host.servidor->encerrado());
        EXPECT_FALSE(host.servidor->ouvindo());
    }
}

TEST(TrocaSyncTest, OutraFalhaDoTratadorE500) {
    Host host(padrao(), [](QByteArray) -> QFuture<QByteArray> {
        // The exception is thrown on another thread and arrives through the future. Its text stays
        // on the host: the guest gets the generic sentence.
        return QtConcurrent::run([]() -> QByteArray { throw std::runtime_error("disco cheio"); });
    });
    EXPECT_EQ(falhaDe(ClienteSync::trocar(host.convite, "p")), naoConcluiu);
    esperarTerminar(host.servidor->encerrado());
    // An unexpected failure spends the invitation, although no answer was delivered.
    EXPECT_TRUE(host.servidor->usado());
}

TEST(TrocaSyncTest, CorpoQueNaoAbreEReenvioRecusados) {
    Host host({.maxTentativas = 5, .recusaGastaConvite = false},
              [](QByteArray p) -> QFuture<QByteArray> {
                  // The refusal repeats the payload, so the answer shows whether the body was
                  // opened and reached the handler.
                  throw RegraNegocioException(QStringLiteral("Recusado: ") + QString::fromUtf8(p));
              });
    // Garbage, a body sealed as an answer, and a body cut short.
    const QByteArray selado = host.selar("um");
    // Sealed with the right secret but in the answer direction, so a host's answer cannot be sent
    // back to it as a request.
    const QByteArray comoResposta =
        CanalSync(host.convite.segredo).cifrarAgora("um", CanalSync::direcaoResposta);
    for (const QByteArray& corpo : {QByteArray("lixo"), comoResposta, selado.left(27)}) {
        const RespostaHttp r = host.enviar(corpo, host.token());
        EXPECT_EQ(r.status, 422);
        EXPECT_EQ(QString::fromUtf8(r.corpo), naoAbre);
    }
    EXPECT_EQ(host.chamadas, 0);
    // The first time the body reaches the handler; sent again word for word
    // it is a replay.
    const RespostaHttp primeira = host.enviar(selado, host.token());
    EXPECT_EQ(primeira.status, 422);
    EXPECT_EQ(QString::fromUtf8(primeira.corpo), "Recusado: um");
    const RespostaHttp repetida = host.enviar(selado, host.token());
    EXPECT_EQ(repetida.status, 422);
    // The replay gets the "does not open" text, not the handler's, and chamadas stays at 1.
    EXPECT_EQ(QString::fromUtf8(repetida.corpo), naoAbre);
    EXPECT_EQ(host.chamadas, 1);
    // Three bad bodies, one refusal and one replay make five, the maximum set above, so the server
    // ends without a call to parar.
    EXPECT_EQ(host.servidor->tentativas(), 5);
    esperarTerminar(host.servidor->encerrado());
}

TEST(TrocaSyncTest, CorpoAcimaDoLimiteRecusado) {
    Host host(padrao());
    // One byte over the limit with the right token. The message differs from naoAbre, so the size
    // is what refused it.
    const RespostaHttp r = host.enviar(QByteArray(CanalSync::limiteCorpo + 1, 'a'), host.token());
    EXPECT_EQ(r.status, 422);
    EXPECT_EQ(QString::fromUtf8(r.corpo), "Dados grandes demais para sincronizar.");
    EXPECT_EQ(host.chamadas, 0);
    // A refusal spends the invitation by default.
    esperarTerminar(host.servidor->encerrado());
}

TEST(TrocaSyncTest, PedidoDuranteTrocaAceitaRecebe401) {
    // Shared because std::function needs copyable captures and a QPromise can only be moved.
    auto liberar = std::make_shared<QPromise<QByteArray>>();
    liberar->start();
    Host host(padrao(), [liberar](QByteArray) { return liberar->future(); });

    QFuture<QByteArray> primeira = ClienteSync::trocar(host.convite, "primeiro");
    // The first exchange must be accepted and held open before the second request goes out;
    // otherwise the two would race.
    ASSERT_TRUE(rodarAte([&] { return host.chamadas == 1; }));
    // Another request with the right token while the first is being served.
    EXPECT_EQ(falhaDe(ClienteSync::trocar(host.convite, "segundo")), qrUsado);
    EXPECT_FALSE(host.servidor->ouvindo());
    // A right token that arrives too late is refused without counting as an attempt.
    EXPECT_EQ(host.servidor->tentativas(), 0);
    // The running exchange goes on, and the end waits for it.
    QCoreApplication::processEvents();
    // The events were processed first, so a server that ended too early would have been caught
    // here.
    EXPECT_FALSE(host.servidor->encerrado().isFinished());
    liberar->addResult(QByteArray("resposta"));
    liberar->finish();
    EXPECT_EQ(esperar(primeira), "resposta");
    esperarTerminar(host.servidor->encerrado());
    EXPECT_EQ(host.chamadas, 1);
}

TEST(TrocaSyncTest, ValidadeEPararRepetido) {
    {
        // Nobody connects, so the expiry alone has to end the server.
        Host host({.validade = std::chrono::milliseconds(300)});
        esperarTerminar(host.servidor->encerrado(), 5000);
        EXPECT_FALSE(host.servidor->ouvindo());
        EXPECT_EQ(host.chamadas, 0);
    }
    {
        Host host(padrao());
        QFuture<void> a = host.servidor->parar();
        // Called while the first stop may still be running; both futures have to finish.
        QFuture<void> b = host.servidor->parar();
        esperarTerminar(a);
        esperarTerminar(b);
        EXPECT_FALSE(host.servidor->ouvindo());
        // A server is never restarted.
        EXPECT_NE(falhaDe(host.servidor->iniciar([](QByteArray p) { return pronto(p); },
                                                 "127.0.0.1", "lote-1")),
                  "<sem falha>");
    }
    // The invitation's host must be an IPv4 address.
    auto s = ServidorSync::criar();
    // The marker shows that a bad address is not reported as a rule message for the user.
    EXPECT_TRUE(falhaDe(s->iniciar([](QByteArray p) { return pronto(p); }, "localhost", "l"))
                    .startsWith("<outra falha"));
}

// A listener that accepts and then does `aoConectar` with the socket.
struct Falso {
    QTcpServer servidor;
    std::function<void(QTcpSocket*)> aoConectar;
    explicit Falso(std::function<void(QTcpSocket*)> f)
        : aoConectar(std::move(f)) {
        QObject::connect(&servidor, &QTcpServer::newConnection, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied.
            while (QTcpSocket* s = servidor.nextPendingConnection()) {
                aoConectar(s);
            }
        });
        // Port 0 lets the system choose a free port, which convite reads back.
        EXPECT_TRUE(servidor.listen(QHostAddress::LocalHost, 0));
    }
    // An invitation to the fake listener, made without a ServidorSync. Nothing behind it knows the
    // secret, so what is tested is how the guest reads raw answers.
    ConviteSync convite() const {
        return ConviteSync{"127.0.0.1", servidor.serverPort(), QByteArray(32, 'k'), "lote-1",
                           Instante::agoraSistema() + std::chrono::seconds(300)};
    }
};

TEST(TrocaSyncTest, FalhasVistasPeloConvidado) {
    struct Caso {
        const char* nome;
        QByteArray resposta; // what the fake host writes once the request is in
        QString falha;
    };
    // The 422 body is shown to the user with its surrounding spaces trimmed. The last answer
    // announces 100 bytes and closes after a few, which must count as a broken connection and not
    // as an answer.
    const QList<Caso> casos = {
        {"401", "HTTP/1.1 401 Unauthorized\r\nContent-Length: 0\r\n\r\n", qrUsado},
        {"404", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", naoConcluiu},
        {"500", "HTTP/1.1 500 Error\r\nContent-Length: 0\r\n\r\n", naoConcluiu},
        {"422", "HTTP/1.1 422 X\r\nContent-Length: 14\r\n\r\n  Vaga ocupada\n", "Vaga ocupada"},
        {"200 that does not open", "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nlixo", naoAbre},
        {"answer cut short", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\npedaço",
         QStringLiteral("Falha na conexão com o outro aparelho.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Falso falso([&c](QTcpSocket* s) {
            QObject::connect(s, &QTcpSocket::readyRead, s, [s, &c] {
                s->readAll();
                s->write(c.resposta);
                // The socket closes after the pending bytes are written, so the guest gets the
                // whole prepared answer first.
                s->disconnectFromHost();
            });
        });
        EXPECT_EQ(falhaDe(ClienteSync::trocar(falso.convite(), "p")), c.falha);
    }
    // A host that never answers.
    Falso mudo([](QTcpSocket*) {});
    // The connection is accepted, so this is not a refusal; the total deadline of 400 ms has to
    // end the wait.
    EXPECT_EQ(falhaDe(ClienteSync::trocar(mudo.convite(), "p",
                                          {.prazoTotal = std::chrono::milliseconds(400)})),
              "O outro aparelho não respondeu a tempo.");
}

} // namespace
} // namespace vallora
