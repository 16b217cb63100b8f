#pragma once

#include "path_charter/guards/route_gate.h"
#include "path_charter/inspection/navigation_action.h"
#include "path_charter/routing/path_charter.h"
#include "path_charter/routing/path_charter_parser.h"
#include "path_charter/routing/route_arguments_codec.h"
#include "path_charter/routing/routing_page_builders.h"

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

namespace vallora {

class PathCharterRouter;
class TitleObserver;

// Where the platform's locations come from and where the router reports its
// stack. The desktop keeps no route history: what is reported is kept here
// and never read back.
class RouteInformationProvider {
public:
    explicit RouteInformationProvider(RouteInformation initial)
        : _value(std::move(initial)) {}

    const RouteInformation& value() const noexcept { return _value; }
    void routerReportsNewRouteInformation(RouteInformation information, bool replace);
    bool lastReportReplaced() const noexcept { return _replaced; }

private:
    RouteInformation _value;
    bool _replaced = false;
};

// The router configuration `config` makes once: the parser, the route
// information provider and the router as delegate.
struct RouterConfig {
    PathCharterParser routeInformationParser;
    RouteInformationProvider routeInformationProvider;
    PathCharterRouter* routerDelegate = nullptr;
    bool started = false;

    // What the framework's router element does first: take the platform's
    // initial location and hand it, parsed, to the router.
    void start();
};

// The app's router: it owns the page stack (its entries), makes each page's
// gate and carries out every navigation. The page host shows `pages()`
// bottom first, each by its id, and follows `changed`.
class PathCharterRouter : public QObject {
    Q_OBJECT

public:
    struct Options {
        QString initialLocation = QStringLiteral("/splash");
        QString defaultTitle = QStringLiteral("Vallora");
        int maximumRedirects = 5;
        // The platform's default route name; "/" reads as the initial
        // location.
        QString platformDefaultRoute = QStringLiteral("/");
        NavigationRecorder recorder;
        std::function<void(const QString&)> publishTitle;
        std::function<void(int, const RouteDecision&)> decisionHook;
        std::function<void(const RouteFailure&, std::optional<int>)> failureHook;
        // The first page is made when the router starts (`config().start()`,
        // as the framework's router element does), not at construction: a
        // screen made then may read the registry that is still creating the
        // router.
        bool buildOnStart = false;
    };

    struct Page {
        QString id;
        // The location as text.
        QString name;
        QVariant arguments;
        PageRoute route;
        RouteGate* gate = nullptr;
    };

    // Fails as `RouteRegistry` on a duplicate or ambiguous route.
    PathCharterRouter(QList<PathCharterPtr> definitions, RoutingPageBuilders pages,
                      QObject* parent = nullptr);
    PathCharterRouter(QList<PathCharterPtr> definitions, RoutingPageBuilders pages, Options options,
                      QObject* parent = nullptr);
    ~PathCharterRouter() override;

    RouterConfig& config();

    // Replaces the whole stack with the canonical stack of the location.
    void go(const QString& location, const QVariant& arguments = {});
    // Puts a page on top; the future completes once, with the value of the
    // pop that removed it, or with nothing (an invalid QVariant) when it
    // left any other way.
    QFuture<QVariant> push(const QString& location, const QVariant& arguments = {});
    // Pops the top page with the result; false at the bottom page.
    bool pop(const QVariant& result = {});
    void setNewRoutePath(const RouteStack& stack);
    RouteStack currentConfiguration() const;
    std::pair<PathCharterPtr, RouteState> match(const QString& location,
                                                const QVariant& arguments = {}) const;
    void dispose();
    bool disposed() const noexcept { return _disposed; }

    // The navigator's pages, bottom first.
    QList<Page> pages() const;
    RouteGate* gate(const QString& pageId) const;
    // The page host removed a page by itself (a back gesture).
    void onPageRemoved(const QString& pageId);
    // Who may see what changed (the signed-in user): every page runs its
    // guards again, the top one at once, the others when they are on top
    // again.
    void recheckGuards();

    const RouteRegistry& registry() const noexcept { return _registry; }
    TitleObserver* titleObserver() const { return _titleObserver; }
    const Options& options() const noexcept { return _options; }

signals:
    void changed();

private:
    struct Entry;
    using EntryPtr = std::shared_ptr<Entry>;

    EntryPtr newEntry(const QString& text, const QVariant& arguments,
                      const std::optional<QString>& id = std::nullopt,
                      const std::optional<QStringList>& previousTrace = std::nullopt);
    QStringList follow(const QStringList& trace, const QString& text) const;
    QList<EntryPtr> canonicalStack(const RouteUri& uri, const QVariant& arguments);
    void change(NavigationAction kind, const std::function<void()>& update, bool replace,
                EntryPtr subject = {});
    void replaceEntries(QList<EntryPtr> entries);
    void removeEntry(const EntryPtr& entry, NavigationAction kind, const QVariant& result = {});
    void redirectEntry(const EntryPtr& entry, const RedirectNavigation& redirect);
    void retryEntry(const EntryPtr& entry);
    void checkArguments(const QVariant& arguments) const;
    void ensureAlive() const;
    void record(NavigationAction kind, const EntryPtr& subject);
    void report(bool replace);
    void sync();
    RouteGateConfig gateConfig(const EntryPtr& entry);
    PathCharterPtr fallbackDefinition();

    Options _options;
    RouteRegistry _registry;
    std::shared_ptr<const RoutingPageBuilders> _pages;
    JsonRouteArgumentsCodec _codec;
    QList<EntryPtr> _entries;
    QHash<QString, QPointer<RouteGate>> _gates;
    qint64 _idCounter = 0;
    quint64 _passadas = 0;
    bool _disposed = false;
    std::optional<RouterConfig> _config;
    TitleObserver* _titleObserver = nullptr;
    PathCharterPtr _fallback;
};

// What the app calls to navigate: a thin handle over the router.
class PathCharterNavigator {
public:
    // `removerFoco` takes the keyboard focus away before a navigation.
    explicit PathCharterNavigator(PathCharterRouter* router,
                                  std::function<void()> removerFoco = {});

    void ir(const QString& location);
    QFuture<QVariant> abrir(const QString& location);
    // Completes at once with whether a page was popped.
    QFuture<bool> voltar(const QVariant& result = {});

    PathCharterRouter* router() const { return _router; }

private:
    PathCharterRouter* routerVivo() const;

    QPointer<PathCharterRouter> _router;
    std::function<void()> _removerFoco;
};

} // namespace vallora
