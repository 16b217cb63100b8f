/*
 * Checks that RouterPagesModel mirrors the router's pages as rows matched by id, also while the
 * router redirects or navigates during a build. Each test changes the router, then compares
 * modelo.ids() with the router's own ids. Contagem counts the model's signals, which shows that
 * changes arrive as row inserts and removals and not as resets.
 */
#include "domain/impressao.h"
#include "path_charter/roteiro.h"
#include "path_charter/routing/router_pages_model.h"

#include <gtest/gtest.h>

namespace vallora {
namespace {

using namespace teste;

struct Contagem {
    int inseridas = 0;
    int removidas = 0;
    int reinicios = 0;

    // The lambdas capture this, so the counter must stay at one address while the model can still
    // emit; a copy would not be counted into.
    explicit Contagem(RouterPagesModel& modelo) {
        // Both ends of the range are included, hence the + 1: rows 1 to 1 are one row.
        QObject::connect(&modelo, &QAbstractItemModel::rowsInserted,
                         [this](const QModelIndex&, int a, int b) { inseridas += b - a + 1; });
        QObject::connect(&modelo, &QAbstractItemModel::rowsRemoved,
                         [this](const QModelIndex&, int a, int b) { removidas += b - a + 1; });
        QObject::connect(&modelo, &QAbstractItemModel::modelReset, [this] { ++reinicios; });
    }
};

TEST(ModeloDePaginas, LinhasSeguemAsPaginasPeloId) {
    Roteiro r;
    auto router = r.criar({r.rota("/splash"), r.rota("/a"), r.rota("/b"),
                           r.rota("/r", guardas({[](const CurrentRoute&) -> GuardAnswer {
                                      return RedirectNavigation{"/b", {}};
                                  }}))});
    RouterPagesModel modelo(router.get());
    Contagem c(modelo);
    EXPECT_EQ(modelo.ids(), ids(*router));

    router->push("/a");
    EXPECT_EQ(c.inseridas, 1);
    EXPECT_EQ(modelo.rowCount(), 2);
    EXPECT_EQ(modelo.data(modelo.index(1), RouterPagesModel::NameRole), QVariant("/a"));
    EXPECT_TRUE(modelo.data(modelo.index(1), RouterPagesModel::TopRole).toBool());
    EXPECT_FALSE(modelo.data(modelo.index(0), RouterPagesModel::TopRole).toBool());
    EXPECT_EQ(modelo.data(modelo.index(1), RouterPagesModel::GateRole).value<QObject*>(),
              gateDoTopo(*router));

    router->pop();
    EXPECT_EQ(c.removidas, 1);
    EXPECT_EQ(modelo.ids(), ids(*router));

    // A redirect replaces the row of its page.
    router->push("/r");
    assentado(*router);
    EXPECT_EQ(modelo.ids(), ids(*router));
    // Inserted so far: "/a", "/r" and the "/b" that replaced it. Removed: the popped "/a" and the
    // redirected "/r".
    EXPECT_EQ(c.inseridas, 3);
    EXPECT_EQ(c.removidas, 2);

    router->go("/a");
    EXPECT_EQ(modelo.ids(), ids(*router));
    EXPECT_EQ(c.reinicios, 0);
    EXPECT_EQ(modelo.roleNames().value(RouterPagesModel::IdRole), QByteArray("pageId"));
}

TEST(ModeloDePaginas, ConstrutorQueNavegaNaoEmbaralhaAPilha) {
    Roteiro r;
    std::unique_ptr<PathCharterRouter> router;
    // The builder navigates while its own page is being built, so a second go runs inside the
    // first. The inner one must win, leaving only "/b" in both router and model. The router is
    // captured by reference because it does not exist until criar returns.
    auto salta = std::make_shared<const PathCharter>("/salta", [&](const RouteState&) -> QObject* {
        router->go("/b");
        return new QObject;
    });
    router = r.criar({r.rota("/splash"), r.rota("/b"), salta});
    RouterPagesModel modelo(router.get());
    router->go("/salta");
    EXPECT_EQ(nomes(*router), QStringList{"/b"});
    EXPECT_EQ(mostrado(*router), QStringLiteral("/b|/b"));
    EXPECT_EQ(modelo.ids(), ids(*router));
    girar();
}

} // namespace
} // namespace vallora
