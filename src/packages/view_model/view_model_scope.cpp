/*
 * Makes the view model lazily on the first build, reuses it for later pages and disposes it once
 * on removal; from then on build returns the last page unchanged.
 */
#include "packages/view_model/view_model_scope.h"

namespace vallora {

ViewModelScopeBase::~ViewModelScopeBase() {
    if (!_removida)
        ViewModelScopeBase::removido();
}

Pagina ViewModelScopeBase::build() {
    if (_removida)
        return _pagina;
    if (!_viewModel)
        _viewModel = criar();
    _pagina = construir(*_viewModel);
    emit construido();
    return _pagina;
}

void ViewModelScopeBase::removido() {
    if (_removida)
        return;
    _removida = true;
    if (_viewModel) {
        _viewModel->dispose();
        _viewModel->deleteLater();
    }
}

} // namespace vallora
