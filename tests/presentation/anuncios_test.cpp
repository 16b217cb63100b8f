// The rewarded video of the ad settings and what the user is told.

#include "presentation/widgets/controle_anuncios.h"
#include "shared/anuncios/sem_anuncios.h"
#include "shared/messenger/scaffold_app_messenger.h"

#include <QPromise>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace vallora;

namespace {

// Keeps the messages in the order they arrive instead of showing them, so a test can check the
// kind and the text of each.
class HostFalso : public HostMensagens {
public:
    EsquemaCoresMensagem esquemaCores() const override { return {}; }
    void esconderMensagemAtual() override {}
    void mostrarMensagem(const MensagemFlutuante& m) override { mensagens.push_back(m); }
    std::vector<MensagemFlutuante> mensagens;
};

// A service whose rewarded video answers when told.
class ServicoFalso : public ServicoAnuncios {
public:
    QFuture<void> iniciar() override { return {}; }
    EstadoAnunciosObservavel& estado() override { return _estado; }
    // Leaves the request open until responder() or falhar() is called, which lets a test look at
    // the controller in mid-request. Each call makes a new promise, so an answer goes to the
    // latest request.
    QFuture<ResultadoPremiado> apoiarESemAnuncios() override {
        ++pedidos;
        promessa = std::make_unique<QPromise<ResultadoPremiado>>();
        promessa->start();
        return promessa->future();
    }
    void opcoesPrivacidade() override { ++privacidade; }
    QUrl banner() const override { return {}; }
    void aoTrocarAba() override {}

    // Needs an earlier apoiarESemAnuncios(): promessa is null until then. A finished promise takes
    // no further result, so it is one answer per request.
    void responder(ResultadoPremiado r) {
        promessa->addResult(r);
        promessa->finish();
    }
    void falhar() {
        // The exception has to be stored before finish(); the future then carries it to whoever
        // waits on it.
        promessa->setException(std::make_exception_ptr(std::runtime_error("falhou")));
        promessa->finish();
    }

    // The third value, empty here, is the end of the ad-free time. The tests replace the state
    // through this public field.
    EstadoAnunciosObservavel _estado{EstadoAnuncios{true, false, std::nullopt, true}};
    std::unique_ptr<QPromise<ResultadoPremiado>> promessa;
    int pedidos = 0;
    int privacidade = 0;
};

struct Ambiente {
    ScaffoldAppMessenger messenger;
    HostFalso host;
    // Links the host to the messenger's key, so that what the controller announces ends up in
    // host.mensagens.
    Ambiente() { messenger.chave().vincular(&host); }
};

} // namespace

TEST(ControleAnuncios, WithoutAdsTheVideoIsAlwaysUnavailable) {
    Ambiente a;
    SemAnuncios semAnuncios;
    ControleAnuncios controle(semAnuncios, a.messenger);
    EXPECT_FALSE(controle.ativos());
    EXPECT_TRUE(controle.banner().isEmpty());
    auto f = controle.apoiar();
    // qWaitFor keeps the event loop running while it waits, which a blocking wait on the future
    // would not do.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isFinished(); }, 1000));
    EXPECT_FALSE(controle.ocupado());
    ASSERT_EQ(a.host.mensagens.size(), 1u);
    EXPECT_EQ(a.host.mensagens[0].tipo, TipoMensagem::info);
    EXPECT_EQ(a.host.mensagens[0].texto, QString::fromUtf8("Nenhum anúncio disponível agora. "
                                                           "Confira a internet e tente de novo "
                                                           "daqui a pouco."));
}

TEST(ControleAnuncios, BusyRefusesASecondStartAndEachOutcomeIsTold) {
    Ambiente a;
    ServicoFalso servico;
    ControleAnuncios controle(servico, a.messenger);
    auto f = controle.apoiar();
    EXPECT_TRUE(controle.ocupado());
    // The first request is still open, so this call must not reach the service: pedidos stays at
    // 1.
    controle.apoiar();
    EXPECT_EQ(servico.pedidos, 1);
    servico.responder(ResultadoPremiado::recompensado);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isFinished(); }, 1000));
    EXPECT_FALSE(controle.ocupado());
    ASSERT_EQ(a.host.mensagens.size(), 1u);
    EXPECT_EQ(a.host.mensagens[0].tipo, TipoMensagem::sucesso);
    // The state holds no end time yet, so the text falls back to the fixed two hours.
    EXPECT_EQ(a.host.mensagens[0].texto,
              QString::fromUtf8("Obrigado pelo apoio! Sem anúncios por 2 horas."));

    // Pins the time zone so the expected hour does not depend on the machine: 14:41 UTC is 11:41
    // in São Paulo, three hours behind.
    FusoHorario::Escopo fuso("America/Sao_Paulo");
    servico._estado.definir(
        EstadoAnuncios{true, false, Instante::utc(QDate(2026, 5, 10), QTime(14, 41)), true});
    EXPECT_EQ(controle.horaFimSemAnuncios(), QString("11:41"));
    // Accepted because the first answer cleared the busy flag. With an end time in the state, the
    // thanks now names the hour.
    f = controle.apoiar();
    servico.responder(ResultadoPremiado::recompensado);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isFinished(); }, 1000));
    EXPECT_EQ(a.host.mensagens.back().texto,
              QString::fromUtf8("Obrigado pelo apoio! Sem anúncios até 11:41."));

    f = controle.apoiar();
    servico.responder(ResultadoPremiado::interrompido);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isFinished(); }, 1000));
    // Messages pile up over the test, so back() reads the one from the latest request.
    EXPECT_EQ(a.host.mensagens.back().tipo, TipoMensagem::info);
    EXPECT_EQ(a.host.mensagens.back().texto,
              QString::fromUtf8("O vídeo foi fechado antes do fim, então os anúncios continuam."));
}

TEST(ControleAnuncios, AFailingServiceClearsBusyAndFailsTheFuture) {
    Ambiente a;
    ServicoFalso servico;
    ControleAnuncios controle(servico, a.messenger);
    auto f = controle.apoiar();
    servico.falhar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isFinished(); }, 1000));
    EXPECT_FALSE(controle.ocupado());
    // isFinished() only reports that the future ended; waitForFinished() is what rethrows the
    // stored exception.
    EXPECT_THROW(f.waitForFinished(), std::exception);
    // A failure is left to the caller through the future; no message is shown for it.
    EXPECT_TRUE(a.host.mensagens.empty());
    controle.opcoesPrivacidade();
    EXPECT_EQ(servico.privacidade, 1);
}
