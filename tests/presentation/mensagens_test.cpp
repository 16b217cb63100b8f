// The root message host: one notice at a time, each for its duration, the
// next after the previous has left.

#include "presentation/shared/host_mensagens_quick.h"
#include "presentation/shared/theme/app_theme.h"
#include "shared/messenger/scaffold_app_messenger.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

using namespace vallora;

// The host reads the theme at each call of esquemaCores(), so the same host answers in the light
// palette first and in the dark one after definirEscuro.
TEST(HostMensagensQuick, ColoursComeFromTheTheme) {
    AppTheme tema(nullptr);
    HostMensagensQuick host(&tema);
    const EsquemaCoresMensagem c = host.esquemaCores();
    EXPECT_EQ(c.containerErro, CoresApp::claro().erroFundo);
    EXPECT_EQ(c.sobreContainerErro, CoresApp::claro().erroTexto);
    EXPECT_EQ(c.sobreSuperficieInversa, CoresApp::claro().sobreRealce);
    tema.definirEscuro(true, false);
    // The copy in c was taken in the light theme and can't change, so the host is asked again.
    EXPECT_EQ(host.esquemaCores().containerErro, CoresApp::escuro().erroFundo);
}

TEST(HostMensagensQuick, ANewNoticeReplacesTheOneOnScreenAfterItLeaves) {
    AppTheme tema(nullptr);
    HostMensagensQuick host(&tema);
    ScaffoldAppMessenger messenger;
    messenger.chave().vincular(&host);

    messenger.sucesso("Entrada registrada.");
    EXPECT_TRUE(host.visivel());
    EXPECT_EQ(host.texto(), QString("Entrada registrada."));
    EXPECT_EQ(host.humor(), codigoDe(MascoteEstado::feliz));
    // A success notice leaves the background colour invalid, that is, unset; only the error
    // further down brings one.
    EXPECT_FALSE(host.corFundo().isValid());

    messenger.erro("Falhou.");
    // The old notice is hidden within the call itself, but the new one comes in later through the
    // event loop, hence the wait.
    EXPECT_FALSE(host.visivel()); // the first leaves
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.visivel(); }, 1000));
    EXPECT_EQ(host.texto(), QString("Falhou."));
    EXPECT_EQ(host.humor(), codigoDe(MascoteEstado::preocupado));
    EXPECT_EQ(host.corFundo(), CoresApp::claro().erroFundo);
    EXPECT_EQ(host.numero(), 2);
}

TEST(HostMensagensQuick, NoticesSentInABurstShowOneAfterTheOther) {
    AppTheme tema(nullptr);
    HostMensagensQuick host(&tema);
    MensagemFlutuante a;
    a.texto = "A";
    a.duracao = std::chrono::milliseconds(300);
    // B is a copy of A, so it lasts 300 ms too.
    MensagemFlutuante b = a;
    b.texto = "B";
    QElapsedTimer relogio;
    relogio.start();
    host.mostrarMensagem(a);
    host.mostrarMensagem(b);
    EXPECT_EQ(host.texto(), QString("A"));
    // Only waiting notices count: A is on screen, B is the one pending.
    EXPECT_EQ(host.pendentes(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.texto() == u"B" && host.visivel(); }, 2000));
    // Qt's coarse timers may fire up to 5 % early.
    EXPECT_GE(relogio.elapsed(), (300 + HostMensagensQuick::saidaMs) * 95 / 100);
    // With nothing left in the queue, B goes by itself when its time is up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.visivel(); }, 2000));
}
