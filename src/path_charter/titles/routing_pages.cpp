/*
 * Supplies the router's own pages as plain value objects: each subclass only hands fixed texts, an
 * icon and perhaps an action to the shared base, which stores them. A function at the end wraps
 * their construction in the builders the router calls.
 */
#include "path_charter/titles/routing_pages.h"

namespace vallora {

RoutingPage::RoutingPage(Kind kind, QString icon, QString title, QString text, QString actionText,
                         std::function<void()> action)
    : _kind(kind)
    , _icon(std::move(icon))
    , _title(std::move(title))
    , _text(std::move(text))
    , _actionText(std::move(actionText))
    , _action(std::move(action)) {}

// An empty state means no mascot, as the loading page has only its progress indicator.
QString RoutingPage::mascotState() const {
    return _kind == Kind::loading ? QString() : QStringLiteral("neutro");
}

// Pages built without an action ignore the call, since calling an empty std::function would throw.
void RoutingPage::act() {
    if (_action)
        _action();
}

RouteLoadingPage::RouteLoadingPage()
    : RoutingPage(Kind::loading, {}, {}, {}) {}

UnauthorizedPage::UnauthorizedPage()
    : RoutingPage(Kind::unauthorized, QStringLiteral("lock_outline"),
                  QStringLiteral("Acesso restrito ao dono"),
                  QStringLiteral("Esta área só pode ser aberta pelo dono do estacionamento.")) {}

NotDefinedPage::NotDefinedPage(const RouteState& state)
    : RoutingPage(Kind::notDefined, QStringLiteral("explore_off"),
                  QStringLiteral("Tela não encontrada"), state.path()) {}

RouteErrorPage::RouteErrorPage(std::function<void()> retry)
    : RoutingPage(Kind::routeError, QStringLiteral("error_outline"),
                  QStringLiteral("Não foi possível abrir esta tela"), {},
                  QStringLiteral("Tentar de novo"), std::move(retry)) {}

// The elements are created without a parent, so nothing here deletes them. The lambdas capture
// nothing and can be copied or kept freely.
RoutingPageBuilders paginasDeRoteamento() {
    RoutingPageBuilders paginas;
    paginas.loading = [](const CurrentRoute&) -> QObject* {
        return new RouteLoadingPage;
    };
    paginas.unauthorized = [](const CurrentRoute&) -> QObject* {
        return new UnauthorizedPage;
    };
    paginas.notDefined = [](const RouteState& state) -> QObject* {
        return new NotDefinedPage(state);
    };
    // The failure is dropped on purpose; only the retry callback travels on, moved into the page.
    paginas.routeError = [](const RouteFailure&, std::function<void()> retry) -> QObject* {
        return new RouteErrorPage(std::move(retry));
    };
    return paginas;
}

} // namespace vallora
