#pragma once

#include "path_charter/guards/route_decision.h"
#include "path_charter/routing/route_element.h"
#include "path_charter/routing/routing_page_builders.h"

#include <QString>
#include <functional>

namespace vallora {

// A page of the router's own. The page host draws it from these values: a
// full page, with an empty top bar when `hasTopBar` (and the standard back
// button when a page lies below), and in its centre either a circular
// progress indicator (`loading`) or an empty state with the icon, title,
// text, action and mascot state given here.
class RoutingPage : public RouteElement {
    Q_OBJECT
    Q_PROPERTY(Kind kind READ kind CONSTANT)
    Q_PROPERTY(bool hasTopBar READ hasTopBar CONSTANT)
    Q_PROPERTY(QString icon READ icon CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(QString actionText READ actionText CONSTANT)
    Q_PROPERTY(QString mascotState READ mascotState CONSTANT)

public:
    enum class Kind { loading, unauthorized, notDefined, routeError };
    Q_ENUM(Kind)

    Kind kind() const noexcept { return _kind; }
    bool hasTopBar() const noexcept { return _kind != Kind::loading; }
    const QString& icon() const noexcept { return _icon; }
    const QString& title() const noexcept { return _title; }
    const QString& text() const noexcept { return _text; }
    const QString& actionText() const noexcept { return _actionText; }
    QString mascotState() const;

    // The action button ("Tentar de novo" on the route-error page).
    Q_INVOKABLE void act();

protected:
    RoutingPage(Kind kind, QString icon, QString title, QString text, QString actionText = {},
                std::function<void()> action = {});

private:
    Kind _kind;
    QString _icon;
    QString _title;
    QString _text;
    QString _actionText;
    std::function<void()> _action;
};

// A circular progress indicator, no top bar.
class RouteLoadingPage : public RoutingPage {
    Q_OBJECT
public:
    RouteLoadingPage();
};

// "Acesso restrito ao dono".
class UnauthorizedPage : public RoutingPage {
    Q_OBJECT
public:
    UnauthorizedPage();
};

// "Tela não encontrada", with the location's path (never its query).
class NotDefinedPage : public RoutingPage {
    Q_OBJECT
public:
    explicit NotDefinedPage(const RouteState& state);
};

// "Não foi possível abrir esta tela" with "Tentar de novo"; the failure itself
// is not shown.
class RouteErrorPage : public RoutingPage {
    Q_OBJECT
public:
    explicit RouteErrorPage(std::function<void()> retry);
};

// The four builders above, as the app gives them to its router.
RoutingPageBuilders paginasDeRoteamento();

} // namespace vallora
