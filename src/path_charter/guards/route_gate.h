#pragma once

#include "path_charter/guards/route_decision.h"
#include "path_charter/routing/path_charter.h"
#include "path_charter/routing/routing_page_builders.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

namespace vallora {

// What a page's gate is made with.
struct RouteGateConfig {
    PathCharterPtr definition;
    RouteState routeState;
    std::shared_ptr<const RoutingPageBuilders> pages;
    // The router's handler for this page's entry; may throw.
    std::function<void(const RedirectNavigation&)> redirectHandler;
    int retryGeneration = 0;
    // When making the entry failed (bad location, redirect loop or limit).
    std::optional<RouteFailure> initialFailure;
    // The router's retry for an entry with a redirect failure, else empty.
    std::function<void()> retryHandler;
    // Told of each guard decision and of each reported failure.
    std::function<void(int index, const RouteDecision&)> decisionHook;
    std::function<void(const RouteFailure&, std::optional<int> guardIndex)> failureHook;
};

// The content of one page: runs its definition's guards while the page is on
// top, shows the loading page meanwhile and then the route's content, the
// unauthorized page or the route-error page, or hands a redirect to the
// router. A run that was overtaken (page covered, route changed, retry) is
// dropped, so a late answer never shows stale content.
//
// The page host shows `content` (hidden unless `contentVisible`) with
// `overlay` on top of it, and tells the gate whether its page is the top one.
class RouteGate : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* content READ content NOTIFY changed)
    Q_PROPERTY(QObject* overlay READ overlay NOTIFY changed)
    Q_PROPERTY(bool contentVisible READ contentVisible NOTIFY changed)
    Q_PROPERTY(int contentGeneration READ contentGeneration NOTIFY changed)

public:
    enum class Phase { loading, allowed, denied, failed };
    Q_ENUM(Phase)

    explicit RouteGate(RouteGateConfig config, bool onTop, QObject* parent = nullptr);
    ~RouteGate() override;

    // The page became (or stopped being) the navigator's top page.
    void setOnTop(bool onTop);
    // The router built this page again, possibly with new settings.
    void reconfigure(RouteGateConfig config);
    // The route-error page's action.
    void retry();
    // Forgets the decision and runs the guards again (at once when active).
    void reset();
    // The page left the stack for good: the run stops and the content goes.
    void unmount();

    bool mounted() const noexcept { return _mounted; }
    bool active() const noexcept { return _mounted && _onTop; }
    bool checking() const noexcept { return _checking; }
    Phase phase() const;
    const std::optional<RouteDecision>& decision() const noexcept { return _decision; }
    const std::optional<RouteFailure>& failure() const noexcept { return _failure; }
    std::optional<int> guardIndex() const noexcept { return _guardIndex; }
    const RouteGateConfig& config() const noexcept { return _config; }

    QObject* content() const { return _content; }
    QObject* overlay() const { return _overlay; }
    bool contentVisible() const;
    int contentGeneration() const noexcept { return _contentGeneration; }

signals:
    void changed();

private:
    using Attempt = std::shared_ptr<RouteCancellation>;
    enum class Overlay { none, loading, unauthorized, error };

    void start();
    bool valid(const Attempt& attempt) const;
    bool overtaken(const Attempt& attempt) const;
    void checkFrom(const Attempt& attempt, int index);
    void afterAnswer(const Attempt& attempt, int index, const RouteDecision& decision);
    void finish(const Attempt& attempt, const RouteDecision& decision);
    void fail(const Attempt& attempt, std::exception_ptr error);
    void redirect(const RedirectNavigation& decision, const Attempt& attempt);
    void setFailure(std::exception_ptr error);
    void report();
    void discardContent();
    void setOverlay(Overlay kind);
    void criarSobreposicao(Overlay kind, const CurrentRoute& rota);
    void rebuild();

    RouteGateConfig _config;
    bool _onTop = false;
    bool _mounted = true;
    Attempt _attempt;
    std::optional<RouteDecision> _decision;
    std::optional<RouteFailure> _failure;
    bool _checking = false;
    bool _reported = false;
    std::optional<int> _guardIndex;
    QPointer<QObject> _content;
    int _contentGeneration = 0;
    QPointer<QObject> _overlay;
    Overlay _overlayKind = Overlay::none;
};

} // namespace vallora
