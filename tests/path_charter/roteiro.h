/*
 * Lets gate and router tests describe what the user would see as a short string. Roteiro builds
 * definitions and routers and counts what they construct, while the free functions read the
 * router's pages from the top gate down to plain text. Because guards are answered through the
 * event loop, assentado() is the way to read a result and mostrado() the way to read the state
 * right now.
 */
#pragma once

// A small router fixture: definitions whose content is a named QObject, the
// real routing pages, and a record of the navigation kinds.

#include "path_charter/ciclo.h"
#include "path_charter/routing/path_charter_router.h"
#include "path_charter/titles/routing_pages.h"

#include <QHash>
#include <QObject>
#include <memory>

namespace vallora::teste {

inline RouteGuards guardas(std::vector<RouteGuard> lista) {
    return std::make_shared<const std::vector<RouteGuard>>(std::move(lista));
}

// The definitions and the recorder capture this object's address, so it must stay in place and
// outlive the routers it creates. Declare it before them.
struct Roteiro {
    QHash<QString, int> construcoes;
    QList<NavigationAction> acoes;

    PathCharterPtr rota(const QString& path, RouteGuards lista = {},
                        PageRouteFactory fabrica = {}) {
        // Each call to the builder is counted under the path pattern, and the content is named
        // pattern|URI, for example "/a|/a".
        return std::make_shared<const PathCharter>(
            path,
            [this, path](const RouteState& estado) -> QObject* {
                ++construcoes[path];
                auto* conteudo = new QObject;
                conteudo->setObjectName(path + u'|' + estado.uri.toString());
                return conteudo;
            },
            std::move(lista), std::move(fabrica));
    }

    std::unique_ptr<PathCharterRouter> criar(QList<PathCharterPtr> definicoes,
                                             PathCharterRouter::Options opcoes = {}) {
        // Replaces any recorder passed in opcoes; the other options are kept as given.
        opcoes.recorder = [this](NavigationAction acao, const RouteLocation&) {
            acoes.append(acao);
        };
        return std::make_unique<PathCharterRouter>(std::move(definicoes), paginasDeRoteamento(),
                                                   std::move(opcoes));
    }
};

// Needs at least one page in the router; the returned gate may be null, which mostrado() handles.
inline RouteGate* gateDoTopo(const PathCharterRouter& router) {
    return router.pages().constLast().gate;
}

// What the top page shows: the routing page's kind ("loading",
// "unauthorized", "notDefined", "routeError") or the content's name.
inline QString mostrado(const PathCharterRouter& router) {
    RouteGate* gate = gateDoTopo(router);
    if (!gate)
        return QStringLiteral("(sem gate)");
    // The overlay is read before the content because, during a recheck, the old content still
    // exists hidden behind the loading page.
    if (auto* pagina = qobject_cast<RoutingPage*>(gate->overlay())) {
        switch (pagina->kind()) {
        case RoutingPage::Kind::loading:
            return QStringLiteral("loading");
        case RoutingPage::Kind::unauthorized:
            return QStringLiteral("unauthorized");
        case RoutingPage::Kind::notDefined:
            return QStringLiteral("notDefined");
        case RoutingPage::Kind::routeError:
            return QStringLiteral("routeError");
        }
    }
    // A routing page can also be the content itself, not only an overlay.
    if (auto* pagina = qobject_cast<RoutingPage*>(gate->content()))
        return pagina->kind() == RoutingPage::Kind::notDefined ? QStringLiteral("notDefined")
                                                               : QStringLiteral("?");
    return gate->content() ? gate->content()->objectName() : QStringLiteral("(vazio)");
}

inline QStringList ids(const PathCharterRouter& router) {
    QStringList lista;
    for (const auto& pagina : router.pages())
        lista.append(pagina.id);
    return lista;
}

inline QStringList nomes(const PathCharterRouter& router) {
    QStringList lista;
    for (const auto& pagina : router.pages())
        lista.append(pagina.name);
    return lista;
}

// Waits until the top page leaves the loading page.
inline QString assentado(const PathCharterRouter& router) {
    // The wait's result is ignored: if it runs out, "loading" is returned and the caller's
    // comparison fails with that text.
    esperarAte([&] { return mostrado(router) != QStringLiteral("loading"); });
    // Runs a few more rounds so that pending deletions and late events have happened before the
    // state is read.
    girar();
    return mostrado(router);
}

} // namespace vallora::teste
