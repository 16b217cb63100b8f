/*
 * Forwards navigation to the router's navigator and remembers the last path given to `ir`, which
 * decides whether a move is a change of tab.
 */
#include "shared/navigation/navegador_com_anuncios.h"

#include "shared/navigation/aba_app.h"

namespace vallora {

NavegadorComAnuncios::NavegadorComAnuncios(std::unique_ptr<NavegadorRotas> rotas,
                                           ServicoAnuncios& anuncios)
    : _rotas(std::move(rotas))
    , _anuncios(anuncios) {}

void NavegadorComAnuncios::ir(const QString& caminho) {
    const std::optional<QString> anterior = std::exchange(_caminhoAtual, caminho);
    _rotas->ir(caminho);
    // The first `ir` has no previous path and reports nothing; nor does /inicio to /inicio, while
    // /inicio to /planta does.
    if (anterior && *anterior != caminho && ehCaminhoDeAba(*anterior) && ehCaminhoDeAba(caminho)) {
        _anuncios.aoTrocarAba();
    }
}

QFuture<QVariant> NavegadorComAnuncios::abrir(const QString& caminho) {
    return _rotas->abrir(caminho);
}

QFuture<bool> NavegadorComAnuncios::voltar(const QVariant& resultado) {
    return _rotas->voltar(resultado);
}

} // namespace vallora
