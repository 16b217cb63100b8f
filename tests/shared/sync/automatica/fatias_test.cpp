// A lot whose whole package is bigger than one body may be: the package goes
// in slices to a teammate that takes them, under caps made small here so
// that a lot of a few thousand movements passes them. Every slice out of
// place is refused with nothing merged, a device that speaks only whole
// packages still exchanges, and a transfer cut by a restart leaves nothing
// and is made again.

#include "aparelho_teste.h"
#include "shared/http/apoio_http.h"
#include "shared/http/cliente_http.h"
#include "shared/sync/automatica/pacote_comprimido.h"
#include "shared/sync/automatica/pacote_em_partes.h"
#include "shared/sync/gzip.h"
#include "support/lote_semeado.h"

#include <gtest/gtest.h>

namespace vallora {
namespace {

using namespace teste;

constexpr int movimentacoes = 2000;
constexpr qint64 limiteCorpo = 16 * 1024;
constexpr qint64 tamanhoFatia = 4 * 1024;

// Caps a package of `movimentacoes` passes several times over; no
// announcement is heard (each device announces on a port of its own).
OpcoesSincronizacao opcoesPequenas() {
    OpcoesSincronizacao o = opcoesRapidas(portaLivre());
    o.periodoAnuncio = std::chrono::minutes(1);
    o.limiteCorpo = limiteCorpo;
    o.tamanhoFatia = tamanhoFatia;
    o.limitePacoteEmFatias = 1 << 20;
    o.limiteRegistrosAlteracoes = movimentacoes / 2;
    // No deadline is under test here: a slow machine (a sanitizer build
    // under load) may take seconds to collect and merge before it answers.
    o.prazoCabecalhos = std::chrono::seconds(60);
    o.prazoTroca = std::chrono::seconds(120);
    return o;
}

const std::pair<QByteArray, QByteArray> tipo{"content-type", "application/octet-stream"};

// The headers of a slice as a peer may send them.
TEST(FatiaLida, SoCabecalhosBemFormadosEDentroDosLimites) {
    const QByteArray t(32, 'a');
    struct Caso {
        QByteArray transferencia, parte;
        bool aceita;
    };
    const Caso casos[] = {
        {t, "0/1/1", true},
        {t, "2/3/300", true},
        {t, "65535/65536/1048576", true},
        {t, "3/3/300", false},         // place past the count
        {t, "0/0/10", false},          // no slice
        {t, "0/65537/1048576", false}, // too many slices
        {t, "0/4/3", false},           // a slice without a byte
        {t, "0/1/1048577", false},     // the whole over the cap
        {t, "-1/2/10", false},
        {t, "0/2/99999999999999999999", false},
        {t, "0/2", false},
        {t, "0/2/10/4", false},
        {t, " 0/2/10", false},
        {QByteArray(31, 'a'), "0/1/1", false},
        {QByteArray(32, 'A'), "0/1/1", false},
        {QByteArray(31, 'a') + "g", "0/1/1", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.transferencia + " " + c.parte).toStdString());
        const std::optional<Fatia> f = Fatia::ler(c.transferencia, c.parte, 1 << 20);
        ASSERT_EQ(f.has_value(), c.aceita);
        if (f) {
            EXPECT_EQ(f->cabecalho(), c.parte);
        }
    }
}

class PacoteEmFatias : public ::testing::Test {
protected:
    void SetUp() override {
        grande.criarLote();
        novo.entrarNoLote(grande);
        esperar(
            semearMovimentacoesFechadas(grande.banco, grande.lote.id, grande.dono.id, movimentacoes,
                                        Instante::agoraSistema() - std::chrono::hours(24 * 30)));
        segredo = esperar(grande.banco.estacionamentoDao().garantirSegredoSync(grande.lote.id));
        token = CanalSync(segredo).idAutenticacaoAgora().toUtf8();
    }
    void TearDown() override {
        novo.sync.reset();
        grande.sync.reset();
        drenar();
    }
    static void ligar(Aparelho& a, bool ehHub, OpcoesSincronizacao o = opcoesPequenas()) {
        a.criarSync(ehHub, std::move(o));
        esperar(a.sync->ligar());
        ASSERT_TRUE(a.sync->ligado());
    }
    static QFuture<void> sincronizar(Aparelho& de, Aparelho& com) {
        return de.sync->sincronizarCom(QHostAddress::LocalHost, com.sync->portaServidor());
    }
    static bool falha(QFuture<void> f) {
        try {
            esperar(f, 60000);
        } catch (...) {
            return true;
        }
        return false;
    }
    void esperarIguais() {
        EXPECT_EQ(novo.movimentacoes(), movimentacoes);
        EXPECT_EQ(esperar(novo.backup.empacotar(grande.lote.id)),
                  esperar(grande.backup.empacotar(grande.lote.id)));
        EXPECT_EQ(novo.integridade(), QStringLiteral("ok"));
    }

    Aparelho grande;
    Aparelho novo;
    QByteArray segredo;
    QByteArray token;
};

// The new phone asks (the answer comes in slices), or the big lot asks the
// new reception computer (the request goes in slices, and so does the
// answer, collected after the merge).
class PrimeiroContato : public PacoteEmFatias, public ::testing::WithParamInterface<bool> {};

TEST_P(PrimeiroContato, AcimaDoLimiteDeUmCorpoVaiEmFatias) {
    const bool novoPede = GetParam();
    ligar(grande, !novoPede);
    ligar(novo, novoPede);
    const QByteArray comprimido = esperar(pacoteComprimido(grande.backup, grande.lote.id));
    ASSERT_GT(comprimido.size(), 4 * limiteCorpo) << "the package must pass the body cap";

    esperar(novoPede ? sincronizar(novo, grande) : sincronizar(grande, novo), 60000);
    esperarIguais();
    Aparelho& mandou = novoPede ? grande : novo;
    EXPECT_GE(novo.sync->fatiasRecebidas(), Fatia::quantasPara(comprimido.size(), tamanhoFatia));
    EXPECT_GE(mandou.sync->fatiasEnviadas(), Fatia::quantasPara(comprimido.size(), tamanhoFatia));
    for (Aparelho* a : {&novo, &grande}) {
        EXPECT_EQ(a->sync->recebendoEmFatias(), 0);
        EXPECT_EQ(a->sync->entregandoEmFatias(), 0);
    }
    // The next round: what the new device's merge of an answer wrote is the
    // whole lot, which goes back as the whole package (written as it is
    // collected), not as changes built in memory (an answer is collected
    // after the merge of its request: it carries changes). The round after
    // carries changes only.
    const auto trocar = [&] {
        esperar(novoPede ? sincronizar(novo, grande) : sincronizar(grande, novo), 60000);
    };
    const auto inteiros = [&] {
        return novo.sync->enviosInteiros() + novo.sync->respostasInteiras();
    };
    const auto parciais = [&] {
        return novo.sync->enviosParciais() + novo.sync->respostasParciais();
    };
    grande.entrar(1);
    int antes = inteiros();
    const int parciaisAntes = parciais();
    trocar();
    EXPECT_EQ(novo.movimentacoes(), movimentacoes + 1);
    EXPECT_EQ(inteiros(), antes + (novoPede ? 1 : 0));
    EXPECT_EQ(parciais(), parciaisAntes + (novoPede ? 0 : 1));
    const int fatias = novo.sync->fatiasRecebidas() + grande.sync->fatiasRecebidas();
    grande.entrar(2);
    antes = inteiros();
    trocar();
    EXPECT_EQ(novo.movimentacoes(), movimentacoes + 2);
    EXPECT_EQ(inteiros(), antes);
    EXPECT_EQ(novo.sync->fatiasRecebidas() + grande.sync->fatiasRecebidas(), fatias);
}

INSTANTIATE_TEST_SUITE_P(, PrimeiroContato, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "NovoPede" : "GrandePede"; });

// Under the same caps, a device that speaks only whole packages cannot take
// this lot (its body cap refuses it, as before); with caps it can take, it
// exchanges with a device that would send slices: that one falls back to
// the whole package on the 404 of the slices' path, and never answers one
// in slices to a request that did not ask for it.
TEST_F(PacoteEmFatias, ColegaQueSoConheceOPacoteInteiro) {
    OpcoesSincronizacao soInteiros = opcoesPequenas();
    soInteiros.usarAlteracoes = false;
    ligar(grande, true);
    ligar(novo, false, soInteiros);
    EXPECT_TRUE(falha(sincronizar(novo, grande)));
    EXPECT_EQ(novo.movimentacoes(), 0);

    soInteiros.limiteCorpo = CanalSync::limiteCorpo;
    novo.sync.reset();
    ligar(novo, false, soInteiros);
    esperar(sincronizar(novo, grande), 60000);
    esperarIguais();
    EXPECT_EQ(grande.sync->fatiasEnviadas(), 0);

    // The other way: the slices' path is unknown there.
    grande.sync.reset();
    OpcoesSincronizacao o = opcoesPequenas();
    o.limiteCorpo = CanalSync::limiteCorpo;
    ligar(grande, true, o);
    grande.entrar(1);
    esperar(sincronizar(grande, novo), 60000);
    EXPECT_EQ(novo.movimentacoes(), movimentacoes + 1);
    EXPECT_EQ(grande.sync->fatiasEnviadas(), 1) << "the first slice only, answered 404";
    EXPECT_EQ(novo.sync->fatiasRecebidas(), 0);
}

// Slices posted by hand to the new reception computer, each case a sequence
// of them; every one ends refused, with nothing merged and no transfer left.
TEST_F(PacoteEmFatias, FatiaForaDoLugarERecusadaSemMesclar) {
    ligar(novo, true);
    const CanalSync canal(segredo);
    const QByteArray comprimido = esperar(pacoteComprimido(grande.backup, grande.lote.id));
    const QByteArray transf = Fatia::novaTransferencia();
    const int n = Fatia::quantasPara(comprimido.size(), tamanhoFatia);
    const Fatia modelo{transf, 0, n, comprimido.size()};
    const auto fatia = [&](int i) {
        return Fatia{transf, i, n, comprimido.size()};
    };
    const auto selar = [&](const Fatia& f, QByteArrayView bytes) {
        return canal.selarComprimidoAgora(bytes, f.direcaoSelo(CanalSync::direcaoPedido));
    };
    const auto selada = [&](int i) {
        return selar(fatia(i), Fatia::de(comprimido, tamanhoFatia, i));
    };
    struct Envio {
        QByteArray parte; // the header
        QByteArray corpo;
        QByteArray token;
    };
    const auto envio = [&](int i) {
        return Envio{fatia(i).cabecalho(), selada(i), token};
    };
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(novo.sync->portaServidor());
    url.setPath(QString::fromLatin1(partes::caminhoParte));
    const auto postar = [&](const Envio& e) {
        return esperar(ClienteHttp::post(url, e.corpo,
                                         {{"x-sync-auto", e.token},
                                          tipo,
                                          {partes::cabecalhoTransferencia, transf},
                                          {partes::cabecalhoParte, e.parte}}))
            .status;
    };
    // A package whose text was changed (its hash no longer matches), each
    // slice sealed soundly.
    QByteArray texto = esperar(grande.backup.empacotar(grande.lote.id));
    texto[10] = texto[10] == 'a' ? 'b' : 'a';
    const QByteArray adulterado = gzip::comprimir(texto, 6);
    const int na = Fatia::quantasPara(adulterado.size(), tamanhoFatia);
    const auto fatiaAdulterada = [&](int i) {
        const Fatia f{transf, i, na, adulterado.size()};
        return Envio{f.cabecalho(), selar(f, Fatia::de(adulterado, tamanhoFatia, i)), token};
    };
    QByteArray virada = selada(1);
    virada[40] = static_cast<char>(virada[40] ^ 1);
    Fatia acimaDoLimite = modelo;
    acimaDoLimite.total = (1 << 20) + 1;
    // A whole of a slice and a bit, in two slices.
    const auto curta = [&](int i) {
        const Fatia f{transf, i, 2, tamanhoFatia + 10};
        return Envio{f.cabecalho(), selar(f, Fatia::de(comprimido, tamanhoFatia, i)), token};
    };
    const Envio repetida = envio(1);

    struct Caso {
        const char* nome;
        std::vector<Envio> envios;
        int status; // of the last one
    };
    const Caso casos[] = {
        {"tag changed", {envio(0), {fatia(1).cabecalho(), virada, token}}, 422},
        {"sealed as another slice", {envio(0), {fatia(1).cabecalho(), selada(2), token}}, 422},
        {"out of order", {envio(0), envio(2)}, 422},
        {"the dropped transfer goes on", {envio(0), envio(2), envio(1)}, 422},
        {"first slice again", {envio(0), envio(0)}, 422},
        {"replayed body", {envio(0), repetida, repetida}, 422},
        {"slice over the body cap",
         {envio(0), {fatia(1).cabecalho(), selar(fatia(1), QByteArray(limiteCorpo, 'x')), token}},
         422},
        {"whole over the cap for slices",
         {{acimaDoLimite.cabecalho(), selar(acimaDoLimite, Fatia::de(comprimido, tamanhoFatia, 0)),
           token}},
         422},
        {"slices past the whole's size", {curta(0), curta(1)}, 422},
        {"last slice before the whole's size",
         {{Fatia{transf, 0, 1, comprimido.size()}.cabecalho(),
           selar(Fatia{transf, 0, 1, comprimido.size()}, Fatia::de(comprimido, tamanhoFatia, 0)),
           token}},
         422},
        {"no token", {{fatia(0).cabecalho(), selada(0), "x"}}, 401},
        {"malformed header", {{"0/0/10", selada(0), token}}, 422},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        int status = 0;
        for (const Envio& e : c.envios)
            status = postar(e);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(novo.sync->recebendoEmFatias(), 0);
        EXPECT_EQ(novo.movimentacoes(), 0);
    }
    {
        SCOPED_TRACE("package changed, every slice sound");
        for (int i = 0; i + 1 < na; ++i)
            ASSERT_EQ(postar(fatiaAdulterada(i)), 202);
        EXPECT_EQ(postar(fatiaAdulterada(na - 1)), 422);
        EXPECT_EQ(novo.sync->recebendoEmFatias(), 0);
        EXPECT_EQ(novo.movimentacoes(), 0);
    }
    EXPECT_EQ(novo.atendidas, 0);

    // The same slices in order, sealed soundly, go through.
    for (int i = 0; i + 1 < n; ++i)
        ASSERT_EQ(postar(envio(i)), 202);
    EXPECT_EQ(novo.movimentacoes(), 0) << "nothing is merged before the last slice";
    const Envio ultima = envio(n - 1);
    EXPECT_EQ(postar(ultima), 200);
    esperarIguais();
    EXPECT_EQ(postar(ultima), 422) << "a replay of the last slice";
}

// A teammate's answer in slices, made by hand: every slice out of place
// fails the exchange with nothing merged; the same slices in place go in.
TEST_F(PacoteEmFatias, RespostaEmFatiasForaDoLugarFalhaSemMesclar) {
    ligar(novo, false);
    const CanalSync canal(segredo);
    const QByteArray comprimido = esperar(pacoteComprimido(grande.backup, grande.lote.id));
    QByteArray texto = esperar(grande.backup.empacotar(grande.lote.id));
    texto[10] = texto[10] == 'a' ? 'b' : 'a';
    const QByteArray adulterado = gzip::comprimir(texto, 6);

    enum class Defeito {
        nenhum,
        outraFatia,
        seloDePedido,
        buscaRecusada,
        primeiraComoSegunda,
        pacoteAlterado
    };
    const std::pair<const char*, Defeito> casos[] = {
        {"the last slice holding the bytes of the one before", Defeito::outraFatia},
        {"sealed in the request's direction", Defeito::seloDePedido},
        {"a fetch refused", Defeito::buscaRecusada},
        {"the first slice named the second", Defeito::primeiraComoSegunda},
        {"package changed, every slice sound", Defeito::pacoteAlterado},
        {"sound", Defeito::nenhum},
    };
    for (const auto& [nome, defeito] : casos) {
        SCOPED_TRACE(nome);
        const QByteArray& bytes = defeito == Defeito::pacoteAlterado ? adulterado : comprimido;
        const QByteArray transf = Fatia::novaTransferencia();
        const int n = Fatia::quantasPara(bytes.size(), tamanhoFatia);
        const auto selada = [&](int i, int comoIndice, const QString& direcao) {
            const Fatia f{transf, comoIndice, n, bytes.size()};
            return canal.selarComprimidoAgora(Fatia::de(bytes, tamanhoFatia, i),
                                              f.direcaoSelo(direcao));
        };
        ServidorDeTeste colega;
        colega.tratador = [&](const RequisicaoHttp& r) {
            if (r.caminho() == "/sincronia") {
                const QByteArray parte =
                    Fatia{transf, defeito == Defeito::primeiraComoSegunda ? 1 : 0, n, bytes.size()}
                        .cabecalho();
                const QByteArray corpo = selada(0, 0, CanalSync::direcaoResposta);
                (void)r.lerCorpo().then([r, corpo, parte, transf](const QByteArray&) {
                    r.responder(200, corpo, "application/octet-stream",
                                {{partes::cabecalhoTransferencia, transf},
                                 {partes::cabecalhoParte, parte}});
                });
                return;
            }
            const int i = r.cabecalho(partes::cabecalhoParte).toInt();
            if (defeito == Defeito::buscaRecusada && i == 2) {
                r.responder(404);
                return;
            }
            const bool estraga = i == n - 1;
            const QByteArray corpo = estraga && defeito == Defeito::outraFatia
                                         ? selada(i - 1, i, CanalSync::direcaoResposta)
                                     : estraga && defeito == Defeito::seloDePedido
                                         ? selada(i, i, CanalSync::direcaoPedido)
                                         : selada(i, i, CanalSync::direcaoResposta);
            r.responder(200, corpo, "application/octet-stream");
        };
        const bool falhou =
            falha(novo.sync->sincronizarCom(QHostAddress::LocalHost, colega.porta()));
        EXPECT_EQ(falhou, defeito != Defeito::nenhum);
        EXPECT_EQ(novo.movimentacoes(), defeito == Defeito::nenhum ? movimentacoes : 0);
        EXPECT_EQ(novo.sync->recebendoEmFatias(), 0);
    }
}

// A restart of either side in the middle of a transfer: nothing of it is
// merged and its file goes; the next exchange makes it again.
class ReinicioNoMeio : public PacoteEmFatias, public ::testing::WithParamInterface<bool> {};

TEST_P(ReinicioNoMeio, NadaPelaMetadeETentaDeNovo) {
    const bool reiniciaQuemRecebe = GetParam();
    // The new phone asks the big lot: the answer comes in slices.
    ligar(grande, true);
    ligar(novo, false);
    Aparelho& reinicia = reiniciaQuemRecebe ? novo : grande;
    int recebidas = 0;
    QObject::connect(novo.sync.get(), &SincronizacaoAutomatica::fatiaRecebida, [&] {
        if (++recebidas == 3)
            reinicia.sync->desligar();
    });
    EXPECT_TRUE(falha(sincronizar(novo, grande)));
    ASSERT_EQ(recebidas, 3);
    EXPECT_EQ(novo.movimentacoes(), 0);
    EXPECT_EQ(novo.sync->recebendoEmFatias(), 0);
    EXPECT_EQ(grande.sync->entregandoEmFatias(), reiniciaQuemRecebe ? 1 : 0)
        << "the answer's slices wait for their time-out at the sender";

    esperar(reinicia.sync->ligar());
    esperar(sincronizar(novo, grande), 60000);
    esperarIguais();
}

INSTANTIATE_TEST_SUITE_P(, ReinicioNoMeio, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "QuemRecebe" : "QuemManda"; });

// The big lot asks the new reception computer, which restarts after a few
// of the request's slices.
TEST_F(PacoteEmFatias, ReinicioDeQuemRecebeOPedidoNoMeio) {
    ligar(novo, true);
    ligar(grande, false);
    int recebidas = 0;
    QObject::connect(novo.sync.get(), &SincronizacaoAutomatica::fatiaRecebida, [&] {
        if (++recebidas == 3)
            novo.sync->desligar();
    });
    EXPECT_TRUE(falha(sincronizar(grande, novo)));
    EXPECT_EQ(recebidas, 3);
    EXPECT_EQ(novo.movimentacoes(), 0);
    EXPECT_EQ(novo.sync->recebendoEmFatias(), 0);

    esperar(novo.sync->ligar());
    esperar(sincronizar(grande, novo), 60000);
    esperarIguais();
}

} // namespace
} // namespace vallora
