/*
 * Checks that titles are published late and merged, and that the observer's route list follows
 * replacements. The first test drives a whole router and collects what its callback receives after
 * each turn; the second calls an observer directly, with no router, and reads its tracked list.
 */
#include "domain/impressao.h"
#include "path_charter/roteiro.h"
#include "path_charter/titles/title_observer.h"

#include <gtest/gtest.h>

namespace vallora {
namespace {

using namespace teste;

TEST(Titulos, PublicaOTituloPadraoDoTopoEDescartaGeracoesVelhas) {
    Roteiro r;
    QStringList publicados;
    PathCharterRouter::Options opcoes;
    opcoes.publishTitle = [&](const QString& t) {
        publicados.append(t);
    };
    auto router = r.criar({r.rota("/splash"), r.rota("/a")}, opcoes);
    girar();
    EXPECT_EQ(publicados, QStringList{"Vallora"});

    // Two changes before the next turn: only the newest generation publishes.
    router->go("/a");
    router->push("/splash");
    girar();
    EXPECT_EQ(publicados, (QStringList{"Vallora", "Vallora"}));

    TitleObserver* observador = router->titleObserver();
    const int geracao = observador->generation();
    observador->refresh();
    EXPECT_EQ(observador->generation(), geracao);
    router->config().start();
    // Disposing empties the tracked list, and the turn that follows must not add a third title.
    observador->dispose();
    girar();
    EXPECT_EQ(publicados.size(), 2);
    EXPECT_TRUE(observador->tracked().isEmpty());
}

TEST(Titulos, SubstituicaoTomaOLugarDaRotaVelha) {
    const RouteRegistry registro({});
    TitleObserver observador(registro, "/splash", "Vallora", {});
    observador.didReplace({"route-1", "/a"}, std::nullopt);
    EXPECT_EQ(observador.tracked().size(), 1);
    observador.didChangeRoutes({{"route-1", "/a"}, {"route-2", "/b"}});
    // route-3 must land at index 0, where route-1 stood, not at the end, so the count stays 2.
    observador.didReplace({"route-3", "/c"}, TitleObserver::TrackedRoute{"route-1", "/a"});
    ASSERT_EQ(observador.tracked().size(), 2);
    EXPECT_EQ(observador.tracked().first().id, QStringLiteral("route-3"));
    EXPECT_TRUE(observador.attached());
}

} // namespace
} // namespace vallora
