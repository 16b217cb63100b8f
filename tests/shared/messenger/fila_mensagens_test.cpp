/*
 * Moves a clock by hand and checks what the message queue has on screen at exact instants. A
 * message is shown for its duration, spends 250 ms leaving, and only then does the next one start.
 * The messenger reaches the queue through its key and asks it to close the current message before
 * handing over a new one, while two tests pass messages straight to the queue. The last test uses
 * the system clock and runs the event loop.
 */
#include "domain/impressao.h"
#include "shared/messenger/fila_mensagens.h"
#include "shared/messenger/scaffold_app_messenger.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using namespace std::chrono_literals;

EsquemaCoresMensagem cores() {
    return {QColor("#ffffff"), QColor("#f0f0f0"), QColor("#b00020"),
            QColor("#fffffe"), QColor("#ffdad6"), QColor("#410002")};
}

// The root host over a clock the test moves, with the messenger bound to it.
struct Palco {
    Instante agora = Instante::deMilissegundos(1'000'000);
    const Instante inicio = agora;
    FilaMensagens fila{cores(), [this] {
                           return agora;
                       }};
    ScaffoldAppMessenger messenger;

    Palco() { messenger.chave().vincular(&fila, &fila); }

    // t counts from inicio, not from the previous call. Moving agora alone is not enough: no event
    // loop runs in the tests that use Palco, so atualizar() has to make the queue look at the
    // clock.
    void em(std::chrono::milliseconds t) {
        agora = inicio + t;
        fila.atualizar();
    }

    // "texto" while shown, "texto (saindo)" while leaving, "" when empty.
    std::string tela() const {
        if (!fila.atual()) {
            return "";
        }
        return (fila.atual()->texto + (fila.fechando() ? " (saindo)" : "")).toStdString();
    }
};

TEST(FilaMensagensTest, MessageHidesItselfAfterItsDurationAndLeaves) {
    Palco p;
    p.messenger.sucesso("Entrada registrada.");
    EXPECT_TRUE(p.fila.visivel());
    p.em(1999ms);
    EXPECT_EQ(p.tela(), "Entrada registrada.");
    // The end is exclusive: at exactly 2000 ms the message is already leaving, and at 2000 + 250 =
    // 2250 ms it is gone.
    p.em(2000ms);
    EXPECT_EQ(p.tela(), "Entrada registrada. (saindo)");
    EXPECT_FALSE(p.fila.visivel());
    p.em(2249ms);
    EXPECT_EQ(p.tela(), "Entrada registrada. (saindo)");
    p.em(2250ms);
    EXPECT_EQ(p.tela(), "");
}

TEST(FilaMensagensTest, ErrorSentOverASuccessClosesItThenStaysFourSeconds) {
    Palco p;
    p.messenger.sucesso("Saída registrada.");
    p.em(1000ms);
    p.messenger.erro("Vaga ocupada.");
    EXPECT_EQ(p.tela(), "Saída registrada. (saindo)");
    // The success leaves from 1000 to 1250 ms. The error's four seconds count from when it
    // appears, not from when it was sent: 1250 + 4000 = 5250.
    p.em(1250ms);
    EXPECT_EQ(p.tela(), "Vaga ocupada.");
    p.em(5249ms);
    EXPECT_EQ(p.tela(), "Vaga ocupada.");
    p.em(5250ms);
    EXPECT_EQ(p.tela(), "Vaga ocupada. (saindo)");
    p.em(5500ms);
    EXPECT_EQ(p.tela(), "");
}

TEST(FilaMensagensTest, BurstIsShownOneAfterTheOther) {
    Palco p;
    p.messenger.info("um");
    p.messenger.info("dois");
    p.messenger.info("três");
    // The first leaves at once; the others wait their turn.
    EXPECT_EQ(p.tela(), "um (saindo)");
    // The message on its way out is not counted. "três" asked for a close while "um" was already
    // leaving, which neither restarted the 250 ms nor cut "dois" short.
    EXPECT_EQ(p.fila.pendentes(), 2);
    p.em(250ms);
    EXPECT_EQ(p.tela(), "dois");
    p.em(2249ms);
    EXPECT_EQ(p.tela(), "dois");
    p.em(2250ms);
    EXPECT_EQ(p.tela(), "dois (saindo)");
    p.em(2500ms);
    EXPECT_EQ(p.tela(), "três");
    p.em(4750ms);
    EXPECT_EQ(p.tela(), "");
}

TEST(FilaMensagensTest, LateLookTakesEveryStepFromTheTimeItWasDue) {
    Palco p;
    p.messenger.info("um");
    p.fila.mostrarMensagem(ScaffoldAppMessenger::montar(TipoMensagem::erro, "dois", cores()));
    // "um" until 2 s, leaving until 2.25 s; "dois" until 6.25 s, leaving until 6.5 s.
    p.em(3000ms);
    // One look crosses several steps. Had "dois" counted from this look at 3000 ms it would last
    // until 7000, and the check at 6400 would still find it shown.
    EXPECT_EQ(p.tela(), "dois");
    p.em(6400ms);
    EXPECT_EQ(p.tela(), "dois (saindo)");
    p.em(60s);
    EXPECT_EQ(p.tela(), "");
}

TEST(FilaMensagensTest, PropertiesOfTheMessageOnScreen) {
    Palco p;
    int avisos = 0;
    QObject::connect(&p.fila, &FilaMensagens::alterado, [&] { ++avisos; });
    EXPECT_EQ(p.fila.mascote(), -1);
    EXPECT_FALSE(p.fila.corFundo().isValid());

    p.messenger.sucesso("Pronto.");
    // The messenger asks for a close before showing, yet one signal arrives: closing an empty
    // screen notifies nobody.
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(p.fila.property("texto").toString(), "Pronto.");
    EXPECT_EQ(p.fila.property("icone").toString(), "check_circle_outline");
    EXPECT_EQ(p.fila.property("mascote").toInt(), 1);
    EXPECT_FALSE(p.fila.property("corFundo").value<QColor>().isValid());
    EXPECT_EQ(p.fila.property("corTexto").value<QColor>(), QColor("#f0f0f0"));
    EXPECT_EQ(p.fila.property("espacoAposIlustracao").toInt(), 12);

    p.messenger.erro("Falhou.");
    p.em(250ms);
    EXPECT_EQ(p.fila.property("mascote").toInt(), 3);
    EXPECT_EQ(p.fila.property("corFundo").value<QColor>(), QColor("#ffdad6"));
    EXPECT_EQ(p.fila.property("corTexto").value<QColor>(), QColor("#410002"));

    p.messenger.info("Só o ícone.");
    p.em(500ms);
    EXPECT_EQ(p.fila.property("mascote").toInt(), -1);
    EXPECT_TRUE(p.fila.property("visivel").toBool());
}

TEST(FilaMensagensTest, HostGoneWithItsObjectDropsMessages) {
    ScaffoldAppMessenger messenger;
    {
        FilaMensagens fila(cores());
        messenger.chave().vincular(&fila, &fila);
        messenger.info("visto");
        EXPECT_EQ(fila.texto(), "visto");
    }
    // The second argument to vincular was the queue itself as a QObject, so its destruction
    // cleared the key and the next message has no host to reach.
    EXPECT_EQ(messenger.chave().estado(), nullptr);
    messenger.info("ninguém vê");
}

// With the system clock the timer takes the message away by itself.
TEST(FilaMensagensTest, TimerRunsTheStepsOnTheEventLoop) {
    FilaMensagens fila(cores());
    MensagemFlutuante m = ScaffoldAppMessenger::montar(TipoMensagem::info, "rápida", cores());
    m.duracao = 30ms;
    fila.mostrarMensagem(m);
    QElapsedTimer relogio;
    relogio.start();
    // The 5000 ms limit ends the loop if the timer never fires, and the check below then fails
    // instead of the test hanging.
    while (fila.atual() && relogio.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    EXPECT_FALSE(fila.atual().has_value());
    // Qt's coarse timers may fire up to 5 % early.
    EXPECT_GE(relogio.elapsed(), (30 + 250) * 95 / 100);
}

} // namespace
} // namespace vallora
