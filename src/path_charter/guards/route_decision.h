#pragma once

#include "path_charter/routing/route_state.h"

#include <QFuture>
#include <QString>
#include <QVariant>
#include <exception>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace vallora {

// This guard passes; the next one runs.
struct AllowNavigation {
    friend bool operator==(const AllowNavigation&, const AllowNavigation&) = default;
};

// The unauthorized page is shown instead of the content.
struct DenyNavigation {
    friend bool operator==(const DenyNavigation&, const DenyNavigation&) = default;
};

// The page is replaced by a page for the location.
struct RedirectNavigation {
    QString location;
    QVariant arguments;

    friend bool operator==(const RedirectNavigation&, const RedirectNavigation&) = default;
};

using RouteDecision = std::variant<AllowNavigation, DenyNavigation, RedirectNavigation>;

// What a guard sees: the state of the route being entered.
struct CurrentRoute {
    RouteState state;
};

// A guard's answer: a decision at once or one still pending.
class GuardAnswer {
public:
    GuardAnswer(RouteDecision decisao)
        : _pronta(std::move(decisao)) {}
    GuardAnswer(AllowNavigation d)
        : _pronta(d) {}
    GuardAnswer(DenyNavigation d)
        : _pronta(d) {}
    GuardAnswer(RedirectNavigation d)
        : _pronta(std::move(d)) {}
    GuardAnswer(QFuture<RouteDecision> pendente)
        : _pendente(std::move(pendente)) {}

    bool pronta() const noexcept { return _pendente == std::nullopt; }
    const RouteDecision& decisao() const { return *_pronta; }
    const QFuture<RouteDecision>& pendente() const { return *_pendente; }

private:
    std::optional<RouteDecision> _pronta;
    std::optional<QFuture<RouteDecision>> _pendente;
};

using RouteGuard = std::function<GuardAnswer(const CurrentRoute&)>;
using RouteGuards = std::shared_ptr<const std::vector<RouteGuard>>;

// A one-shot signal: `cancel` fires it the first time and then does nothing.
class RouteCancellation {
public:
    void cancel() noexcept { _cancelado = true; }
    bool isCancelled() const noexcept { return _cancelado; }

private:
    bool _cancelado = false;
};

// An error met while making or guarding a route, with what it said. C++
// keeps no stack trace with an exception: `descricao` is its message.
struct RouteFailure {
    std::exception_ptr error;
    QString descricao;

    static RouteFailure de(std::exception_ptr erro);
    // Whether the error is a `RouteRedirectException`.
    bool ehRedirecionamento() const;
};

} // namespace vallora
