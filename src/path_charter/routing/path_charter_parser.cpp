/*
 * Converts the router's stack to a location plus a saved map, and back. Reading prefers the saved
 * pages, but falls back to the bare location when the map has another shape or version, holds a
 * bad entry or does not end at that location. Writing puts the stack's own location beside the
 * map, which is what the reading side compares.
 */
#include "path_charter/routing/path_charter_parser.h"

#include "path_charter/routing/erros.h"

#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

namespace vallora {

namespace {

// Two ways to refuse: a state that is not in this format gives nothing, while a bad entry inside
// it throws and discards the whole list. parseRouteInformation treats both alike.
std::optional<QList<RouteLocation>> pilhaSalva(const QVariant& estado) {
    if (estado.metaType().id() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap mapa = estado.toMap();
    const QVariant versao = mapa.value(QStringLiteral("path_charter"));
    const QVariant pilha = mapa.value(QStringLiteral("stack"));
    bool numero = false;
    const int valorVersao = versao.toInt(&numero);
    const auto tipoVersao = versao.metaType().id();
    if (tipoVersao == QMetaType::QString || tipoVersao == QMetaType::Bool || !numero ||
        valorVersao != PathCharterParser::versao || versao.toDouble() != PathCharterParser::versao)
        return std::nullopt;
    if (pilha.metaType().id() != QMetaType::QVariantList)
        return std::nullopt;

    QList<RouteLocation> locations;
    QSet<QString> ids;
    for (const QVariant& item : pilha.toList()) {
        if (item.metaType().id() != QMetaType::QVariantMap)
            throw RouteFormatException(QStringLiteral("Invalid route history entry"), {});
        const QVariantMap registro = item.toMap();
        const QVariant uri = registro.value(QStringLiteral("uri"));
        const QVariant id = registro.value(QStringLiteral("id"));
        if (uri.metaType().id() != QMetaType::QString || id.metaType().id() != QMetaType::QString)
            throw RouteFormatException(QStringLiteral("Invalid route history entry"), {});
        const QString texto = id.toString();
        // The router keeps its gates by page id, so two pages with one id would share a gate.
        if (texto.isEmpty() || ids.contains(texto))
            throw RouteFormatException(QStringLiteral("Empty or duplicate page id"), texto);
        ids.insert(texto);
        locations.append(RouteLocation{parseRouteUri(uri.toString()),
                                       registro.value(QStringLiteral("arguments")), texto});
    }
    return locations;
}

} // namespace

RouteStack PathCharterParser::parseRouteInformation(const RouteInformation& information) const {
    const RouteUri uri = RouteUri::semValidar(information.location);
    try {
        if (auto locations = pilhaSalva(information.state)) {
            // A saved stack ending at "/a/b" is ignored when the location is "/c".
            if (!locations->isEmpty() && locations->constLast().uri == uri)
                return RouteStack(std::move(*locations));
        }
    } catch (const PathCharterException&) {
        // A broken saved state falls back to the plain location.
    }
    // The missing id marks a plain location for setNewRoutePath, which then builds the pages
    // beneath it.
    return RouteStack({RouteLocation{uri, {}, std::nullopt}});
}

RouteInformation PathCharterParser::restoreRouteInformation(const RouteStack& stack) const {
    QVariantList registros;
    for (const RouteLocation& location : stack.locations()) {
        QVariantMap registro;
        registro.insert(QStringLiteral("uri"), location.uri.toString());
        registro.insert(QStringLiteral("id"), location.id.value_or(QString()));
        registro.insert(QStringLiteral("arguments"), _codec.encode(location.arguments));
        registros.append(registro);
    }
    QVariantMap estado;
    estado.insert(QStringLiteral("path_charter"), versao);
    estado.insert(QStringLiteral("stack"), registros);
    return RouteInformation{stack.uri().toString(), estado};
}

} // namespace vallora
