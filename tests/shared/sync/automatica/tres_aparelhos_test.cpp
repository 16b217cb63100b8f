// Three devices of one lot on loopback (the reception computer and two
// phones), each with its own data folder, announcing on the loopback
// broadcast address: changes travel both ways through the hub, another lot's
// device stays out, bursts collapse, a phone that dies mid-exchange leaves
// every database whole, and an idle team does not exchange more than its
// timers allow.

#include "aparelho_teste.h"

#include <QThreadPool>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using namespace teste;

class TresAparelhos : public ::testing::Test {
protected:
    void SetUp() override {
        hub.criarLote();
        cel1.entrarNoLote(hub);
        cel2.entrarNoLote(hub);
        hub.criarSync(true, opcoesRapidas());
        cel1.criarSync(false, opcoesRapidas());
        cel2.criarSync(false, opcoesRapidas());
        esperar(cel1.sync->ligar());
        esperar(cel2.sync->ligar());
        esperar(hub.sync->ligar());
        ASSERT_TRUE(hub.sync->ligado());
        ASSERT_TRUE(rodarAte([&] {
            return cel1.sync->conectadoAoHub() && cel2.sync->conectadoAoHub() &&
                   hub.sync->clientesConectados() == 2;
        })) << hub.sync->status().toStdString();
        EXPECT_EQ(hub.sync->status(), QStringLiteral("Tempo real · 2 celulares conectados"));
        EXPECT_TRUE(cel1.sync->status().startsWith(
            QStringLiteral("Tempo real com a recepção · sincronizado às ")));
    }
    void TearDown() override {
        for (Aparelho* a : {&hub, &cel1, &cel2})
            a->sync.reset();
        drenar();
    }

    // Runs the loop until every device holds `n` movements.
    bool todosCom(qint64 n, int limiteMs = 5000) {
        return rodarAte(
            [&] {
                return hub.movimentacoes() == n && cel1.movimentacoes() == n &&
                       cel2.movimentacoes() == n;
            },
            limiteMs);
    }

    Aparelho hub, cel1, cel2;
};

TEST_F(TresAparelhos, MudancasChegamAosOutrosEmTempoReal) {
    hub.entrar(1);
    EXPECT_TRUE(todosCom(1)) << "the hub's change reaches both phones";
    cel1.entrar(2);
    EXPECT_TRUE(todosCom(2)) << "a phone's change reaches the hub and the other phone";
    cel2.entrar(3);
    EXPECT_TRUE(todosCom(3));
}

TEST_F(TresAparelhos, AparelhoDeOutroLoteFicaDeFora) {
    Aparelho estranho;
    estranho.criarLote();
    estranho.criarSync(false, opcoesRapidas());
    esperar(estranho.sync->ligar());
    estranho.entrar(7);
    hub.entrar(1);
    rodarPor(1500);
    EXPECT_FALSE(estranho.sync->conectadoAoHub());
    EXPECT_FALSE(estranho.sync->ultimaSincronia().has_value());
    EXPECT_EQ(estranho.sync->parceirosConhecidos(), 0);
    EXPECT_EQ(estranho.movimentacoes(), 1);
    EXPECT_EQ(hub.sync->clientesConectados(), 2);
    // Teammates are counted by address: both phones are 127.0.0.1 here.
    EXPECT_EQ(hub.sync->parceirosConhecidos(), 1);
    EXPECT_TRUE(todosCom(1));
}

TEST_F(TresAparelhos, RajadaDeMudancasDaOMesmoQueUmaMudanca) {
    // Announcements are spaced far apart here so that every exchange counted
    // comes from local changes and hub notices.
    for (Aparelho* a : {&hub, &cel1, &cel2})
        esperar(a->sync->desligar());
    OpcoesSincronizacao lentas = opcoesRapidas();
    lentas.periodoAnuncio = std::chrono::milliseconds(60000);
    lentas.intervaloTroca = std::chrono::milliseconds(60000);
    hub.criarSync(true, lentas);
    cel1.criarSync(false, lentas);
    cel2.criarSync(false, lentas);
    esperar(cel1.sync->ligar());
    esperar(cel2.sync->ligar());
    esperar(hub.sync->ligar());
    ASSERT_TRUE(rodarAte([&] { return hub.sync->clientesConectados() == 2; }));
    rodarPor(800);

    const auto contar = [&](auto escrever, qint64 esperado) {
        const int antes = cel1.trocas;
        escrever();
        EXPECT_TRUE(todosCom(esperado));
        rodarPor(1200);
        return cel1.trocas - antes;
    };
    const int umaEscrita = contar([&] { cel1.entrar(1); }, 1);
    const int dezEscritas = contar(
        [&] {
            QList<QFuture<Movimentacao>> escritas;
            for (int i = 0; i < 10; ++i) {
                escritas.append(cel1.entrarAssincrono(100 + i));
                rodarPor(9);
            }
            for (auto& f : escritas)
                esperar(f);
        },
        11);
    // Its own exchange brought the change to the hub, whose notice then goes
    // to the other phone only.
    EXPECT_EQ(umaEscrita, 1);
    EXPECT_EQ(dezEscritas, umaEscrita) << "ten writes within 100 ms cost what one write costs";
}

TEST_F(TresAparelhos, CelularQueMorreNoMeioDaTrocaNaoEstragaNada) {
    hub.entrar(1);
    ASSERT_TRUE(todosCom(1));
    const auto enviosComDados = [&] {
        return cel2.sync->enviosInteiros() + cel2.sync->enviosParciais();
    };
    const int enviosAntes = enviosComDados();
    cel2.entrar(2);
    // The phone dies once an exchange of its has the package with the write
    // in hand and is sending it.
    ASSERT_TRUE(rodarAte([&] { return enviosComDados() > enviosAntes; }));
    cel2.sync.reset();
    EXPECT_TRUE(rodarAte([&] { return hub.sync->clientesConectados() == 1; }, 3000));
    EXPECT_EQ(hub.sync->status(), QStringLiteral("Tempo real · 1 celular conectado"));
    EXPECT_EQ(hub.integridade(), QStringLiteral("ok"));
    EXPECT_EQ(cel2.integridade(), QStringLiteral("ok"));
    EXPECT_EQ(cel1.integridade(), QStringLiteral("ok"));
    const qint64 noHub = hub.movimentacoes();
    EXPECT_TRUE(noHub == 1 || noHub == 2);
    // The rest of the team goes on. What the phone had sent before it died
    // may still land on the hub later, once; nothing is lost or doubled.
    cel1.entrar(3);
    const QString deCel1 = QStringLiteral("ABC0003");
    EXPECT_TRUE(rodarAte([&] { return hub.placas().contains(deCel1); }));
    const QStringList semOMorto{QStringLiteral("ABC0001"), deCel1};
    const QStringList comOMorto{QStringLiteral("ABC0001"), QStringLiteral("ABC0002"), deCel1};
    const QStringList noFim = hub.placas();
    if (noHub == 2) {
        EXPECT_EQ(noFim, comOMorto);
    } else {
        EXPECT_TRUE(noFim == semOMorto || noFim == comOMorto) << noFim.join(u' ').toStdString();
    }
}

TEST_F(TresAparelhos, SemMudancasAsTrocasFicamNoQueOsTemposPermitem) {
    rodarPor(500);
    const int antes = hub.trocas + cel1.trocas + cel2.trocas;
    const int duracaoMs = 3000;
    rodarPor(duracaoMs);
    const int trocas = hub.trocas + cel1.trocas + cel2.trocas - antes;
    // Each device exchanges with each of its two teammates at most once per
    // interval (400 ms) from announcements; idle, nothing else adds any.
    const int permitido = 3 * 2 * (duracaoMs / 400 + 1);
    EXPECT_LE(trocas, permitido);
    EXPECT_GT(trocas, 0) << "announcements keep the team exchanging";
    EXPECT_EQ(hub.sync->clientesConectados(), 2);
}

} // namespace
} // namespace vallora
