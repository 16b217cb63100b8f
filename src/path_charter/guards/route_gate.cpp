/*
 * Runs a page's guards one after another and turns the outcome into what the page shows: the
 * route's content, or a loading, unauthorized or error page over it. Each run carries its own
 * cancellation token, and a guard step that resumes later first checks that its token is still the
 * current one, so an overtaken run changes nothing. Results land in _decision or _failure, and
 * rebuild derives content and overlay from those two, so they must be set before it is called. A
 * redirect goes to the configured handler instead and is not stored as a decision.
 */
#include "path_charter/guards/route_gate.h"

#include "path_charter/routing/erros.h"
#include "path_charter/routing/route_element.h"

#include <QFutureWatcher>
#include <QTimer>

namespace vallora {

namespace {

bool ehPermissao(const std::optional<RouteDecision>& decisao) {
    return decisao && std::holds_alternative<AllowNavigation>(*decisao);
}

// The error must not be null; the callers pass what they have just caught.
bool ehCancelamento(const std::exception_ptr& erro) {
    try {
        std::rethrow_exception(erro);
    } catch (const RouteCancelled&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

RouteGate::RouteGate(RouteGateConfig config, bool onTop, QObject* parent)
    : QObject(parent)
    , _config(std::move(config)) {
    // The first look at the page's place, before the first build.
    setOnTop(onTop);
}

RouteGate::~RouteGate() {
    if (_mounted)
        unmount();
}

RouteGate::Phase RouteGate::phase() const {
    // The failure comes first because a builder that throws leaves _decision at allow, and the
    // page must still count as failed.
    if (_failure)
        return Phase::failed;
    if (ehPermissao(_decision))
        return Phase::allowed;
    if (_decision && std::holds_alternative<DenyNavigation>(*_decision))
        return Phase::denied;
    return Phase::loading;
}

bool RouteGate::contentVisible() const {
    return ehPermissao(_decision) && !_failure;
}

void RouteGate::setOnTop(bool onTop) {
    if (!_mounted)
        return;
    _onTop = onTop;
    if (!active() && _checking) {
        // Covered while its guards run: the run is abandoned and starts
        // again when the page is on top again.
        if (_attempt)
            _attempt->cancel();
        // With _checking cleared and no decision stored, the next setOnTop(true) meets the
        // condition below and starts from guard 0. A settled decision or failure does not, so
        // uncovering a finished page asks no guard again.
        _checking = false;
    } else if (active() && !_checking && !_decision && !_failure) {
        start();
    }
    rebuild();
}

void RouteGate::reconfigure(RouteGateConfig config) {
    if (!_mounted)
        return;
    // Another definition, uri or arguments drops the content at once. A new retryGeneration alone
    // reruns the guards but keeps the content object, which is shown again if they allow it. With
    // neither, only the overlay and any absent content are brought up to date.
    const bool mesmaRota = config.definition == _config.definition &&
                           config.routeState.uri == _config.routeState.uri &&
                           config.routeState.arguments == _config.routeState.arguments;
    const bool outraGeracao = config.retryGeneration != _config.retryGeneration;
    _config = std::move(config);
    if (!mesmaRota) {
        discardContent();
        reset();
    } else if (outraGeracao) {
        reset();
    } else {
        rebuild();
    }
}

void RouteGate::retry() {
    if (!active())
        return;
    if (_config.retryHandler) {
        // The handler may lead back to reconfigure, which replaces _config; the copy keeps the
        // running function alive.
        const auto handler = _config.retryHandler;
        handler();
        return;
    }
    reset();
}

void RouteGate::reset() {
    if (!_mounted)
        return;
    if (_attempt)
        _attempt->cancel();
    _decision.reset();
    _failure.reset();
    _guardIndex.reset();
    _reported = false;
    _checking = false;
    // A covered page only forgets its state here; setOnTop starts the run once the page is on top.
    if (active())
        start();
    rebuild();
}

void RouteGate::unmount() {
    if (!_mounted)
        return;
    // Cleared first, so that calls arriving during the teardown return early. That also silences
    // rebuild, which is why changed is emitted directly below.
    _mounted = false;
    if (_attempt)
        _attempt->cancel();
    _checking = false;
    discardContent();
    setOverlay(Overlay::none);
    emit changed();
}

void RouteGate::start() {
    if (_config.initialFailure) {
        _failure = _config.initialFailure;
        // Start can run inside the constructor, so the hook waits for the event loop; with this as
        // context, the timer is dropped if the gate is destroyed first.
        QTimer::singleShot(0, this, [this] { report(); });
    } else if (_config.definition && !_config.definition->guards()->empty()) {
        const Attempt tentativa = std::make_shared<RouteCancellation>();
        _attempt = tentativa;
        _checking = true;
        QTimer::singleShot(0, this, [this, tentativa] {
            if (valid(tentativa))
                checkFrom(tentativa, 0);
        });
    } else {
        // Without guards the decision is there at once, and the caller's rebuild makes the content
        // in the same call.
        _decision = AllowNavigation{};
    }
}

bool RouteGate::valid(const Attempt& attempt) const {
    // Comparing the pointer rejects a run that a newer start has replaced; the flag rejects one
    // cancelled with no successor yet.
    return active() && attempt == _attempt && !attempt->isCancelled();
}

bool RouteGate::overtaken(const Attempt& attempt) const {
    return !valid(attempt);
}

void RouteGate::checkFrom(const Attempt& attempt, int index) {
    const auto& guardas = *_config.definition->guards();
    // Passing the last guard ends the run as allowed: with two guards that both allow, the index
    // goes 0, 1, 2, and 2 finishes.
    if (index >= int(guardas.size())) {
        finish(attempt, AllowNavigation{});
        return;
    }
    if (overtaken(attempt))
        return; // RouteCancelled: the run ends silently.
    // Stored before the guard is called, so a guard that throws is reported with its own index.
    _guardIndex = index;
    std::optional<GuardAnswer> resposta;
    try {
        resposta = guardas[std::size_t(index)](CurrentRoute{_config.routeState});
    } catch (...) {
        fail(attempt, std::current_exception());
        return;
    }
    if (resposta->pronta()) {
        afterAnswer(attempt, index, resposta->decisao());
        return;
    }
    auto* observador = new QFutureWatcher<RouteDecision>(this);
    // Connected before setFuture, so a future that has already finished is still noticed.
    connect(observador, &QFutureWatcher<RouteDecision>::finished, this,
            [this, observador, attempt, index] {
                observador->deleteLater();
                const QFuture<RouteDecision> futuro = observador->future();
                if (overtaken(attempt))
                    return; // a late answer of an overtaken run has no effect
                std::optional<RouteDecision> decisao;
                try {
                    if (futuro.isCanceled() || futuro.resultCount() == 0)
                        throw RouteStateException(
                            QStringLiteral("A guard finished without a decision."));
                    decisao = futuro.result();
                } catch (...) {
                    fail(attempt, std::current_exception());
                    return;
                }
                afterAnswer(attempt, index, *decisao);
            });
    observador->setFuture(resposta->pendente());
}

void RouteGate::afterAnswer(const Attempt& attempt, int index, const RouteDecision& decision) {
    if (overtaken(attempt))
        return;
    if (_config.decisionHook) {
        try {
            // The hook hears of the decision before it takes effect. It may itself overtake the
            // run, so finish and checkFrom check the token again.
            _config.decisionHook(index, decision);
        } catch (...) {
            // An observer's failure does not change the decision.
        }
    }
    // The first answer other than allow settles the run, and later guards are not asked.
    if (!std::holds_alternative<AllowNavigation>(decision)) {
        finish(attempt, decision);
        return;
    }
    checkFrom(attempt, index + 1);
}

void RouteGate::finish(const Attempt& attempt, const RouteDecision& decision) {
    if (overtaken(attempt))
        return;
    if (const auto* destino = std::get_if<RedirectNavigation>(&decision)) {
        redirect(*destino, attempt);
        return;
    }
    // Reset keeps the old content while the guards run again, so a denial has to drop it here.
    if (!std::holds_alternative<AllowNavigation>(decision))
        discardContent();
    _decision = decision;
    _checking = false;
    rebuild();
}

void RouteGate::fail(const Attempt& attempt, std::exception_ptr error) {
    if (ehCancelamento(error) || overtaken(attempt))
        return;
    // The order matters: the token is spent so nothing late from this run counts, the failure is
    // stored before rebuild reads it for the error page, and the hook is told last.
    attempt->cancel();
    _checking = false;
    discardContent();
    setFailure(error);
    rebuild();
    report();
}

void RouteGate::redirect(const RedirectNavigation& decision, const Attempt& attempt) {
    attempt->cancel();
    _checking = false;
    // The handler may navigate and destroy this gate, so after a throw no member is touched until
    // the pointer has been tested. An empty handler throws too and ends as a route failure.
    const QPointer<RouteGate> vivo(this);
    try {
        _config.redirectHandler(decision);
    } catch (...) {
        if (vivo && active()) {
            discardContent();
            setFailure(std::current_exception());
            rebuild();
            report();
        }
    }
}

void RouteGate::setFailure(std::exception_ptr error) {
    _failure = RouteFailure::de(error);
    _reported = false;
}

void RouteGate::report() {
    // Direct and deferred calls both end here, and each stored failure is reported once. A
    // deferred call that finds the failure already cleared by reset does nothing.
    if (!_mounted || _reported || !_failure)
        return;
    _reported = true;
    if (_config.failureHook) {
        try {
            _config.failureHook(*_failure, _guardIndex);
        } catch (...) {
        }
    }
}

void RouteGate::discardContent() {
    if (_content) {
        descartarElemento(_content);
        _content = nullptr;
    }
    // Counts every discard, even when no content was held.
    ++_contentGeneration;
}

void RouteGate::setOverlay(Overlay kind) {
    // Error is let through even when it is already the current kind, so rebuild can make the page
    // again after its object has gone.
    if (kind == _overlayKind && kind != Overlay::error)
        return;
    descartarElemento(_overlay);
    _overlay = nullptr;
    _overlayKind = kind;
    if (!_config.pages)
        return;
    const CurrentRoute rota{_config.routeState};
    try {
        criarSobreposicao(kind, rota);
    } catch (...) {
        // Without its routing page the gate shows nothing over the content.
        _overlay = nullptr;
    }
}

void RouteGate::criarSobreposicao(Overlay kind, const CurrentRoute& rota) {
    switch (kind) {
    case Overlay::none:
        break;
    case Overlay::loading:
        if (_config.pages->loading)
            _overlay = _config.pages->loading(rota);
        break;
    case Overlay::unauthorized:
        if (_config.pages->unauthorized)
            _overlay = _config.pages->unauthorized(rota);
        break;
    case Overlay::error:
        if (_config.pages->routeError) {
            // The page keeps this callback and could call it after the gate is gone.
            const QPointer<RouteGate> vivo(this);
            _overlay = _config.pages->routeError(*_failure, [vivo] {
                if (vivo)
                    vivo->retry();
            });
        }
        break;
    }
}

void RouteGate::rebuild() {
    if (!_mounted)
        return;
    if (!_failure && ehPermissao(_decision) && !_content && _config.definition) {
        try {
            const QPointer<RouteGate> vivo(this);
            QObject* feito = _config.definition->builder()(_config.routeState);
            // The builder may have navigated and taken this page away.
            if (!vivo || !_mounted || _content) {
                // If a nested rebuild has already set _content, this second object is surplus; if
                // the gate is gone or unmounted, nobody would own it.
                descartarElemento(feito);
                return;
            }
            _content = feito;
        } catch (...) {
            // A builder that cannot make its content (a missing parameter,
            // a view model that fails to start) shows the route-error page.
            setFailure(std::current_exception());
            // The decision stays at allow, but the stored failure sends this same pass into the
            // error branch below and keeps later passes from calling the builder again.
            QTimer::singleShot(0, this, [this] { report(); });
        }
    }
    if (_failure) {
        discardContent();
        // An error page still alive is kept, so repeated rebuilds do not recreate it.
        const bool mesmaFalha = _overlayKind == Overlay::error && _overlay;
        if (!mesmaFalha)
            setOverlay(Overlay::error);
    } else if (ehPermissao(_decision)) {
        setOverlay(Overlay::none);
    } else if (_decision && std::holds_alternative<DenyNavigation>(*_decision)) {
        setOverlay(Overlay::unauthorized);
    } else {
        setOverlay(Overlay::loading);
    }
    emit changed();
}

} // namespace vallora
