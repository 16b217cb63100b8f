/*
 * Decides which route definition answers a location and which pages lie beneath it. A pattern is
 * validated and split once, when its definition is built, so a bad one fails before a registry can
 * hold it. The registry refuses two definitions with one signature, then tries the patterns in
 * list order, and initialStack runs the same match over the prefixes of a location.
 */
#include "path_charter/routing/path_charter.h"

#include "path_charter/routing/erros.h"

#include <QRegularExpression>

namespace vallora {

namespace {

RouteArgumentException erroDePadrao(const QString& mensagem, const QString& path) {
    return RouteArgumentException(mensagem, QStringLiteral("path"), path);
}

} // namespace

RoutePattern::RoutePattern(const QString& path)
    : _path(path) {
    if (!path.startsWith(u'/') || path.contains(u'?') || path.contains(u'#'))
        throw erroDePadrao(QStringLiteral("Expected an absolute path only"), path);
    // A text such as "//host/x" begins with a slash and passes the test above, yet in URI syntax
    // it names a host, so the parsed form is checked too.
    const RouteUri uri = analisarUriRota(path);
    if (!uri.scheme().isEmpty() || uri.hasAuthority())
        throw erroDePadrao(QStringLiteral("Route patterns must be local"), path);
    _segments = uri.pathSegments();

    static const QRegularExpression nomeValido(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    for (const QString& segmento : std::as_const(_segments)) {
        if (!segmento.startsWith(u':'))
            continue;
        // A lone ":" leaves an empty name, which the expression refuses; in "/a/:id/:id" the
        // second id is already in _parameters and fails.
        const QString nome = segmento.mid(1);
        if (!nomeValido.match(nome).hasMatch() || _parameters.contains(nome))
            throw erroDePadrao(QStringLiteral("Invalid or duplicate parameter name: ") + nome,
                               path);
        _parameters.insert(nome);
    }
}

std::optional<QMap<QString, QString>>
RoutePattern::matchSegments(const QStringList& segments) const {
    if (segments.size() != _segments.size())
        return std::nullopt;
    QMap<QString, QString> valores;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QString& meu = _segments.at(i);
        const QString& dele = segments.at(i);
        if (meu.startsWith(u':')) {
            if (dele.isEmpty())
                return std::nullopt;
            // ":movimentacaoId" against "42" stores movimentacaoId = 42, the key without its
            // colon.
            valores.insert(meu.mid(1), dele);
        } else if (meu != dele) {
            return std::nullopt;
        }
    }
    return valores;
}

// Parameter names drop out: "/saida/:a" and "/saida/:b" both give "saida/:" and collide in
// RouteRegistry.
QString RoutePattern::signature() const {
    QStringList partes;
    for (const QString& segmento : _segments)
        partes.append(segmento.startsWith(u':') ? QStringLiteral(":")
                                                : codificarComponenteUri(segmento));
    return partes.join(u'/');
}

PageRouteFactory RouteFactories::transitions(const QString& transicao) {
    return [transicao](const QString& settings) {
        return PageRoute{settings, transicao, 200, 200};
    };
}

// _pattern is built from _path, so _path must stay declared ahead of it.
PathCharter::PathCharter(QString path, RouteBuilder builder, RouteGuards guards,
                         PageRouteFactory pageRouteFactory)
    : _path(std::move(path))
    , _builder(std::move(builder))
    , _guards(guards ? std::move(guards) : std::make_shared<const std::vector<RouteGuard>>())
    , _pageRouteFactory(std::move(pageRouteFactory))
    , _pattern(_path) {}

PageRoute PathCharter::createRoute(const QString& settings) const {
    if (!_pageRouteFactory)
        return PageRoute{settings};
    PageRoute rota = _pageRouteFactory(settings);
    if (rota.settings != settings)
        throw RouteStateException(QStringLiteral(
            "A pageRouteFactory must keep the page it was given as its route settings."));
    return rota;
}

RouteRegistry::RouteRegistry(QList<PathCharterPtr> definitions)
    : _definitions(std::move(definitions)) {
    QSet<QString> vistas;
    for (const PathCharterPtr& definicao : std::as_const(_definitions)) {
        const QString assinatura = definicao->pattern().signature();
        if (vistas.contains(assinatura))
            throw RouteArgumentException(QStringLiteral("Duplicate or ambiguous route: ") +
                                             definicao->path(),
                                         QStringLiteral("definitions"), definicao->path());
        vistas.insert(assinatura);
    }
}

std::pair<PathCharterPtr, RouteState> RouteRegistry::match(const RouteUri& uri,
                                                           const QVariant& arguments) const {
    // Order matters where signatures differ but locations overlap: "/a/b" fits both "/a/:x" and
    // "/:y/b", and the one listed first wins.
    for (const PathCharterPtr& definicao : _definitions) {
        if (auto parametros = definicao->pattern().matchSegments(uri.pathSegments()))
            return {definicao, RouteState(uri, arguments, std::move(parametros))};
    }
    return {nullptr, RouteState(uri, arguments)};
}

QList<RouteUri> RouteRegistry::initialStack(const RouteUri& uri) const {
    // The prefixes are cut from the encoded path, so a segment holding an
    // encoded "/" stays one segment.
    QStringList codificados = uri.path().mid(1).split(u'/');
    // Splitting an empty string yields one empty item; without this, a root location with a query
    // could get the plain "/" as a page beneath it.
    if (uri.pathSegments().isEmpty())
        codificados.clear();
    QList<RouteUri> pilha;
    // For "/a/b" the loop tries "/" at i = 0 and "/a" at i = 1; the full path is left for the end.
    for (qsizetype i = 0; i < codificados.size(); ++i) {
        const RouteUri prefixo =
            analisarUriRota(u'/' + QStringList(codificados.mid(0, i)).join(u'/'));
        if (match(prefixo).first)
            pilha.append(prefixo);
    }
    if (!pilha.isEmpty() && pilha.constLast() == uri)
        return pilha;
    // Added without a match, so an unknown location still gets a page and the result has at least
    // one item.
    pilha.append(uri);
    return pilha;
}

} // namespace vallora
