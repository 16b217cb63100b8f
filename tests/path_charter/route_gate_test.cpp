/*
 * Verifies how a gate runs its guards and what it shows meanwhile: loading, content, refusal or
 * error. Most tests drive a full router through Roteiro, and one builds a RouteGate directly to
 * swap its route midway. Guards come in two kinds, those that answer at once and those whose
 * promise the test completes later. The second kind makes it possible to deliver an answer after
 * the run that asked for it has ended, and such an answer must change nothing.
 */
#include "domain/impressao.h"
#include "path_charter/roteiro.h"
#include "path_charter/routing/erros.h"

#include <QPointer>
#include <QPromise>
#include <gtest/gtest.h>
#include <stdexcept>

namespace vallora {
namespace {

using namespace teste;

// A guard whose answers the test gives by hand.
struct GuardaPendente {
    int chamadas = 0;
    // One promise per call, in call order, so an old run can be answered after a newer one has
    // begun.
    std::vector<std::shared_ptr<QPromise<RouteDecision>>> promessas;

    RouteGuard guarda() {
        // Captures this object, which therefore has to outlive the routers and gates that hold the
        // guard.
        return [this](const CurrentRoute&) -> GuardAnswer {
            ++chamadas;
            auto promessa = std::make_shared<QPromise<RouteDecision>>();
            // Marks the future as running before it is handed out, so the gate sees an unfinished
            // answer and has to wait.
            promessa->start();
            promessas.push_back(promessa);
            return promessa->future();
        };
    }

    // The index is the call number starting at 0. finish() is needed as well as the result, since
    // it is what completes the future.
    void responder(std::size_t i, RouteDecision decisao) {
        promessas.at(i)->addResult(decisao);
        promessas.at(i)->finish();
    }
};

// Keeps a reference to the caller's counter, so the counter must outlive the router.
RouteGuard contando(int& chamadas, RouteDecision decisao) {
    return [&chamadas, decisao](const CurrentRoute&) -> GuardAnswer {
        ++chamadas;
        return decisao;
    };
}

TEST(Gate, RotaSemGuardasMostraOConteudoNoPrimeiroQuadro) {
    Roteiro r;
    auto router = r.criar({r.rota("/splash"), r.rota("/a")});
    router->go("/a");
    // Read without running the event loop, so the content has to be there as soon as go() returns.
    EXPECT_EQ(mostrado(*router), QStringLiteral("/a|/a"));
    EXPECT_TRUE(gateDoTopo(*router)->contentVisible());
}

TEST(Gate, GuardasQueRespondemJaMostramCarregandoNoPrimeiroQuadro) {
    Roteiro r;
    int chamadas = 0;
    auto router = r.criar(
        {r.rota("/splash"), r.rota("/a", guardas({contando(chamadas, AllowNavigation{})}))});
    router->go("/a");
    EXPECT_EQ(mostrado(*router), QStringLiteral("loading"));
    // go() does not call the guard itself; even an immediate answer waits for the event loop, so
    // the loading page comes first.
    EXPECT_EQ(chamadas, 0);
    EXPECT_TRUE(gateDoTopo(*router)->checking());
    EXPECT_EQ(assentado(*router), QStringLiteral("/a|/a"));
    EXPECT_EQ(chamadas, 1);
}

TEST(Gate, NegacaoParaAsGuardasSeguintesENaoConstroiConteudo) {
    Roteiro r;
    int a = 0, b = 0;
    QList<int> decisoes;
    PathCharterRouter::Options opcoes;
    // Records the position of each guard that decided. Only 0 is expected, because the denial ends
    // the run before the second guard is asked.
    opcoes.decisionHook = [&](int i, const RouteDecision&) {
        decisoes.append(i);
    };
    auto router = r.criar(
        {r.rota("/splash"),
         r.rota("/a", guardas({contando(a, DenyNavigation{}), contando(b, AllowNavigation{})}))},
        opcoes);
    router->go("/a");
    EXPECT_EQ(assentado(*router), QStringLiteral("unauthorized"));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(decisoes, QList<int>{0});
    // The builder must not have run at all; hiding finished content would not be enough.
    EXPECT_EQ(r.construcoes["/a"], 0);
    EXPECT_EQ(gateDoTopo(*router)->content(), nullptr);
    auto* pagina = qobject_cast<RoutingPage*>(gateDoTopo(*router)->overlay());
    ASSERT_TRUE(pagina);
    EXPECT_EQ(pagina->title(), QStringLiteral("Acesso restrito ao dono"));
    EXPECT_EQ(pagina->text(),
              QStringLiteral("Esta área só pode ser aberta pelo dono do estacionamento."));
    EXPECT_EQ(pagina->mascotState(), QStringLiteral("neutro"));
}

TEST(Gate, GuardaQueLancaMostraErroETentarDeNovoRodaDeNovo) {
    Roteiro r;
    bool falhar = true;
    int chamadas = 0;
    // Reads falhar by reference, so the test can make the same guard succeed on the second
    // attempt.
    const RouteGuard guarda = [&](const CurrentRoute&) -> GuardAnswer {
        ++chamadas;
        if (falhar)
            throw std::runtime_error("sem rede");
        return AllowNavigation{};
    };
    QList<std::optional<int>> indices;
    PathCharterRouter::Options opcoes;
    opcoes.failureHook = [&](const RouteFailure&, std::optional<int> i) {
        indices.append(i);
    };
    auto router = r.criar({r.rota("/splash"), r.rota("/a", guardas({guarda}))}, opcoes);
    router->go("/a");
    EXPECT_EQ(assentado(*router), QStringLiteral("routeError"));
    // The failure carries the position of the guard that threw, here the first.
    EXPECT_EQ(indices, (QList<std::optional<int>>{0}));
    auto* pagina = qobject_cast<RoutingPage*>(gateDoTopo(*router)->overlay());
    ASSERT_TRUE(pagina);
    EXPECT_EQ(pagina->title(), QStringLiteral("Não foi possível abrir esta tela"));
    // The failure itself is not shown.
    EXPECT_TRUE(pagina->text().isEmpty());

    falhar = false;
    // Presses the error page's action, which starts a new run; the guard's second call is
    // confirmed by chamadas.
    pagina->act();
    EXPECT_EQ(assentado(*router), QStringLiteral("/a|/a"));
    EXPECT_EQ(chamadas, 2);
}

TEST(Gate, GuardaPendenteQueFalhaNoFuturoMostraErro) {
    Roteiro r;
    GuardaPendente pendente;
    auto router = r.criar({r.rota("/splash"), r.rota("/a", guardas({pendente.guarda()}))});
    router->go("/a");
    ASSERT_TRUE(esperarAte([&] { return pendente.chamadas == 1; }));
    // Here the guard returns normally and the failure arrives through its future, unlike the
    // previous test, where the call itself throws.
    pendente.promessas[0]->setException(std::make_exception_ptr(RouteStateException("x")));
    pendente.promessas[0]->finish();
    EXPECT_EQ(assentado(*router), QStringLiteral("routeError"));
}

TEST(Gate, PaginaPorCimaCancelaARodadaEVoltarRecomecaDaPrimeira) {
    Roteiro r;
    GuardaPendente pendente;
    int segunda = 0;
    auto router =
        r.criar({r.rota("/splash"), r.rota("/b"),
                 r.rota("/a", guardas({pendente.guarda(), contando(segunda, AllowNavigation{})}))});
    router->go("/a");
    // Saved now because after the push the top page is /b, and the covered gate can only be found
    // by its id.
    const QString idA = ids(*router).last();
    ASSERT_TRUE(esperarAte([&] { return pendente.chamadas == 1; }));
    router->push("/b");
    RouteGate* gateA = router->gate(idA);
    EXPECT_FALSE(gateA->checking());
    // The late answer of the covered run has no effect.
    pendente.responder(0, AllowNavigation{});
    girar();
    // Had the late permission been accepted, the second guard would have been called and the
    // content built.
    EXPECT_EQ(segunda, 0);
    EXPECT_EQ(r.construcoes["/a"], 0);

    router->pop();
    // Returning to the page asks the first guard again, creating a second promise. That is why the
    // next answer goes to index 1.
    ASSERT_TRUE(esperarAte([&] { return pendente.chamadas == 2; }));
    pendente.responder(1, AllowNavigation{});
    EXPECT_EQ(assentado(*router), QStringLiteral("/a|/a"));
    EXPECT_EQ(segunda, 1);
}

TEST(Gate, RodadaQueTerminaDepoisDeOutraRotaNaoTemEfeito) {
    Roteiro r;
    GuardaPendente pendente;
    int outra = 0;
    const auto paginas = std::make_shared<const RoutingPageBuilders>(paginasDeRoteamento());
    RouteGateConfig config;
    config.definition = r.rota("/a", guardas({pendente.guarda()}));
    config.routeState = RouteState(parseRouteUri("/a"), {});
    config.pages = paginas;
    // No redirect may happen in this test, so reaching the handler is a failure in itself.
    config.redirectHandler = [](const RedirectNavigation&) {
        ADD_FAILURE();
    };
    RouteGate gate(config, true);
    ASSERT_TRUE(esperarAte([&] { return pendente.chamadas == 1; }));

    RouteGateConfig outraRota = config;
    outraRota.definition = r.rota("/b", guardas({contando(outra, DenyNavigation{})}));
    outraRota.routeState = RouteState(parseRouteUri("/b"), {});
    // The same gate receives another route while the first guard is still unanswered; the new
    // route's guard denies and settles the phase.
    gate.reconfigure(outraRota);
    ASSERT_TRUE(esperarAte([&] { return outra == 1; }));
    EXPECT_EQ(gate.phase(), RouteGate::Phase::denied);

    // The old guard now answers with a redirect. It must neither call the handler nor move the
    // gate out of denied.
    pendente.responder(0, RedirectNavigation{"/x", {}});
    girar();
    EXPECT_EQ(gate.phase(), RouteGate::Phase::denied);
}

TEST(Gate, ReverificarGuardaOConteudoEscondidoEDescartaNaNegacao) {
    Roteiro r;
    bool permitir = true;
    const RouteGuard guarda = [&](const CurrentRoute&) -> GuardAnswer {
        if (permitir)
            return AllowNavigation{};
        return DenyNavigation{};
    };
    auto router = r.criar({r.rota("/splash"), r.rota("/a", guardas({guarda}))});
    router->go("/a");
    EXPECT_EQ(assentado(*router), QStringLiteral("/a|/a"));
    // A guarded pointer, so the test can see both that the same object is kept and that it is
    // finally deleted.
    QPointer<QObject> conteudo = gateDoTopo(*router)->content();

    router->recheckGuards();
    EXPECT_EQ(mostrado(*router), QStringLiteral("loading"));
    // During the recheck the content is hidden but not rebuilt, so whatever state it holds
    // survives if the guards allow it again.
    EXPECT_EQ(gateDoTopo(*router)->content(), conteudo.data());
    EXPECT_FALSE(gateDoTopo(*router)->contentVisible());
    EXPECT_EQ(assentado(*router), QStringLiteral("/a|/a"));
    EXPECT_EQ(gateDoTopo(*router)->content(), conteudo.data());
    EXPECT_EQ(r.construcoes["/a"], 1);

    permitir = false;
    router->recheckGuards();
    EXPECT_EQ(assentado(*router), QStringLiteral("unauthorized"));
    // The gate lets go of the content at once, while its deletion may only finish in a later turn
    // of the event loop, hence the wait below.
    EXPECT_EQ(gateDoTopo(*router)->content(), nullptr);
    EXPECT_TRUE(esperarAte([&] { return conteudo.isNull(); }));
}

TEST(Gate, ConstrutorQueFalhaMostraErroDaRota) {
    Roteiro r;
    // The path declares movimentacaoId but the builder requires "id", so the lookup fails while
    // the content is being built. With no guards involved, the error can only come from the
    // builder.
    auto quebrada = std::make_shared<const PathCharter>("/saida/:movimentacaoId",
                                                        [](const RouteState& estado) -> QObject* {
                                                            (void)estado.requirePathParameter("id");
                                                            return new QObject;
                                                        });
    auto router = r.criar({r.rota("/splash"), quebrada});
    router->go("/saida/1");
    EXPECT_EQ(assentado(*router), QStringLiteral("routeError"));
}

} // namespace
} // namespace vallora
