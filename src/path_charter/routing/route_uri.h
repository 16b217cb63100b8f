#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace vallora {

// A location of the app: an absolute path with an optional query and
// fragment. The text is kept in one normal form (percent escapes in upper
// case, escapes of unreserved characters decoded, characters that a path or
// query cannot hold escaped), so two texts that name the same location give
// equal values. The decoded path segments and query parameters are computed
// once, when the location is read.
class RouteUri {
public:
    // The root location "/".
    RouteUri();

    // Reads a location without refusing anything: a text that is not a valid
    // location is kept as it is (with no segments and no query parameters).
    // Used for what the platform hands over; `parseRouteUri` judges it later.
    static RouteUri semValidar(const QString& texto);

    const QString& scheme() const noexcept { return _scheme; }
    bool hasAuthority() const noexcept { return _authority.has_value(); }
    QString authority() const { return _authority.value_or(QString()); }
    // The path as written (percent-encoded).
    const QString& path() const noexcept { return _path; }
    bool hasQuery() const noexcept { return _query.has_value(); }
    QString query() const { return _query.value_or(QString()); }
    bool hasFragment() const noexcept { return _fragment.has_value(); }

    // The decoded path segments: "/" has none, "/inicio/" has "inicio" and "".
    const QStringList& pathSegments() const noexcept { return _segments; }
    // The decoded query parameters; "+" reads as a blank, a repeated name
    // keeps its last value and a name without "=" maps to the empty text.
    const QMap<QString, QString>& queryParameters() const noexcept { return _parametros; }

    // The same location with another path (already encoded).
    RouteUri comPath(const QString& pathCodificado) const;

    QString toString() const;

    friend bool operator==(const RouteUri& a, const RouteUri& b) {
        return a.toString() == b.toString();
    }

private:
    friend RouteUri analisarUriRota(const QString& texto);

    QString _scheme;
    std::optional<QString> _authority;
    QString _path = QStringLiteral("/");
    std::optional<QString> _query;
    std::optional<QString> _fragment;
    QStringList _segments;
    QMap<QString, QString> _parametros;
    // Set by `semValidar` for a text that could not be read as a location.
    std::optional<QString> _textoBruto;
};

// Reads a URI reference with its scheme and authority, if any, and checks its
// percent escapes and their UTF-8; it does not ask for a local location.
// Failures are `RouteFormatException` whose source is the text.
RouteUri analisarUriRota(const QString& texto);

// Validates the location of a route: percent escapes well formed, an absolute
// path (an empty one reads as "/"), no scheme or authority, and path segments
// and query parameters that decode to valid UTF-8. Fails with a
// `RouteFormatException` whose source is the text.
RouteUri parseRouteUri(const QString& texto);

// Percent-encodes every UTF-8 byte except ASCII letters, digits and
// - _ . ! ~ * ' ( ), in upper-case hexadecimal.
QString codificarComponenteUri(const QString& texto);

// Form encoding of a query component: keeps ASCII letters, digits and
// - . _ ~, writes a blank as "+" and percent-encodes every other UTF-8 byte.
QString codificarComponenteConsulta(const QString& texto);

} // namespace vallora
