/*
 * Carries a sentence for the user through a throw; each class overrides raise and clone so that
 * rethrowing or copying keeps its own type.
 */
#include "domain/exceptions/regra_negocio_exception.h"

#include <utility>

namespace vallora {

RegraNegocioException::RegraNegocioException(QString mensagem)
    : _mensagem(std::move(mensagem))
    , _utf8(_mensagem.toUtf8()) {}

const char* RegraNegocioException::what() const noexcept {
    // The bytes belong to this object, so the pointer dies with it.
    return _utf8.constData();
}

void RegraNegocioException::raise() const {
    throw *this;
}

RegraNegocioException* RegraNegocioException::clone() const {
    return new RegraNegocioException(*this);
}

void BackupJaImportadoException::raise() const {
    throw *this;
}

BackupJaImportadoException* BackupJaImportadoException::clone() const {
    return new BackupJaImportadoException(*this);
}

} // namespace vallora
