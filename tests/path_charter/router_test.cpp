/*
 * Drives a whole PathCharterRouter through start, navigation, guards, restoration, reporting and
 * disposal. Most tests make a router with Roteiro's criar, move it with go, push, pop or
 * setNewRoutePath, and then compare ids, names and what the top page shows. Roteiro also records
 * the navigation actions and how often each route's content was built, so a test can tell a kept
 * page from a new one. Where guards redirect, assentado gives the shown result. Bad input from a
 * caller is expected to throw, while failures met during routing end as an error page.
 */
#include "domain/impressao.h"
#include "path_charter/roteiro.h"
#include "path_charter/routing/erros.h"

#include <QDateTime>
#include <QPointer>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using namespace teste;

RouteGuard redirecionaPara(const QString& destino, QVariant args = {}) {
    // The destination and arguments are captured by value because the guard runs long after this
    // function has returned.
    return [destino, args](const CurrentRoute&) -> GuardAnswer {
        return RedirectNavigation{destino, args};
    };
}

TEST(Router, APrimeiraPaginaVemDaRotaInicialDaPlataforma) {
    Roteiro r;
    auto router = r.criar({r.rota("/splash"), r.rota("/inicio")});
    EXPECT_EQ(ids(*router), QStringList{"route-1"});
    EXPECT_EQ(nomes(*router), QStringList{"/splash"});

    RouterConfig& config = router->config();
    // The same object must come back each time, since it holds the provider whose state later
    // calls read.
    EXPECT_EQ(&config, &router->config());
    // The platform's default route "/" reads as the initial location.
    EXPECT_EQ(config.routeInformationProvider.value().location, QStringLiteral("/splash"));
    config.start();
    // Starting restores the platform's location as a new entry, so the id moves from route-1 to
    // route-2 although the location is the same.
    EXPECT_EQ(ids(*router), QStringList{"route-2"});
    EXPECT_EQ(mostrado(*router), QStringLiteral("/splash|/splash"));
    EXPECT_EQ(r.acoes, (QList{NavigationAction::initialize, NavigationAction::restore}));
}

// Made as the app makes it: nothing is built before the start, and the start
// builds the first page once.
TEST(Router, ComInicioAdiadoAPrimeiraPaginaNasceNoStart) {
    Roteiro r;
    PathCharterRouter::Options opcoes;
    opcoes.buildOnStart = true;
    auto router = r.criar({r.rota("/splash"), r.rota("/inicio")}, opcoes);
    EXPECT_EQ(r.construcoes["/splash"], 0);
    // With buildOnStart the page entry already exists but has no gate, so code that walks the
    // pages before the start must accept a null gate.
    EXPECT_EQ(router->pages().constFirst().gate, nullptr);
    router->config().start();
    EXPECT_EQ(r.construcoes["/splash"], 1);
    EXPECT_EQ(mostrado(*router), QStringLiteral("/splash|/splash"));
    // A second start must not build the page again.
    router->config().start();
    EXPECT_EQ(r.construcoes["/splash"], 1);
}

TEST(Router, IrAoMesmoLocalFazUmaPaginaNova) {
    Roteiro r;
    auto router = r.criar({r.rota("/splash"), r.rota("/inicio")});
    router->go("/inicio");
    const QString primeiro = ids(*router).last();
    // QPointer turns null when the object is deleted, which lets the test see the old content go
    // without owning it.
    QPointer<QObject> conteudo = gateDoTopo(*router)->content();
    ASSERT_TRUE(conteudo);
    router->go("/inicio");
    EXPECT_NE(ids(*router).last(), primeiro);
    EXPECT_EQ(r.construcoes["/inicio"], 2);
    // The old content may be deleted after go returns, so the test waits for it instead of
    // checking at once.
    EXPECT_TRUE(esperarAte([&] { return conteudo.isNull(); }));
}

TEST(Router, DeepLinkAbreOsPrefixosQueSaoRotas) {
    Roteiro r;
    auto router = r.criar({r.rota("/splash"), r.rota("/a"), r.rota("/a/:x")});
    router->go("/a/b?q=1", QVariantMap{{"k", 1}});
    EXPECT_EQ(nomes(*router), (QStringList{"/a", "/a/b?q=1"}));
    const auto paginas = router->pages();
    // The arguments belong to the location that was asked for. The page opened below it from the
    // prefix "/a" gets none.
    EXPECT_FALSE(paginas[0].arguments.isValid());
    EXPECT_EQ(paginas[1].arguments, QVariant(QVariantMap{{"k", 1}}));
    // Only the top page runs its guards and builds its content.
    EXPECT_EQ(r.construcoes["/a/:x"], 1);
    EXPECT_EQ(r.construcoes["/a"], 0);
    // Popping uncovers "/a", which had not been built, and its content must then appear.
    EXPECT_TRUE(router->pop());
    EXPECT_EQ(mostrado(*router), QStringLiteral("/a|/a"));
}

TEST(Router, PushEPopEntregamOResultadoUmaVez) {
    Roteiro r;
    auto router = r.criar({r.rota("/splash"), r.rota("/captura")});
    QFuture<QVariant> futuro = router->push("/captura");
    EXPECT_EQ(nomes(*router), (QStringList{"/splash", "/captura"}));
    EXPECT_FALSE(futuro.isFinished());
    EXPECT_TRUE(router->pop(QStringLiteral("ABC1D23")));
    ASSERT_TRUE(futuro.isFinished());
    // The future carries exactly one value, so a page can hand its result to the opener only once.
    EXPECT_EQ(futuro.resultCount(), 1);
    EXPECT_EQ(futuro.result(), QVariant(QStringLiteral("ABC1D23")));
    EXPECT_EQ(nomes(*router), QStringList{"/splash"});
    EXPECT_EQ(r.acoes.last(), NavigationAction::pop);
}

TEST(Router, PaginasQueSaemDeOutroJeitoCompletamComNada) {
    Roteiro r;
    auto router = r.criar({r.rota("/splash"), r.rota("/a"), r.rota("/b")});
    // Pages can also leave by go, by onPageRemoved or by dispose. In each case the future must
    // finish with an invalid QVariant, or whoever waits on it would never continue.
    QFuture<QVariant> porGo = router->push("/a");
    QFuture<QVariant> porGoTopo = router->push("/b");
    router->go("/splash");
    ASSERT_TRUE(porGo.isFinished());
    ASSERT_TRUE(porGoTopo.isFinished());
    EXPECT_FALSE(porGo.result().isValid());
    EXPECT_FALSE(porGoTopo.result().isValid());

    QFuture<QVariant> removida = router->push("/a");
    // This is the route by which the view reports a page it has already taken away. It is recorded
    // as remove, not as pop.
    router->onPageRemoved(ids(*router).last());
    ASSERT_TRUE(removida.isFinished());
    EXPECT_FALSE(removida.result().isValid());
    EXPECT_EQ(r.acoes.last(), NavigationAction::remove);

    QFuture<QVariant> descartada = router->push("/a");
    router->dispose();
    ASSERT_TRUE(descartada.isFinished());
    EXPECT_FALSE(descartada.result().isValid());
}

TEST(Router, VoltarNaPaginaDeBaixoNaoFazNada) {
    Roteiro r;
    auto router = r.criar({r.rota("/splash")});
    const QStringList antes = ids(*router);
    // The last page is never taken off: pop returns false and drops its result, and a removal
    // report for that page is ignored.
    EXPECT_FALSE(router->pop(1));
    router->onPageRemoved(antes.first());
    EXPECT_EQ(ids(*router), antes);

    PathCharterNavigator navegador(router.get());
    QFuture<bool> voltou = navegador.voltar();
    ASSERT_TRUE(voltou.isFinished());
    EXPECT_FALSE(voltou.result());
}

TEST(Router, NavegadorTiraOFocoAntesDeNavegar) {
    Roteiro r;
    auto router = r.criar({r.rota("/splash"), r.rota("/a")});
    int focos = 0;
    PathCharterNavigator navegador(router.get(), [&] { ++focos; });
    // The callback runs once for ir and once for abrir, which gives the 2 checked below. The 5
    // passed to voltar then reaches the future that abrir returned.
    navegador.ir("/a");
    QFuture<QVariant> aberto = navegador.abrir("/splash");
    EXPECT_EQ(focos, 2);
    EXPECT_TRUE(navegador.voltar(5).result());
    EXPECT_EQ(aberto.result(), QVariant(5));
}

TEST(Router, LocalInvalidoFalhaNoChamadorSemMudarAPilha) {
    Roteiro r;
    auto router = r.criar({r.rota("/splash")});
    const QStringList antes = ids(*router);
    // The location is parsed before anything changes, so a throw leaves the ids exactly as they
    // were. Push follows the same rule as go.
    EXPECT_THROW(router->go("inicio"), RouteFormatException);
    EXPECT_THROW(router->push("/a%"), RouteFormatException);
    EXPECT_THROW(router->go("https://x/splash"), RouteFormatException);
    EXPECT_EQ(ids(*router), antes);
}

TEST(Router, ArgumentosQueNaoSaoJsonSaoRecusados) {
    Roteiro r;
    auto router = r.criar({r.rota("/splash"), r.rota("/a")});
    const QStringList antes = ids(*router);
    // A date is a valid QVariant but not a JSON value, so it is refused when no codec is set.
    const QVariant data = QDateTime::currentDateTimeUtc();
    // The two lambdas have different types, so both are wrapped in std::function to share one
    // list.
    for (const auto& navegar : {std::function<void()>([&] { router->go("/a", data); }),
                                std::function<void()>([&] { router->push("/a", data); })}) {
        try {
            navegar();
            ADD_FAILURE();
        } catch (const RouteArgumentException& erro) {
            EXPECT_EQ(erro.mensagem(),
                      QStringLiteral(
                          "Router arguments must be JSON values or use a RouteArgumentsCodec."));
        }
    }
    EXPECT_EQ(ids(*router), antes);
    // The page keeps the value it was given.
    const QVariantMap args{{"n", 1}};
    router->go("/a", args);
    EXPECT_EQ(router->pages().last().arguments, QVariant(args));
}

// A guard's redirect has no caller to throw to, so the same bad arguments that make go throw end
// here as an error page, and the entry for "/a" stays in place.
TEST(Router, RedirecionamentoComArgumentosRuinsMostraErro) {
    Roteiro r;
    auto router = r.criar(
        {r.rota("/splash"),
         r.rota("/a", guardas({redirecionaPara("/splash", QDateTime::currentDateTimeUtc())}))});
    router->go("/a");
    EXPECT_EQ(assentado(*router), QStringLiteral("routeError"));
    EXPECT_EQ(nomes(*router), QStringList{"/a"});
}

TEST(Router, RestauracaoMoveOContadorDeIds) {
    Roteiro r;
    auto router = r.criar({r.rota("/splash"), r.rota("/a"), r.rota("/b")});
    // Restored ids are kept, and the counter moves to the highest number among them. With 12 and
    // 40 the next page is route-41, so a new id cannot repeat a restored one.
    router->setNewRoutePath(RouteStack({RouteLocation{parseRouteUri("/a"), {}, "route-12"},
                                        RouteLocation{parseRouteUri("/b"), {}, "route-40"}}));
    EXPECT_EQ(ids(*router), (QStringList{"route-12", "route-40"}));
    router->push("/a");
    EXPECT_EQ(ids(*router).last(), QStringLiteral("route-41"));
}

class IdQueNaoMoveOContador : public ::testing::TestWithParam<const char*> {};

// Only "route-" followed by nothing but digits may move the counter. If "route-+50" or "route-50 "
// were read as 50, the push below would give route-51 and not route-4. The last case has far more
// digits than an integer can hold and must be ignored as well.
TEST_P(IdQueNaoMoveOContador, SoRouteComDigitosConta) {
    Roteiro r;
    auto router = r.criar({r.rota("/splash"), r.rota("/a"), r.rota("/b")});
    // route-1 at construction; the restore makes two more entries.
    router->setNewRoutePath(RouteStack({RouteLocation{parseRouteUri("/a"), {}, GetParam()},
                                        RouteLocation{parseRouteUri("/b"), {}, "route-3"}}));
    router->push("/a");
    EXPECT_EQ(ids(*router).last(), QStringLiteral("route-4"));
}

INSTANTIATE_TEST_SUITE_P(Casos, IdQueNaoMoveOContador,
                         ::testing::Values("route-0x50", "route-+50", "route- 50", "route-50 ",
                                           "xroute-50", "50route-", "route-", "route-5a0",
                                           "ROUTE-50", "route-route-50", "pagina",
                                           "route-99999999999999999999999"));

TEST(Router, RestauracaoReaproveitaAEntradaDeMesmoIdELocal) {
    Roteiro r;
    auto router = r.criar({r.rota("/splash"), r.rota("/a"), r.rota("/b")});
    router->go("/a");
    const QString idA = ids(*router).last();
    // The future is kept to show what happens to an open result when its id returns with another
    // location: it finishes, because the old page is gone.
    QFuture<QVariant> b = router->push("/b");
    const QString idB = ids(*router).last();
    QPointer<QObject> conteudoA = router->gate(idA)->content();

    // The same id with another location is a new page; the same id and
    // location keeps its page, content and open result.
    router->setNewRoutePath(RouteStack({RouteLocation{parseRouteUri("/a"), {}, idA},
                                        RouteLocation{parseRouteUri("/splash"), {}, idB}}));
    EXPECT_EQ(ids(*router), (QStringList{idA, idB}));
    EXPECT_EQ(router->gate(idA)->content(), conteudoA.data());
    ASSERT_TRUE(b.isFinished());
    EXPECT_EQ(nomes(*router).last(), QStringLiteral("/splash"));
    // One build in total shows that the restored "/a" kept its content and was not made again.
    EXPECT_EQ(r.construcoes["/a"], 1);
}

class CadeiaDeRedirecionamentos : public ::testing::TestWithParam<int> {};

// With saltos at 5, "/r0" to "/r4" redirect and "/r5" is shown. With 6, "/r5" redirects too, and
// that sixth jump goes over the limit.
TEST_P(CadeiaDeRedirecionamentos, CincoPassamOSextoFalha) {
    const int saltos = GetParam();
    Roteiro r;
    QList<PathCharterPtr> definicoes{r.rota("/splash")};
    for (int i = 0; i < saltos; ++i)
        definicoes.append(r.rota(QStringLiteral("/r%1").arg(i),
                                 guardas({redirecionaPara(QStringLiteral("/r%1").arg(i + 1))})));
    definicoes.append(r.rota(QStringLiteral("/r%1").arg(saltos)));
    QList<RouteFailure> falhas;
    PathCharterRouter::Options opcoes;
    opcoes.failureHook = [&](const RouteFailure& f, std::optional<int>) {
        falhas.append(f);
    };
    auto router = r.criar(definicoes, opcoes);
    router->go("/r0");
    const QString fim = assentado(*router);
    // Redirects replace the entry they start from, so however long the chain is, the stack does
    // not grow.
    EXPECT_EQ(router->pages().size(), 1);
    if (saltos <= 5) {
        EXPECT_EQ(fim, QStringLiteral("/r%1|/r%1").arg(saltos));
        EXPECT_TRUE(falhas.isEmpty());
    } else {
        EXPECT_EQ(fim, QStringLiteral("routeError"));
        ASSERT_EQ(falhas.size(), 1);
        EXPECT_EQ(falhas.first().descricao, QStringLiteral("The redirect limit was exceeded."));
    }
}

INSTANTIATE_TEST_SUITE_P(Saltos, CadeiaDeRedirecionamentos, ::testing::Values(1, 4, 5, 6, 7));

TEST(Router, LacoDeRedirecionamentoETentarDeNovo) {
    Roteiro r;
    bool aLibera = false;
    // The flag is captured by reference so that the test can open the way later; the guard reads
    // it again on each run.
    const RouteGuard guardaA = [&](const CurrentRoute&) -> GuardAnswer {
        if (aLibera)
            return AllowNavigation{};
        return RedirectNavigation{"/b", {}};
    };
    QList<RouteFailure> falhas;
    PathCharterRouter::Options opcoes;
    opcoes.failureHook = [&](const RouteFailure& f, std::optional<int>) {
        falhas.append(f);
    };
    auto router = r.criar({r.rota("/splash"), r.rota("/a", guardas({guardaA})),
                           r.rota("/b", guardas({redirecionaPara("/a")}))},
                          opcoes);
    // "/a" leads to "/b" and back to "/a". That is two jumps, well under the limit, so the loop
    // must be found by its own check.
    router->go("/a");
    EXPECT_EQ(assentado(*router), QStringLiteral("routeError"));
    // The entry made for A took B's place.
    EXPECT_EQ(nomes(*router), QStringList{"/a"});
    ASSERT_EQ(falhas.size(), 1);
    EXPECT_EQ(falhas.first().descricao, QStringLiteral("A redirect loop was detected."));

    // Trying again starts the entry over with a fresh trace: the loop again.
    auto* pagina = qobject_cast<RoutingPage*>(gateDoTopo(*router)->overlay());
    ASSERT_TRUE(pagina);
    EXPECT_EQ(pagina->actionText(), QStringLiteral("Tentar de novo"));
    // Acting on the error page runs the guards once more, and the failure is reported again, which
    // brings the count to 2.
    pagina->act();
    EXPECT_EQ(assentado(*router), QStringLiteral("routeError"));
    EXPECT_EQ(falhas.size(), 2);

    aLibera = true;
    qobject_cast<RoutingPage*>(gateDoTopo(*router)->overlay())->act();
    EXPECT_EQ(assentado(*router), QStringLiteral("/a|/a"));
}

TEST(Router, LocalSemRotaMostraTelaNaoEncontradaSoComOPath) {
    Roteiro r;
    auto router = r.criar({r.rota("/splash"), r.rota("/inicio")});
    // "/inicio/" is not found because its trailing slash adds an empty segment that "/inicio" does
    // not have.
    for (const char* local : {"/nada", "/nada?x=1", "/inicio/"}) {
        router->go(QString::fromUtf8(local));
        EXPECT_EQ(mostrado(*router), QStringLiteral("notDefined")) << local;
        // The not-found page is the gate's content, while the error page in the tests above is its
        // overlay. Looking in the wrong one would not find the page.
        auto* pagina = qobject_cast<RoutingPage*>(gateDoTopo(*router)->content());
        ASSERT_TRUE(pagina);
        EXPECT_EQ(pagina->title(), QStringLiteral("Tela não encontrada"));
        // The text shown stops at the "?", so query values are not put on the screen: "/nada?x=1"
        // appears as "/nada".
        EXPECT_EQ(pagina->text(), QString::fromUtf8(local).section(u'?', 0, 0));
    }
}

TEST(Router, LocalDaPlataformaQueNaoSeLeMostraErro) {
    Roteiro r;
    PathCharterRouter::Options opcoes;
    // The platform's text does not come from a caller who could catch an exception, so starting
    // must not throw. The parse error is shown on the page and passed to the failure hook.
    opcoes.platformDefaultRoute = QStringLiteral("/a%zz");
    QList<RouteFailure> falhas;
    opcoes.failureHook = [&](const RouteFailure& f, std::optional<int>) {
        falhas.append(f);
    };
    auto router = r.criar({r.rota("/splash")}, opcoes);
    router->config().start();
    EXPECT_EQ(assentado(*router), QStringLiteral("routeError"));
    ASSERT_EQ(falhas.size(), 1);
    EXPECT_EQ(falhas.first().descricao, QStringLiteral("Invalid percent escape in route"));
    // Not a redirect failure: trying again shows the same failure.
    qobject_cast<RoutingPage*>(gateDoTopo(*router)->overlay())->act();
    EXPECT_EQ(assentado(*router), QStringLiteral("routeError"));
}

TEST(Router, DepoisDeDescartadoSoFalha) {
    Roteiro r;
    auto router = r.criar({r.rota("/splash")});
    router->dispose();
    // Disposing twice is allowed and the second call must not throw.
    router->dispose();
    const auto deveFalhar = [](const std::function<void()>& f) {
        try {
            f();
            ADD_FAILURE();
        } catch (const RouteStateException& erro) {
            EXPECT_EQ(erro.mensagem(), QStringLiteral("This router has been disposed."));
        }
    };
    deveFalhar([&] { router->config(); });
    deveFalhar([&] { router->go("/splash"); });
    deveFalhar([&] { router->push("/splash"); });
    deveFalhar([&] {
        router->setNewRoutePath(RouteStack({RouteLocation{parseRouteUri("/splash"), {}, {}}}));
    });
    // Unlike the calls above, pop on a disposed router returns false instead of throwing.
    EXPECT_FALSE(router->pop());
}

TEST(Router, RelataAPilhaAPlataformaDepoisDeIniciar) {
    Roteiro r;
    auto router = r.criar({r.rota("/splash"), r.rota("/a")});
    router->go("/a");
    RouterConfig& config = router->config();
    // Nothing is reported before the router element started.
    EXPECT_EQ(config.routeInformationProvider.value().location, QStringLiteral("/splash"));
    config.start();
    router->push("/splash", QVariantMap{{"x", 1}});
    const RouteInformation info = config.routeInformationProvider.value();
    EXPECT_EQ(info.location, QStringLiteral("/splash"));
    EXPECT_FALSE(config.routeInformationProvider.lastReportReplaced());
    // The reported information carries the whole stack, not just the visible location. Parsing it
    // back gives both entries with their ids and arguments, which is what a later restore needs in
    // order to reuse pages.
    const RouteStack volta = config.routeInformationParser.parseRouteInformation(info);
    ASSERT_EQ(volta.locations().size(), 2);
    EXPECT_EQ(volta.locations().last().id, ids(*router).last());
    EXPECT_EQ(volta.locations().last().arguments, QVariant(QVariantMap{{"x", 1}}));
    router->pop();
    // A push is reported as a new step, and a pop as a replacement of the current one.
    EXPECT_TRUE(config.routeInformationProvider.lastReportReplaced());
}

TEST(Router, TransicaoDaRotaVemDaFabrica) {
    Roteiro r;
    auto router =
        r.criar({r.rota("/splash"),
                 r.rota("/aba", {}, RouteFactories::transitions(QStringLiteral("fade")))});
    router->go("/aba");
    EXPECT_EQ(router->pages().last().route.transition, QStringLiteral("fade"));
    // The page's settings hold the entry id, the link between a shown page and its entry that
    // createRoute insists on.
    EXPECT_EQ(router->pages().last().route.settings, ids(*router).last());
    router->push("/splash");
    EXPECT_EQ(router->pages().last().route.transition, QStringLiteral("standard"));
}

TEST(Router, RotasRepetidasFalhamNaCriacao) {
    Roteiro r;
    // "/a/:x" and "/a/:y" share one signature, so the router must fail while it is being created
    // and not at the first navigation.
    EXPECT_THROW(r.criar({r.rota("/splash"), r.rota("/a/:x"), r.rota("/a/:y")}),
                 RouteArgumentException);
}

} // namespace
} // namespace vallora
