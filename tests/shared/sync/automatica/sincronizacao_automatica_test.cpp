// One device's synchronisation service against crafted announcements, fake
// teammates and raw hub connections, on loopback with an announcement port
// of the suite's own.

#include "aparelho_teste.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/http/apoio_http.h"
#include "shared/backup/pacote_dados.h"
#include "shared/http/cliente_http.h"
#include "shared/sync/automatica/pacote_comprimido.h"
#include "shared/sync/gzip.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThreadPool>
#include <QUdpSocket>
#include <QWebSocket>
#include <QWebSocketServer>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using namespace teste;

// Reduces a finished future to text so a test can check any outcome with one comparison. A
// business-rule failure gives the message it carries, another exception gives a fixed marker, and
// success gives a marker of its own, so an exchange that unexpectedly works also fails the
// comparison.
QString mensagemDe(const QFuture<void>& futuro) {
    try {
        esperar(futuro);
    } catch (const RegraNegocioException& e) {
        return e.mensagem();
    } catch (...) {
        return QStringLiteral("(other failure)");
    }
    return QStringLiteral("(no failure)");
}

const std::pair<QByteArray, QByteArray> tipo{"content-type", "application/octet-stream"};

// Handshake bytes written by hand, so a test can read the raw status line, or go silent after the
// upgrade, which a WebSocket client would not do. The token goes in as given, so a wrong one is
// sent just as easily; the closing blank line ends the headers.
QByteArray pedidoUpgrade(const QByteArray& token) {
    return "GET /hub HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: "
           "Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: "
           "13\r\nx-sync-auto: " +
           token + "\r\n\r\n";
}

// The device under test, `eu`, owns a real lot, and the tag and token come from that lot's secret,
// so handmade announcements and requests count as a teammate's. No service is created here: each
// test picks the role and the options first and then calls ligar.
class SincronizacaoTest : public ::testing::Test {
protected:
    // The order matters: the secret is asked for by the lot's id, so the lot has to exist, and
    // both the tag and the token are computed from the secret.
    void SetUp() override {
        eu.criarLote();
        segredo = esperar(eu.banco.estacionamentoDao().garantirSegredoSync(eu.lote.id));
        etiqueta = CanalSync::etiquetaEquipe(segredo);
        token = CanalSync(segredo).idAutenticacaoAgora();
    }
    // The service is destroyed while the database and the rest of the device still exist; only
    // then is the remaining work drained.
    void TearDown() override {
        eu.sync.reset();
        drenar();
    }

    // Ties the service to this test's announcement port, the same one anunciar writes to.
    OpcoesSincronizacao opcoes() const { return opcoesRapidas(porta); }
    // Replaces whatever service the device had, so a test can call it again to change role. A
    // failed assertion here returns from this helper only; the test that called it carries on.
    void ligar(Aparelho& a, bool ehHub, OpcoesSincronizacao o) {
        a.criarSync(ehHub, std::move(o));
        esperar(a.sync->ligar());
        ASSERT_TRUE(a.sync->ligado());
    }
    // An announcement sent straight to this suite's port.
    void anunciar(const QByteArray& datagrama) {
        // A throwaway socket is enough because nothing is read back. Sending says nothing about
        // arrival, so callers run the event loop afterwards and look at the effects.
        QUdpSocket s;
        s.writeDatagram(datagrama, QHostAddress::LocalHost, porta);
    }
    // Builds a valid announcement for this lot. With port 5000 and the defaults it ends in
    // "p":5000,"id":"outro"}, the port being a JSON number; with hub set, ,"h":1 comes before the
    // closing brace.
    QByteArray anuncio(quint16 p, const QString& id = QStringLiteral("outro"),
                       bool hub = false) const {
        return "{\"v\":1,\"t\":\"" + etiqueta.toUtf8() + "\",\"p\":" + QByteArray::number(p) +
               ",\"id\":\"" + id.toUtf8() + "\"" + (hub ? ",\"h\":1" : "") + "}";
    }
    // The port is read from the running service at each call, so the service has to be on, and a
    // URL built before a restart must not be reused after it.
    QUrl urlDe(const char* caminho) const {
        QUrl u;
        u.setScheme(QStringLiteral("http"));
        u.setHost(QStringLiteral("127.0.0.1"));
        u.setPort(eu.sync->portaServidor());
        u.setPath(QString::fromLatin1(caminho));
        return u;
    }

    // Picked once per fixture object, and gtest builds a new fixture for each test, so the
    // services and the crafted announcements of one test agree on the port.
    const quint16 porta = portaLivre();
    Aparelho eu;
    QByteArray segredo;
    QString etiqueta;
    QString token;
};

// Proves a negative, then its opposite: no bad datagram may cause a request or a known teammate,
// and the valid one at the end must cause a request. Without that last step a service that heard
// nothing would pass too.
TEST_F(SincronizacaoTest, AnunciosQueNaoSaoDeUmColegaSaoIgnorados) {
    ServidorDeTeste colega;
    int pedidos = 0;
    colega.tratador = [&](const RequisicaoHttp& r) {
        ++pedidos;
        // The count is all that matters here, so the exchange may fail.
        r.responder(500);
    };
    ligar(eu, false, opcoes());
    const QByteArray p = QByteArray::number(colega.porta());
    // The first three are not a JSON object in valid UTF-8. The other four are well formed but
    // wrong in one respect each: another team's tag, this device's own id, a port given as text,
    // and no port at all.
    for (const QByteArray& d :
         {QByteArray("not json"), QByteArray("[1,2]"), QByteArray("\xff\xfe{}"),
          "{\"v\":1,\"t\":\"0123456789abcdef0123456789abcdef\",\"p\":" + p + ",\"id\":\"x\"}",
          anuncio(colega.porta(), eu.sync->id()),
          "{\"v\":1,\"t\":\"" + etiqueta.toUtf8() + "\",\"p\":\"" + p + "\",\"id\":\"x\"}",
          "{\"v\":1,\"t\":\"" + etiqueta.toUtf8() + "\",\"id\":\"x\"}"}) {
        SCOPED_TRACE(d.toStdString());
        anunciar(d);
        // Nothing signals that a datagram was ignored, so the loop simply runs long enough for a
        // wrong request to show up.
        rodarPor(150);
        EXPECT_EQ(pedidos, 0);
        EXPECT_EQ(eu.sync->parceirosConhecidos(), 0);
    }
    anunciar(anuncio(colega.porta()));
    EXPECT_TRUE(rodarAte([&] { return pedidos == 1; }));
}

// Time is driven by hand, so spacings of many seconds are tested in moments. Each step sets the
// clock, announces the same teammate again and checks how many exchanges have started in total.
TEST_F(SincronizacaoTest, UmaTrocaACadaIntervaloPorColegaEFalhaMantemAEspera) {
    ServidorDeTeste colega;
    // Requests are kept unanswered so the test decides when, and whether, each one fails. The
    // first is never answered, and the step at 10 s shows that this does not hold back the next
    // exchange.
    QList<RequisicaoHttp> pendentes;
    colega.tratador = [&](const RequisicaoHttp& r) {
        pendentes.append(r);
    };
    Instante agora = Instante::utc(QDate(2026, 3, 2), QTime(10, 0));
    OpcoesSincronizacao o = opcoes();
    o.intervaloTroca = std::chrono::seconds(10);
    // Captures the variable by reference, so assigning to it moves the service's time.
    o.relogio = [&] {
        return agora;
    };
    ligar(eu, false, o);

    // Seconds count from 10:00, not from the previous step, and the expected number is a running
    // total. When no new exchange is due the total already matches and the first wait ends at
    // once; the fixed 150 ms that follow are what would reveal a surplus request.
    const auto anunciarEm = [&](int segundos, qsizetype esperados) {
        agora = Instante::utc(QDate(2026, 3, 2), QTime(10, 0)) + std::chrono::seconds(segundos);
        anunciar(anuncio(colega.porta()));
        if (esperados > 0)
            rodarAte([&] { return pendentes.size() == esperados; }, 3000);
        rodarPor(150);
        EXPECT_EQ(pendentes.size(), esperados) << "announcement at " << segundos << " s";
    };
    anunciarEm(0, 1);
    anunciarEm(5, 1);
    anunciarEm(10, 2);
    anunciarEm(15, 2);
    // The exchange of 10 s fails: the teammate waits twice the interval from
    // its start, and four times after a second failure in a row.
    pendentes.last().responder(500);
    // The failure has to reach the service before the next announcement, or that one would be
    // judged by the normal spacing. The exchange began at 10 s, so the doubled wait ends at 10 +
    // 20 = 30 s: 20 and 29 are too early.
    rodarPor(200);
    anunciarEm(20, 2);
    anunciarEm(29, 2);
    anunciarEm(30, 3);
    pendentes.last().responder(500);
    // Second failure in a row, for the exchange begun at 30 s: the wait is now 40 s, so 60 is
    // refused and 70 is accepted.
    rodarPor(200);
    anunciarEm(60, 3);
    anunciarEm(70, 4);
}

TEST_F(SincronizacaoTest, TrocaRecusadaOuDesligadaFalhaComAMensagem) {
    ServidorDeTeste colega;
    colega.tratador = [](const RequisicaoHttp& r) {
        r.responder(500);
    };
    eu.criarSync(false, opcoes());
    // The service exists but has not been turned on. The refusal arrives through the future, like
    // a network failure, so callers need only one way of handling errors.
    EXPECT_EQ(mensagemDe(eu.sync->sincronizarCom(QHostAddress::LocalHost, colega.porta())),
              QStringLiteral("Sincronização desligada."));
    esperar(eu.sync->ligar());
    EXPECT_EQ(mensagemDe(eu.sync->sincronizarCom(QHostAddress::LocalHost, colega.porta())),
              QStringLiteral("O outro aparelho recusou a sincronização (500)."));
    // A refused exchange must not count as a synchronisation: no time is recorded and the status
    // still says the device is searching.
    EXPECT_FALSE(eu.sync->ultimaSincronia().has_value());
    EXPECT_EQ(eu.sync->status(), QStringLiteral("Procurando outros aparelhos da equipe na rede…"));
}

TEST_F(SincronizacaoTest, RespostaQueParaNoMeioTemPrazo) {
    // A teammate that sends its headers and part of the body, then falls
    // silent without closing.
    QTcpServer mudo;
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost));
    // Keeps the connections open for the whole test. It is declared after the server on purpose:
    // the sockets are the server's children, so they must be deleted first or they would be
    // deleted twice.
    std::vector<std::unique_ptr<QTcpSocket>> conexoes;
    QObject::connect(&mudo, &QTcpServer::newConnection, [&] {
        QTcpSocket* s = mudo.nextPendingConnection();
        conexoes.emplace_back(s);
        QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
            s->readAll();
            // Promises 1,000,000 bytes and sends five, leaving the client neither a complete body
            // nor a close to react to. Only its own deadline can end the exchange.
            s->write("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\nparte");
        });
    });
    OpcoesSincronizacao o = opcoes();
    o.prazoTroca = std::chrono::milliseconds(800);
    ligar(eu, false, o);
    // Serves as a stopwatch: 60000 minus the time remaining is the time elapsed. Giving up after
    // 800 ms leaves about 59200, hence 800, well under the 4000 allowed for slow machines.
    QDeadlineTimer relogio(QDeadlineTimer::Forever);
    relogio.setRemainingTime(60000);
    const auto troca = eu.sync->sincronizarCom(QHostAddress::LocalHost, mudo.serverPort());
    EXPECT_NE(mensagemDe(troca), QStringLiteral("(no failure)"));
    EXPECT_LT(60000 - relogio.remainingTime(), 4000) << "the exchange gives up within its deadline";
}

// Each request is wrong in one respect, so the status code shows which check refused it: role or
// path gives 404, token or missing upgrade gives 401, and a body that cannot be opened gives 422.
TEST_F(SincronizacaoTest, HubSoParaQuemTemOPapelOTokenEOUpgrade) {
    ligar(eu, false, opcoes());
    // The token is right; the path is missing because this device is not a hub.
    EXPECT_EQ(esperar(clienteBruto(eu.sync->portaServidor(), {pedidoUpgrade(token.toUtf8())}))
                  .linhaDeStatus(),
              "HTTP/1.1 404 Not Found");
    esperar(eu.sync->desligar());

    ligar(eu, true, opcoes());
    EXPECT_EQ(
        esperar(clienteBruto(eu.sync->portaServidor(), {pedidoUpgrade("errado")})).linhaDeStatus(),
        "HTTP/1.1 401 Unauthorized");
    // Right token and path, but a plain POST instead of an upgrade.
    EXPECT_EQ(
        esperar(ClienteHttp::post(urlDe("/hub"), "x", {{"x-sync-auto", token.toUtf8()}, tipo}))
            .status,
        401);
    // Exchanges: another path or method, then a wrong token.
    EXPECT_EQ(
        esperar(ClienteHttp::post(urlDe("/outra"), "x", {{"x-sync-auto", token.toUtf8()}, tipo}))
            .status,
        404);
    EXPECT_EQ(
        esperar(ClienteHttp::post(urlDe("/sincronia"), "x", {{"x-sync-auto", "errado"}, tipo}))
            .status,
        401);
    // Everything is right except the body: one byte that was never sealed. It gets past the path
    // and token checks and fails only on opening, and the caller receives the channel's own
    // message.
    const auto lixo = esperar(
        ClienteHttp::post(urlDe("/sincronia"), "x", {{"x-sync-auto", token.toUtf8()}, tipo}));
    EXPECT_EQ(lixo.status, 422);
    EXPECT_EQ(QString::fromUtf8(lixo.corpo), CanalSync::mensagemFalhaAbertura);
    // None of the refused attempts may leave a client behind in the hub's list.
    EXPECT_EQ(eu.sync->clientesConectados(), 0);
}

// The same sealed bytes are posted twice with the same token. The first answer proves they were
// valid, so the refusal of the second can only come from the repetition.
TEST_F(SincronizacaoTest, PedidoRepetidoERecusado) {
    ligar(eu, true, opcoes());
    const QByteArray pacote = esperar(eu.backup.empacotar(eu.lote.id));
    const QByteArray selado = CanalSync(segredo).cifrarAgora(pacote, CanalSync::direcaoPedido);
    const auto primeira = esperar(
        ClienteHttp::post(urlDe("/sincronia"), selado, {{"x-sync-auto", token.toUtf8()}, tipo}));
    EXPECT_EQ(primeira.status, 200);
    // The reply is opened with the response direction, while the request was sealed with the
    // request one; each side has to use the matching constant.
    EXPECT_FALSE(
        CanalSync(segredo).decifrarAgora(primeira.corpo, CanalSync::direcaoResposta).isEmpty());
    const auto repetida = esperar(
        ClienteHttp::post(urlDe("/sincronia"), selado, {{"x-sync-auto", token.toUtf8()}, tipo}));
    EXPECT_EQ(repetida.status, 422);
}

TEST_F(SincronizacaoTest, PedidoCortadoNoMeioNaoMudaNada) {
    OpcoesSincronizacao o = opcoes();
    o.prazoLeituraServidor = std::chrono::milliseconds(500);
    ligar(eu, true, o);
    // This device never gets a service. It only supplies a package holding a movement that `eu`
    // lacks, so a merge would show in the count.
    Aparelho outro;
    outro.entrarNoLote(eu);
    outro.entrar(1);
    const QByteArray pacote = esperar(outro.backup.empacotar(eu.lote.id));
    const QByteArray selado = CanalSync(segredo).cifrarAgora(pacote, CanalSync::direcaoPedido);
    // Declares the full sealed size although only half will be sent, so the server keeps waiting
    // for the rest.
    const QByteArray cabecalho =
        pedidoPost("/sincronia", selado.size(), "x-sync-auto: " + token.toUtf8() + "\r\n");
    // The sender dies after half of the body; another falls silent.
    {
        QTcpSocket cortado;
        cortado.connectToHost(QHostAddress::LocalHost, eu.sync->portaServidor());
        ASSERT_TRUE(cortado.waitForConnected(2000));
        cortado.write(cabecalho + selado.left(selado.size() / 2));
        cortado.waitForBytesWritten(2000);
        // Gives the server time to take in the half body before the connection is torn down;
        // otherwise the cut might come before it had read anything.
        rodarPor(100);
        cortado.abort();
    }
    const auto mudo = clienteBruto(eu.sync->portaServidor(),
                                   {cabecalho + selado.left(selado.size() / 2)}, 0, 3000);
    // Comfortably longer than the 500 ms read deadline set above.
    rodarPor(1200);
    EXPECT_TRUE(esperar(mudo).fechadoPeloServidor) << "the server's read deadline ends it";
    EXPECT_EQ(eu.movimentacoes(), 0);
    EXPECT_EQ(eu.integridade(), QStringLiteral("ok"));
    EXPECT_EQ(eu.atendidas, 0);
    // The whole body is merged.
    const auto inteiro = esperar(
        ClienteHttp::post(urlDe("/sincronia"), selado, {{"x-sync-auto", token.toUtf8()}, tipo}));
    EXPECT_EQ(inteiro.status, 200);
    EXPECT_EQ(eu.movimentacoes(), 1);
}

TEST_F(SincronizacaoTest, PacoteComprimidoEOGzipDoPacoteInteiro) {
    for (int i = 0; i < 30; ++i)
        eu.entrar(i);
    const QByteArray inteiro = esperar(eu.backup.empacotar(eu.lote.id));
    // Compares compressed bytes, not just their content, so pacoteComprimido has to keep producing
    // the same stream as one level 6 call over the whole package.
    EXPECT_EQ(esperar(pacoteComprimido(eu.backup, eu.lote.id)), gzip::comprimir(inteiro, 6));
}

// A teammate that knows only whole packages: it opens a body whole, reads
// the package as one JSON tree and answers with its whole package sealed in
// one piece, ignoring every optional header.
TEST_F(SincronizacaoTest, ColegaQueSoConheceOPacoteInteiro) {
    // Has no service of its own: the test plays its part by hand with the channel and the backup.
    Aparelho antigo;
    antigo.entrarNoLote(eu);
    antigo.entrar(1);
    eu.entrar(2);
    ligar(eu, false, opcoes());
    const CanalSync canal(segredo);
    // Used for both directions, the request `eu` sends and the reply it gives, so both must be
    // readable as one complete package.
    const auto mesclarInteiro = [&](const QByteArray& pacote) {
        const pacote_dados::Aberto aberto = pacote_dados::abrir(pacote);
        esperar(antigo.backup.mesclar(
            BackupPreparado{DadosBackup::fromJson(aberto.dados), aberto.hash}, antigo.dono.id,
            antigo.lote.id, OrigemImportacao::wifi, false));
    };

    // It answers our exchange.
    ServidorDeTeste colega;
    std::optional<RequisicaoHttp> pedido;
    colega.tratador = [&](const RequisicaoHttp& r) {
        // Only stored, not answered: the test first reads the body and merges it, so the reply can
        // include what came in.
        pedido = r;
    };
    // Not awaited yet, because the reply it depends on is sent further down by this same test.
    QFuture<void> troca = eu.sync->sincronizarCom(QHostAddress::LocalHost, colega.porta());
    ASSERT_TRUE(rodarAte([&] { return pedido.has_value(); }, 5000));
    const QByteArray enviado =
        canal.decifrarAgora(esperar(pedido->lerCorpo()), CanalSync::direcaoPedido);
    EXPECT_EQ(enviado, esperar(eu.backup.empacotar(eu.lote.id)))
        << "the first contact carries the whole package, byte for byte";
    mesclarInteiro(enviado);
    pedido->responder(200,
                      canal.cifrarAgora(esperar(antigo.backup.empacotar(antigo.lote.id)),
                                        CanalSync::direcaoResposta),
                      "application/octet-stream");
    esperar(troca);
    // `eu` started with one movement and the teammate with another; the teammate merged before
    // packing its reply, so both now hold two.
    EXPECT_EQ(eu.movimentacoes(), 2);
    EXPECT_EQ(antigo.movimentacoes(), 2);

    // It starts one: a body sealed whole, no optional header.
    antigo.entrar(3);
    const auto resposta = esperar(ClienteHttp::post(
        urlDe("/sincronia"),
        canal.cifrarAgora(esperar(antigo.backup.empacotar(antigo.lote.id)),
                          CanalSync::direcaoPedido),
        {{"x-sync-auto", token.toUtf8()}, tipo}));
    ASSERT_EQ(resposta.status, 200);
    EXPECT_EQ(eu.movimentacoes(), 3);
    const QByteArray resposto = canal.decifrarAgora(resposta.corpo, CanalSync::direcaoResposta);
    // The reply equals the package of `eu` after the merge, so the server has to merge the request
    // before packing its answer.
    EXPECT_EQ(resposto, esperar(eu.backup.empacotar(eu.lote.id)));
    mesclarInteiro(resposto);
    EXPECT_EQ(esperar(antigo.backup.empacotar(antigo.lote.id)),
              esperar(eu.backup.empacotar(eu.lote.id)));
}

// Once both sides hold each other's numbers, a round in which neither wrote
// anything carries no package either way; a write on one side still
// travels, and a device that knows only whole packages still gets one.
TEST_F(SincronizacaoTest, RodadaOciosaNaoLevaPacote) {
    Aparelho outro;
    outro.entrarNoLote(eu);
    // Only the exchanges the test makes (and those of the first
    // announcements, which are as idle).
    OpcoesSincronizacao o = opcoes();
    o.periodoAnuncio = std::chrono::minutes(1);
    ligar(eu, false, o);
    ligar(outro, false, o);
    // `eu` is the requester each time and `outro` the one that answers, which is why sends are
    // counted on one device and replies on the other below.
    const auto trocar = [&] {
        esperar(eu.sync->sincronizarCom(QHostAddress::LocalHost, outro.sync->portaServidor()));
    };
    // First contact, then the echo of what each merged settles.
    for (int i = 0; i < 3; ++i)
        trocar();
    // Totals before the idle rounds. They are compared again afterwards to show that no package
    // was even collected, not merely that none was sent.
    const int coletas = eu.sync->pacotesColetados() + outro.sync->pacotesColetados();
    const int parciais = eu.sync->enviosParciais() + eu.sync->respostasParciais() +
                         outro.sync->enviosParciais() + outro.sync->respostasParciais();
    const int vazios = eu.sync->enviosVazios();
    const int respostasVazias = outro.sync->respostasVazias();
    const int recebidasVazias = eu.sync->respostasVaziasRecebidas();
    trocar();
    trocar();
    // Two idle rounds add two to each counter: an empty request from `eu`, an empty reply from
    // `outro`, and that reply recognised by `eu`.
    EXPECT_EQ(eu.sync->enviosVazios(), vazios + 2);
    EXPECT_EQ(outro.sync->respostasVazias(), respostasVazias + 2);
    EXPECT_EQ(eu.sync->respostasVaziasRecebidas(), recebidasVazias + 2);
    EXPECT_EQ(eu.sync->pacotesColetados() + outro.sync->pacotesColetados(), coletas);
    EXPECT_EQ(eu.sync->enviosParciais() + eu.sync->respostasParciais() +
                  outro.sync->enviosParciais() + outro.sync->respostasParciais(),
              parciais);

    // A write on either side goes in the next round.
    outro.entrar(1);
    trocar();
    EXPECT_EQ(eu.movimentacoes(), 1);
    eu.entrar(2);
    trocar();
    EXPECT_EQ(outro.movimentacoes(), 2);
    EXPECT_EQ(esperar(eu.backup.empacotar(eu.lote.id)),
              esperar(outro.backup.empacotar(eu.lote.id)));

    // A requester that knows nothing of it gets the whole package.
    Aparelho antigo;
    antigo.entrarNoLote(eu);
    OpcoesSincronizacao soInteiros = opcoes();
    soInteiros.usarAlteracoes = false;
    ligar(antigo, false, soInteiros);
    const int inteiras = outro.sync->respostasInteiras();
    for (int i = 0; i < 2; ++i)
        esperar(antigo.sync->sincronizarCom(QHostAddress::LocalHost, outro.sync->portaServidor()));
    // Both replies are whole, even the second, when the requester already has everything: a device
    // that does not take part in the change tracking is never given an empty reply.
    EXPECT_EQ(outro.sync->respostasInteiras(), inteiras + 2);
    EXPECT_EQ(antigo.movimentacoes(), 2);
}

TEST_F(SincronizacaoTest, CorpoQueAbreComPacoteEstragadoERecusadoSemMesclar) {
    ligar(eu, true, opcoes());
    Aparelho outro;
    outro.entrarNoLote(eu);
    outro.entrar(1);
    QByteArray pacote = esperar(outro.backup.empacotar(eu.lote.id));
    const CanalSync canal(segredo);
    // The package's last record cut short, and its hash changed: each is
    // sealed soundly, so only the reading of the package can refuse them.
    QByteArray hashTrocado = pacote;
    // The replacement has to differ from what is there: an 'a' becomes 'b' and anything else
    // becomes 'a'. The fixed index relies on where the package places its hash.
    hashTrocado[10] = hashTrocado[10] == 'a' ? 'b' : 'a';
    const QByteArray casos[] = {pacote.chopped(5), hashTrocado};
    for (const QByteArray& estragado : casos) {
        const auto r = esperar(ClienteHttp::post(
            urlDe("/sincronia"), canal.cifrarAgora(estragado, CanalSync::direcaoPedido),
            {{"x-sync-auto", token.toUtf8()}, tipo}));
        // Same status as a body that cannot be opened, but the message is the backup's own, which
        // tells the two refusals apart.
        EXPECT_EQ(r.status, 422);
        EXPECT_EQ(QString::fromUtf8(r.corpo),
                  QStringLiteral("O conteúdo do backup está corrompido ou foi alterado."));
    }
    EXPECT_EQ(eu.movimentacoes(), 0);
    EXPECT_EQ(eu.atendidas, 0);
}

TEST_F(SincronizacaoTest, StatusDoHubSegueOsCelularesConectados) {
    ligar(eu, true, opcoes());
    const QString pronto =
        QStringLiteral("Recepção pronta · esperando celulares da equipe na rede…");
    EXPECT_EQ(eu.sync->status(), pronto);
    QWebSocket celular;
    QNetworkRequest pedido(
        QUrl(QStringLiteral("ws://127.0.0.1:%1/hub").arg(eu.sync->portaServidor())));
    pedido.setRawHeader("x-sync-auto", token.toUtf8());
    QStringList recebidas;
    QObject::connect(&celular, &QWebSocket::textMessageReceived,
                     [&](const QString& m) { recebidas.append(m); });
    celular.open(pedido);
    ASSERT_TRUE(rodarAte([&] { return eu.sync->clientesConectados() == 1; }));
    EXPECT_EQ(eu.sync->status(), QStringLiteral("Tempo real · 1 celular conectado"));
    // A local change reaches the phone as the notice, once for a burst.
    eu.entrar(1);
    eu.entrar(2);
    EXPECT_TRUE(rodarAte([&] { return !recebidas.isEmpty(); }));
    // The first notice has arrived; this wait would let a second one for the same burst show up
    // before the exact comparison.
    rodarPor(500);
    EXPECT_EQ(recebidas, QStringList{QStringLiteral("{\"tipo\":\"mudou\"}")});
    celular.close();
    EXPECT_TRUE(rodarAte([&] { return eu.sync->clientesConectados() == 0; }));
    EXPECT_EQ(eu.sync->status(), pronto);
}

TEST_F(SincronizacaoTest, CelularMudoEDerrubadoPeloPing) {
    ligar(eu, true, opcoes()); // ping every 500 ms
    QTcpSocket mudo;
    mudo.connectToHost(QHostAddress::LocalHost, eu.sync->portaServidor());
    ASSERT_TRUE(mudo.waitForConnected(2000));
    // A bare socket completes the handshake and then has nothing behind it that could answer a
    // ping.
    mudo.write(pedidoUpgrade(token.toUtf8()));
    ASSERT_TRUE(rodarAte([&] { return eu.sync->clientesConectados() == 1; }));
    // It never answers a ping: dropped by the second one.
    EXPECT_TRUE(rodarAte([&] { return eu.sync->clientesConectados() == 0; }, 3000));
    EXPECT_EQ(eu.sync->status(),
              QStringLiteral("Recepção pronta · esperando celulares da equipe na rede…"));
}

TEST_F(SincronizacaoTest, ListaDeCelularesTemLimite) {
    OpcoesSincronizacao o = opcoes();
    o.limiteClientes = 2;
    // These bare sockets never answer pings, so at the usual rate the hub would drop them and free
    // places before the limit was tested.
    o.intervaloPing = std::chrono::milliseconds(60000);
    ligar(eu, true, o);
    std::vector<std::unique_ptr<QTcpSocket>> celulares;
    for (int i = 0; i < 2; ++i) {
        celulares.push_back(std::make_unique<QTcpSocket>());
        celulares.back()->connectToHost(QHostAddress::LocalHost, eu.sync->portaServidor());
        ASSERT_TRUE(celulares.back()->waitForConnected(2000));
        celulares.back()->write(pedidoUpgrade(token.toUtf8()));
        // Waiting for each phone to be counted makes sure both places are taken before the third
        // request, which carries a valid token and is refused only for lack of room.
        ASSERT_TRUE(rodarAte([&] { return eu.sync->clientesConectados() == i + 1; }));
    }
    EXPECT_EQ(esperar(clienteBruto(eu.sync->portaServidor(), {pedidoUpgrade(token.toUtf8())}))
                  .linhaDeStatus(),
              "HTTP/1.1 503 Service Unavailable");
    EXPECT_EQ(eu.sync->status(), QStringLiteral("Tempo real · 2 celulares conectados"));
}

TEST_F(SincronizacaoTest, CicloDeVidaLigaEDesliga) {
    eu.criarSync(false, opcoes());
    eu.sync->iniciarCiclo();
    // Called twice on purpose: a double registration would show as a second status signal when the
    // notification comes.
    eu.sync->iniciarCiclo();
    QSignalSpy ligou(eu.sync.get(), &SincronizacaoAutomatica::statusMudou);
    CicloVidaApp::instancia().notificar(EstadoCicloApp::retomado);
    ASSERT_TRUE(rodarAte([&] { return eu.sync->ligado() && !eu.sync->status().isEmpty(); }));
    EXPECT_EQ(eu.sync->status(), QStringLiteral("Procurando outros aparelhos da equipe na rede…"));
    EXPECT_EQ(ligou.count(), 1) << "registered once";
    CicloVidaApp::instancia().notificar(EstadoCicloApp::inativo);
    EXPECT_TRUE(eu.sync->ligado());
    CicloVidaApp::instancia().notificar(EstadoCicloApp::pausado);
    // Checked without running the loop, so turning off has to take effect before notificar
    // returns.
    EXPECT_FALSE(eu.sync->ligado());
    EXPECT_TRUE(eu.sync->status().isEmpty());
    // Calls the handler directly, showing that a service turned off by a pause can be turned on
    // again.
    eu.sync->didChangeAppLifecycleState(EstadoCicloApp::retomado);
    ASSERT_TRUE(rodarAte([&] { return eu.sync->ligado() && !eu.sync->status().isEmpty(); }));

    // The hub keeps serving while paused; detaching turns it off.
    eu.criarSync(true, opcoes());
    esperar(eu.sync->ligar());
    eu.sync->didChangeAppLifecycleState(EstadoCicloApp::pausado);
    EXPECT_TRUE(eu.sync->ligado());
    eu.sync->didChangeAppLifecycleState(EstadoCicloApp::desanexado);
    EXPECT_FALSE(eu.sync->ligado());
    EXPECT_EQ(estadoCicloDe(Qt::ApplicationSuspended), EstadoCicloApp::pausado);
    EXPECT_EQ(estadoCicloDe(Qt::ApplicationActive), EstadoCicloApp::retomado);
}

TEST_F(SincronizacaoTest, SemSessaoNadaComecaEFalhaAoLigarApareceNoStatus) {
    Aparelho novo; // no user, no lot
    novo.criarSync(false, opcoes());
    // Having no session is not an error: the future completes normally, and the service stays off
    // with an empty status.
    esperar(novo.sync->ligar());
    EXPECT_FALSE(novo.sync->ligado());
    EXPECT_TRUE(novo.sync->status().isEmpty());

    // Someone holds the announcement port without sharing it.
    QUdpSocket dono;
    // An exclusive bind makes the service's own attempt on this port fail.
    ASSERT_TRUE(dono.bind(QHostAddress::AnyIPv4, porta, QUdpSocket::DontShareAddress));
    eu.criarSync(false, opcoes());
    // The failure must not surface as an exception; it is reported through the status, and no
    // server port stays open either.
    esperar(eu.sync->ligar());
    EXPECT_FALSE(eu.sync->ligado());
    EXPECT_EQ(eu.sync->status(), QStringLiteral("Sincronização indisponível neste aparelho."));
    EXPECT_EQ(eu.sync->portaServidor(), 0);
}

// ---- a phone and its hubs -------------------------------------------------------

class CelularEHubs : public SincronizacaoTest {
protected:
    // The base comes first because joining needs the lot it creates.
    void SetUp() override {
        SincronizacaoTest::SetUp();
        hub1.entrarNoLote(eu);
        hub2.entrarNoLote(eu);
        lentas = opcoes();
        lentas.periodoAnuncio = std::chrono::milliseconds(60000);
    }
    // The hubs' services go before the base's, whose teardown also drains the work left over.
    void TearDown() override {
        hub1.sync.reset();
        hub2.sync.reset();
        SincronizacaoTest::TearDown();
    }
    Aparelho hub1, hub2;
    OpcoesSincronizacao lentas;
};

TEST_F(CelularEHubs, CelularVaiParaOUltimoHubOuvidoEHubsNaoSeLigamEntreSi) {
    // The phone has to be listening before the hub's single announcement goes out.
    ligar(eu, false, lentas);
    ligar(hub1, true, lentas); // announces once, now
    ASSERT_TRUE(rodarAte([&] { return hub1.sync->clientesConectados() == 1; }));
    EXPECT_TRUE(eu.sync->status().startsWith(
        QStringLiteral("Tempo real com a recepção · sincronizado às ")));
    EXPECT_EQ(eu.sync->enderecoHub()->second, hub1.sync->portaServidor());

    ligar(hub2, true, lentas);
    ASSERT_TRUE(rodarAte([&] { return hub2.sync->clientesConectados() == 1; }));
    // Moving to the second hub must also release the first, or the phone would be counted on both.
    EXPECT_TRUE(rodarAte([&] { return hub1.sync->clientesConectados() == 0; }));
    EXPECT_EQ(eu.sync->enderecoHub()->second, hub2.sync->portaServidor());
    EXPECT_FALSE(hub1.sync->conectadoAoHub());
    EXPECT_FALSE(hub2.sync->conectadoAoHub());
    EXPECT_FALSE(hub1.sync->enderecoHub().has_value());
}

TEST_F(CelularEHubs, MesmoHubOuvidoDeNovoNaoReconecta) {
    ligar(eu, false, opcoes());
    ligar(hub1, true, opcoes()); // announces every 200 ms
    ASSERT_TRUE(rodarAte([&] { return hub1.sync->clientesConectados() == 1; }));
    // Lets the status changes of the first connection pass before the spy starts counting.
    rodarPor(200);
    QSignalSpy mudou(hub1.sync.get(), &SincronizacaoAutomatica::statusMudou);
    // About seven announcements at 200 ms each. Watching the signal catches a quick drop and
    // reconnect, which the client count alone would miss since it ends at 1 either way.
    rodarPor(1500);
    EXPECT_EQ(mudou.count(), 0);
    EXPECT_EQ(hub1.sync->clientesConectados(), 1);
}

TEST_F(CelularEHubs, AnuncioDeHubFalsoNaoRoubaALigacao) {
    // A fake hub that accepts any hub connection but cannot exchange: it
    // replays the real hub's announcement with its own port.
    ServidorDeTeste falso;
    QWebSocketServer wsFalso(QStringLiteral("falso"), QWebSocketServer::NonSecureMode);
    int ligacoesFalsas = 0;
    QObject::connect(&wsFalso, &QWebSocketServer::newConnection, [&] {
        while (QWebSocket* c = wsFalso.nextPendingConnection()) {
            ++ligacoesFalsas;
            // Hands the connection to the fake server so it is released along with it.
            c->setParent(&wsFalso);
        }
    });
    // Accepts and counts hub upgrades, while any other request gets a successful status with a
    // body that is no sealed reply. The exchange therefore fails on its content, not on its status
    // code.
    falso.tratador = [&](const RequisicaoHttp& r) {
        if (r.caminho() == "/hub" && r.aceitarWebSocket(wsFalso))
            return;
        r.responder(200, "nada");
    };
    ligar(eu, false, lentas);
    ligar(hub1, true, lentas);
    ASSERT_TRUE(rodarAte([&] { return hub1.sync->clientesConectados() == 1; }));
    // Carries the right tag and the hub mark, so the announcement alone gives the phone no reason
    // to reject it.
    anunciar(anuncio(falso.porta(), QStringLiteral("falso"), true));
    rodarPor(1000);
    // Stricter than keeping the old link: the phone must not even open a hub connection to the
    // fake one.
    EXPECT_EQ(ligacoesFalsas, 0);
    EXPECT_EQ(hub1.sync->clientesConectados(), 1);
    EXPECT_EQ(eu.sync->enderecoHub()->second, hub1.sync->portaServidor());
}

TEST_F(CelularEHubs, MudancasSeguidasChegamAoHubComPoucasTrocas) {
    ligar(hub1, true, lentas);
    ligar(eu, false, lentas);
    // Linked by hand, since the hub was turned on first and its next announcement is a minute
    // away.
    eu.sync->conectarHub(QHostAddress::LocalHost, hub1.sync->portaServidor());
    ASSERT_TRUE(rodarAte([&] { return eu.sync->conectadoAoHub(); }));
    // Exchanges caused by connecting have to finish before the starting count is taken.
    rodarPor(800);
    const int antes = hub1.atendidas;
    // The first write starts an exchange 300 ms later; writes while it runs
    // ask for one more.
    eu.entrar(1);
    ASSERT_TRUE(rodarAte([&] { return hub1.movimentacoes() == 1; }));
    eu.entrar(2);
    eu.entrar(3);
    ASSERT_TRUE(rodarAte([&] { return hub1.movimentacoes() == 3; }));
    rodarPor(1200);
    // Own exchanges for the two bursts, plus what the hub's notices ask for.
    EXPECT_LE(hub1.atendidas - antes, 4);
    // Below two, one of the bursts would have had no exchange of its own; the upper bound leaves
    // room for two more beyond those.
    EXPECT_GE(hub1.atendidas - antes, 2);
}

} // namespace
} // namespace vallora
