#pragma once

#include "path_charter/guards/route_decision.h"
#include "path_charter/routing/route_state.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QObject;

namespace vallora {

// A route pattern such as "/saida/:movimentacaoId".
class RoutePattern {
public:
    // Validates and splits a pattern; failures are `RouteArgumentException`s
    // named "path" whose invalid value is the pattern.
    explicit RoutePattern(const QString& path);

    const QString& path() const noexcept { return _path; }
    const QStringList& segments() const noexcept { return _segments; }
    const QSet<QString>& parameters() const noexcept { return _parameters; }

    // The parameter values when the decoded segments fit, else nothing.
    std::optional<QMap<QString, QString>> matchSegments(const QStringList& segments) const;

    // Parameter segments as ":", literal ones percent-encoded, joined with
    // "/". Two patterns with one signature can match the same locations.
    QString signature() const;

private:
    QString _path;
    QStringList _segments;
    QSet<QString> _parameters;
};

// How the page of a definition comes in and goes away. `settings` is the id
// of the page it was made for and must be kept.
struct PageRoute {
    QString settings;
    // "standard" (the platform's page route) or a transition's name.
    QString transition = QStringLiteral("standard");
    int forwardMs = 300;
    int reverseMs = 300;
};

using PageRouteFactory = std::function<PageRoute(const QString& settings)>;

struct RouteFactories {
    // A factory of page routes with the named transition, 200 ms forward and
    // 200 ms back.
    static PageRouteFactory transitions(const QString& transicao);
};

// The route's content once its guards allow it; the caller owns the result.
using RouteBuilder = std::function<QObject*(const RouteState&)>;

// One route definition, immutable.
class PathCharter {
public:
    // Fails at once, as `RoutePattern`, when the path is not a valid pattern.
    PathCharter(QString path, RouteBuilder builder, RouteGuards guards = {},
                PageRouteFactory pageRouteFactory = {});

    const QString& path() const noexcept { return _path; }
    const RouteBuilder& builder() const noexcept { return _builder; }
    // Never null; empty when the definition has no guards.
    const RouteGuards& guards() const noexcept { return _guards; }
    const PageRouteFactory& pageRouteFactory() const noexcept { return _pageRouteFactory; }
    const RoutePattern& pattern() const noexcept { return _pattern; }

    // The page route for the page `settings`: the platform's standard one
    // without a factory. Fails when the factory does not keep the page.
    PageRoute createRoute(const QString& settings) const;

private:
    QString _path;
    RouteBuilder _builder;
    RouteGuards _guards;
    PageRouteFactory _pageRouteFactory;
    RoutePattern _pattern;
};

using PathCharterPtr = std::shared_ptr<const PathCharter>;

// The definitions in match order.
class RouteRegistry {
public:
    // Fails with "Duplicate or ambiguous route: <path>" at the first
    // definition whose signature was already seen.
    explicit RouteRegistry(QList<PathCharterPtr> definitions);

    const QList<PathCharterPtr>& definitions() const noexcept { return _definitions; }

    // The first definition whose pattern matches the uri's decoded segments,
    // with its route state; nothing and a state without path parameters when
    // none does.
    std::pair<PathCharterPtr, RouteState> match(const RouteUri& uri,
                                                const QVariant& arguments = {}) const;

    // The locations a deep link to uri opens, bottom first: its prefixes that
    // are routes, then the location itself.
    QList<RouteUri> initialStack(const RouteUri& uri) const;

private:
    QList<PathCharterPtr> _definitions;
};

} // namespace vallora
