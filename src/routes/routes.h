#pragma once

#include "packages/view_model/view_model_scope.h"
#include "path_charter/routing/path_charter_router.h"
#include "routes/data/tabela_rotas.h"
#include "routes/guards/app_guards.h"
#include "routes/guards/sessao_rotas.h"

#include <QHash>
#include <QUrl>
#include <functional>
#include <memory>

namespace vallora {

// What a screen gives the route table: for a location of its route, a new
// scope whose create function builds the screen's view model (taking its
// services when it runs, on the page's first build) and whose builder builds
// the page. A route's screen attaches itself by adding its factory under the
// route's path; a route without one is left out of the registry.
using FabricaTela = std::function<ViewModelScopeBase*(const RouteState&, const LinhaRota&)>;
using TelasRotas = QHash<QString, FabricaTela>;

// The page as its route shows it: inside the side navigation of its tab when
// the row has one (property "navegacaoLateral": {"aba", "modo"}), at reading
// width when the row asks ("larguraDeLeitura").
Pagina paginaDaRota(const LinhaRota& linha, Pagina pagina);

// The usual factory: the view model from `criar` (given the route state; the
// row's parameter comes from `parametroDe`) and the page `componente` with
// the property "viewModel".
template <typename VM>
FabricaTela telaDe(QUrl componente, std::function<VM*(const RouteState&)> criar) {
    return [componente, criar](const RouteState& estado,
                               const LinhaRota& linha) -> ViewModelScopeBase* {
        return new ViewModelScope<VM>([criar, estado] { return criar(estado); },
                                      [componente, linha](VM& viewModel) {
                                          Pagina pagina{componente, {}};
                                          pagina.propriedades.insert(
                                              QStringLiteral("viewModel"),
                                              QVariant::fromValue<QObject*>(&viewModel));
                                          return paginaDaRota(linha, pagina);
                                      });
    };
}

// The definitions of the route table, in match order, for the rows whose
// screen is in `telas`. The guards read `sessao`, which must outlive them.
QList<PathCharterPtr> buildRoutes(const SessaoRotas& sessao, const TelasRotas& telas);

struct Routes {
    // The app's router over `buildRoutes` and the routing pages. When the
    // signed-in user (or the user's role) changes, the pages run their guards
    // again, so an owner-only page does not stay open for an employee.
    static std::unique_ptr<PathCharterRouter> criarRouter(SessaoRotas& sessao,
                                                          const TelasRotas& telas,
                                                          PathCharterRouter::Options options = {});
};

} // namespace vallora
