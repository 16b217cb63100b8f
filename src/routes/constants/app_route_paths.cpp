/*
 * Builds the concrete locations of the routes that take an id. The id is encoded before it is
 * appended, so an id like "a/b" stays one path segment instead of adding another.
 */
#include "routes/constants/app_route_paths.h"

#include "path_charter/routing/route_uri.h"

namespace vallora {

QString AppRoutePaths::movimentacaoDetalhe(const QString& id) {
    return QStringLiteral("/movimentacao/") + codificarComponenteUri(id);
}

QString AppRoutePaths::saidaDe(const QString& movimentacaoId) {
    return QStringLiteral("/saida/") + codificarComponenteUri(movimentacaoId);
}

QString AppRoutePaths::entradaNaVaga(const QString& vagaId) {
    return QStringLiteral("/entrada/") + codificarComponenteUri(vagaId);
}

QString AppRoutePaths::plantaComDestaque(const QString& vagaId) {
    return QStringLiteral("/planta?vaga=") + codificarComponenteConsulta(vagaId);
}

} // namespace vallora
