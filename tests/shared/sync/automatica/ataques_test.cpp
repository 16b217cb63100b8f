// A host on the same network that does not hold the lot's secret, and one
// that took the token from an exchange it lured, against one device on
// loopback: the work each can cause stays bounded and the real teammates go
// on. The attacker speaks from 127.0.0.2, the teammates from 127.0.0.1.

#include "aparelho_teste.h"
#include "shared/cripto/cripto.h"
#include "shared/sync/automatica/anuncio.h"
#include "shared/http/apoio_http.h"
#include "shared/http/cliente_http.h"
#include "shared/sync/gzip.h"
#include "support/lote_semeado.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QWebSocket>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using namespace teste;

const QHostAddress atacante(QStringLiteral("127.0.0.2"));

// The attacker's listener: takes every connection and records what it was
// sent; `responder` decides what happens to each request (nothing: the
// connection is held open and silent).
class Armadilha {
public:
    Armadilha() {
        EXPECT_TRUE(_servidor.listen(atacante, 0));
        QObject::connect(&_servidor, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = _servidor.nextPendingConnection()) {
                ++conexoes;
                s->setParent(&_servidor);
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QByteArray bytes = s->readAll();
                    const auto i = bytes.indexOf("x-sync-auto: ");
                    if (i >= 0)
                        token = bytes.mid(i + 13, 44);
                    if (responder && bytes.startsWith("POST"))
                        responder(s);
                });
            }
        });
    }
    quint16 porta() const { return _servidor.serverPort(); }

    int conexoes = 0;
    QByteArray token;
    std::function<void(QTcpSocket*)> responder;

private:
    QTcpServer _servidor;
};

class Ataques : public ::testing::Test {
protected:
    void SetUp() override {
        eu.criarLote();
        segredo = esperar(eu.banco.estacionamentoDao().garantirSegredoSync(eu.lote.id));
        etiqueta = CanalSync::etiquetaEquipe(segredo);
        token = CanalSync(segredo).idAutenticacaoAgora().toUtf8();
        ASSERT_TRUE(udp.bind(atacante, 0)) << "127.0.0.2 must be a loopback address";
    }
    void TearDown() override {
        eu.sync.reset();
        drenar();
    }
    void ligar(bool ehHub, OpcoesSincronizacao o) {
        eu.criarSync(ehHub, std::move(o));
        esperar(eu.sync->ligar());
        ASSERT_TRUE(eu.sync->ligado());
    }
    // The team's announcement repeated by the attacker with its own port.
    void repetirEtiqueta(quint16 p) {
        const QByteArray d = "{\"v\":1,\"t\":\"" + etiqueta.toUtf8() +
                             "\",\"p\":" + QByteArray::number(p) + ",\"id\":\"intruso\"}";
        udp.writeDatagram(d, QHostAddress::LocalHost, porta);
    }
    QUrl urlDe(const char* caminho) const {
        QUrl u;
        u.setScheme(QStringLiteral("http"));
        u.setHost(QStringLiteral("127.0.0.1"));
        u.setPort(eu.sync->portaServidor());
        u.setPath(QString::fromLatin1(caminho));
        return u;
    }
    // A raw connection to the device from the attacker's address.
    std::unique_ptr<QTcpSocket> conectarComoAtacante() {
        auto s = std::make_unique<QTcpSocket>();
        s->bind(atacante, 0);
        s->connectToHost(QHostAddress::LocalHost, eu.sync->portaServidor());
        EXPECT_TRUE(s->waitForConnected(2000));
        return s;
    }

    const quint16 porta = portaLivre();
    Aparelho eu;
    QByteArray segredo;
    QString etiqueta;
    QByteArray token;
    QUdpSocket udp;
};

TEST_F(Ataques, EtiquetaRepetidaDeMuitasPortasDaUmaTrocaPorIntervaloEFalhaEsperaMais) {
    Armadilha armadilha;
    armadilha.responder = [](QTcpSocket* s) {
        s->write("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n");
        s->disconnectFromHost();
    };
    Instante agora = Instante::utc(QDate(2026, 3, 2), QTime(10, 0));
    OpcoesSincronizacao o = opcoesRapidas(porta);
    o.intervaloTroca = std::chrono::seconds(10);
    o.periodoAnuncio = std::chrono::minutes(1);
    o.relogio = [&] { return agora; };
    ligar(false, o);

    // The same host from 300 ports (one of them really listening).
    repetirEtiqueta(armadilha.porta());
    for (int i = 1; i < 300; ++i)
        repetirEtiqueta(static_cast<quint16>(40000 + i));
    ASSERT_TRUE(rodarAte([&] { return armadilha.conexoes == 1; }, 3000));
    rodarPor(500);
    EXPECT_EQ(armadilha.conexoes, 1) << "one exchange for the address, whatever the port";
    EXPECT_EQ(armadilha.token, token) << "the protocol still sends the token before any proof";
    EXPECT_EQ(eu.sync->parceirosConhecidos(), 1);
    EXPECT_LE(eu.sync->maximoTrocasSaindo(), 1);
    EXPECT_LE(eu.sync->pacotesColetados(), 1);

    // The exchange failed: the host waits twice the interval, then four times.
    struct Passo {
        int segundos;
        int conexoes;
    };
    for (const Passo p : {Passo{5, 1}, Passo{10, 1}, Passo{19, 1}, Passo{20, 2}, Passo{50, 2},
                          Passo{60, 3}}) {
        agora = Instante::utc(QDate(2026, 3, 2), QTime(10, 0)) + std::chrono::seconds(p.segundos);
        repetirEtiqueta(armadilha.porta());
        if (p.conexoes > armadilha.conexoes)
            rodarAte([&] { return armadilha.conexoes == p.conexoes; }, 3000);
        rodarPor(200);
        EXPECT_EQ(armadilha.conexoes, p.conexoes) << "announcement at " << p.segundos << " s";
    }
}

TEST_F(Ataques, QuemTemOTokenAbreNoMaximoDuasLigacoesAoHub) {
    OpcoesSincronizacao o = opcoesRapidas(porta);
    o.intervaloPing = std::chrono::minutes(1);
    ligar(true, o);
    const QByteArray upgrade =
        "GET /hub HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: "
        "Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: "
        "13\r\nx-sync-auto: " +
        token + "\r\n\r\n";
    std::vector<std::unique_ptr<QTcpSocket>> intrusos;
    for (int i = 0; i < 32; ++i) {
        intrusos.push_back(conectarComoAtacante());
        intrusos.back()->write(upgrade);
    }
    rodarPor(1000);
    int recusados = 0;
    for (auto& s : intrusos)
        recusados += s->readAll().startsWith("HTTP/1.1 503") ? 1 : 0;
    EXPECT_EQ(eu.sync->clientesConectados(), 2);
    EXPECT_EQ(recusados, 30);

    // A real phone from another address still links.
    QWebSocket celular;
    QNetworkRequest pedido(
        QUrl(QStringLiteral("ws://127.0.0.1:%1/hub").arg(eu.sync->portaServidor())));
    pedido.setRawHeader("x-sync-auto", token);
    celular.open(pedido);
    EXPECT_TRUE(rodarAte([&] { return eu.sync->clientesConectados() == 3; }));
    EXPECT_EQ(eu.sync->status(), QStringLiteral("Tempo real · 3 celulares conectados"));
}

TEST_F(Ataques, SoDoisCorposSaoLidosDeUmaVez) {
    ligar(true, opcoesRapidas(porta));
    const qint64 tamanho = 8 << 20;
    const QByteArray cabecalho =
        pedidoPost("/sincronia", tamanho, "x-sync-auto: " + token + "\r\n");
    // Six bodies of 8 MiB, each sent in part and then held.
    std::vector<std::unique_ptr<QTcpSocket>> envios;
    for (int i = 0; i < 6; ++i) {
        envios.push_back(conectarComoAtacante());
        envios.back()->write(cabecalho + QByteArray(1 << 20, 'x'));
        rodarPor(50);
    }
    rodarPor(500);
    int ocupado = 0;
    for (auto& s : envios)
        ocupado += s->readAll().startsWith("HTTP/1.1 503") ? 1 : 0;
    EXPECT_EQ(ocupado, 4);
    EXPECT_EQ(eu.sync->recusasOcupado(), 4);
    // The two being read end (their bodies do not open), and the slots are free
    // again for a real teammate.
    for (auto& s : envios) {
        if (s->state() == QAbstractSocket::ConnectedState) {
            s->write(QByteArray(tamanho - (1 << 20), 'x'));
            s->flush();
        }
    }
    rodarPor(1500);
    Aparelho colega;
    colega.entrarNoLote(eu);
    colega.entrar(1);
    colega.criarSync(false, opcoesRapidas(porta));
    esperar(colega.sync->ligar());
    esperar(colega.sync->sincronizarCom(QHostAddress::LocalHost, eu.sync->portaServidor()));
    EXPECT_EQ(eu.movimentacoes(), 1);
    colega.sync.reset();
}

TEST_F(Ataques, BombaDeGzipERecusadaLogo) {
    ligar(true, opcoesRapidas(porta));
    // 1 GiB of zeros in sixteen gzip members, about 1 MiB in all, sealed with
    // the real secret (a teammate gone wrong).
    const QByteArray membro = gzip::comprimir(QByteArray(64 << 20, '\0'), 9);
    const QByteArray bomba = membro.repeated(16);
    ASSERT_LT(bomba.size(), 2 << 20);
    const QByteArray chave = cripto::hkdfSha256(
        segredo, {},
        QByteArray(constantesCanal::prefixoInfo) + constantesCanal::rotuloCifra, 32);
    const QByteArray nonce = cripto::bytesAleatorios(CanalSync::tamanhoNonce);
    const QByteArray corpo =
        nonce + cripto::aes256GcmCifrar(chave, nonce, bomba, constantesCanal::direcaoPedido);
    const double antes = memoriaProcessoMiB();
    const auto resposta = esperar(ClienteHttp::post(
        urlDe("/sincronia"), corpo,
        {{"x-sync-auto", token}, {"content-type", "application/octet-stream"}}));
    EXPECT_EQ(resposta.status, 422);
    EXPECT_EQ(QString::fromUtf8(resposta.corpo), CanalSync::mensagemFalhaAbertura);
    EXPECT_LT(memoriaProcessoMiB() - antes, 200) << "inflation stopped at 32 times the body";
}

// Under the sanitizers a whole package of 30 000 movements outlasts the
// exchange's deadlines: a tenth of it there.
#if defined(__SANITIZE_ADDRESS__)
constexpr int movimentacoes = 3000;
#else
constexpr int movimentacoes = 30000;
#endif

TEST_F(Ataques, EnxurradaDeAnunciosNumLoteDe30MilMovimentos) {
    esperar(semearMovimentacoesFechadas(eu.banco, eu.lote.id, eu.dono.id, movimentacoes,
                                        Instante::agoraSistema() - std::chrono::hours(24 * 100)));
    Armadilha armadilha; // takes the request and never answers
    Instante agora = Instante::utc(QDate(2026, 3, 2), QTime(10, 0));
    OpcoesSincronizacao o = opcoesRapidas(porta);
    o.intervaloTroca = std::chrono::seconds(10);
    o.periodoAnuncio = std::chrono::minutes(1);
    o.prazoCabecalhos = std::chrono::seconds(30);
    o.prazoTroca = std::chrono::seconds(60);
    o.relogio = [&] { return agora; };
    // The teammate first, so that its announcement at start is not heard.
    Aparelho colega;
    colega.entrarNoLote(eu);
    colega.criarSync(false, o);
    esperar(colega.sync->ligar());
    ligar(false, o);

    const double antes = memoriaProcessoMiB();
    double pico = antes;
    for (int i = 0; i < 300; ++i) {
        repetirEtiqueta(i == 0 ? armadilha.porta() : static_cast<quint16>(41000 + i));
        if (i % 20 == 0) {
            rodarPor(20);
            pico = std::max(pico, memoriaProcessoMiB());
        }
    }
    ASSERT_TRUE(rodarAte([&] { return armadilha.conexoes == 1; }, 120000));
    // The real teammate (another address) announces: it gets the other slot.
    const int trocasAntes = eu.trocas;
    QUdpSocket real;
    real.writeDatagram(montarAnuncio(etiqueta, colega.sync->portaServidor(), colega.sync->id(), false),
                       QHostAddress::LocalHost, porta);
    EXPECT_TRUE(rodarAte([&] {
        pico = std::max(pico, memoriaProcessoMiB());
        return eu.trocas == trocasAntes + 1;
    }, 90000));
    EXPECT_EQ(armadilha.conexoes, 1);
    EXPECT_LE(eu.sync->maximoTrocasSaindo(), 2);
    // One package for the data as it stands (one more when the teammate's
    // merge wrote meanwhile), not one per announcement.
    EXPECT_LE(eu.sync->pacotesColetados(), 2);
    // And the teammate's own exchange with the device goes through.
    colega.entrar(1);
    esperar(colega.sync->sincronizarCom(QHostAddress::LocalHost, eu.sync->portaServidor()),
            120000);
    EXPECT_EQ(eu.movimentacoes(), movimentacoes + 1);
    EXPECT_LT(pico - antes, 600) << "peak " << pico << " MiB from " << antes << " MiB";
    colega.sync.reset();
}

} // namespace
} // namespace vallora
