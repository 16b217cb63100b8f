/*
 * Turns the route table and the screens' factories into a working router. `buildRoutes` pairs each
 * row with the factory stored under its path and wraps it in a builder that runs when a location
 * is opened; pages pass through `paginaDaRota` to receive their navigation properties.
 * `criarRouter` puts the definitions in a router and has the guards run again when the session's
 * user changes.
 */
#include "routes/routes.h"

#include "path_charter/titles/routing_pages.h"

namespace vallora {

namespace {

QString textoDe(ModoNavegacaoLateral modo) {
    switch (modo) {
    case ModoNavegacaoLateral::principal:
        return QStringLiteral("principal");
    case ModoNavegacaoLateral::sub:
        return QStringLiteral("sub");
    case ModoNavegacaoLateral::nenhum:
        break;
    }
    // Placed after the switch so that `nenhum` and a value outside the enum both return a text.
    return QStringLiteral("nenhum");
}

// The tab transition: the new page fades in (ease-out), 200 ms each way.
const PageRouteFactory& transicaoAba() {
    static const PageRouteFactory aba = RouteFactories::transitions(QStringLiteral("fade"));
    return aba;
}

} // namespace

// Takes the page by value and returns the changed copy. Without a tab, or with mode `nenhum`,
// "navegacaoLateral" is not set at all, so its absence means no side navigation.
Pagina paginaDaRota(const LinhaRota& linha, Pagina pagina) {
    if (linha.aba && linha.modo != ModoNavegacaoLateral::nenhum) {
        QVariantMap lateral;
        lateral.insert(QStringLiteral("aba"), nomeDe(*linha.aba));
        lateral.insert(QStringLiteral("modo"), textoDe(linha.modo));
        pagina.propriedades.insert(QStringLiteral("navegacaoLateral"), lateral);
    }
    if (linha.larguraDeLeitura)
        pagina.propriedades.insert(QStringLiteral("larguraDeLeitura"), true);
    return pagina;
}

QList<PathCharterPtr> buildRoutes(const SessaoRotas& sessao, const TelasRotas& telas) {
    const AppGuards guardas(sessao);
    QList<PathCharterPtr> definicoes;
    for (const LinhaRota& linha : tabelaRotas()) {
        const auto fabrica = telas.constFind(linha.path);
        if (fabrica == telas.constEnd() || !*fabrica)
            continue;
        // Stays empty for `GuardasRota::nenhuma`, which leaves the route without guards.
        RouteGuards lista;
        if (linha.guardas == GuardasRota::sessao)
            lista = guardas.guardasSessao();
        else if (linha.guardas == GuardasRota::sessaoEDono)
            lista = guardas.guardasDono();
        // The factory and the row are copied into the builder, so it does not depend on `telas`
        // after this function returns.
        RouteBuilder builder = [criar = *fabrica, linha](const RouteState& estado) -> QObject* {
            // A location without the path parameter its screen needs fails
            // here and shows the route-error page.
            (void)parametroDe(linha, estado);
            ViewModelScopeBase* escopo = criar(estado, linha);
            if (escopo) {
                // The scope is still a raw pointer that nobody else has received. If its first
                // build throws, it is discarded here before the error goes on to the caller.
                try {
                    escopo->build();
                } catch (...) {
                    descartarElemento(escopo);
                    throw;
                }
            }
            return escopo;
        };
        definicoes.append(std::make_shared<const PathCharter>(
            linha.path, std::move(builder), lista,
            linha.transicao == TransicaoRota::aba ? transicaoAba() : PageRouteFactory{}));
    }
    return definicoes;
}

std::unique_ptr<PathCharterRouter> Routes::criarRouter(SessaoRotas& sessao, const TelasRotas& telas,
                                                       PathCharterRouter::Options options) {
    auto router = std::make_unique<PathCharterRouter>(buildRoutes(sessao, telas),
                                                      paginasDeRoteamento(), std::move(options));
    // The last user seen, shared with the slot below and starting from the present one, so the
    // first signal is compared with the user the router was created under.
    auto ultimo =
        std::make_shared<std::optional<SessaoRotas::UsuarioDaSessao>>(sessao.usuarioAtual());
    PathCharterRouter* r = router.get();
    // With the router as context object, the connection ends when the router is destroyed, so `r`
    // is not used afterwards.
    QObject::connect(&sessao, &SessaoRotas::usuarioMudou, r, [r, &sessao, ultimo] {
        const auto atual = sessao.usuarioAtual();
        // The comparison covers id and role: the same id going from `dono` to `funcionario` runs
        // the guards again, while a repeated signal for an equal user does not.
        if (atual == *ultimo)
            return;
        *ultimo = atual;
        r->recheckGuards();
    });
    return router;
}

} // namespace vallora
