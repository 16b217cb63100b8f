#pragma once

// A result that a host's callbacks complete once, whichever comes first (the
// exchange's answer, the host stopping, the invitation expiring).

#include "domain/exceptions/regra_negocio_exception.h"

#include <QException>
#include <QFuture>
#include <QPromise>

namespace vallora {

template <typename T> class ResultadoUnico {
public:
    ResultadoUnico() { _promessa.start(); }

    QFuture<T> futuro() { return _promessa.future(); }

    void concluir(const T& valor) {
        if (_concluido)
            return;
        _concluido = true;
        _promessa.addResult(valor);
        _promessa.finish();
    }

    void falhar(const QException& e) {
        if (_concluido)
            return;
        _concluido = true;
        _promessa.setException(e);
        _promessa.finish();
    }

private:
    QPromise<T> _promessa;
    bool _concluido = false;
};

// The rule failure with one of the invitation's sentences.
inline RegraNegocioException falhaConvite(const char16_t* mensagem) {
    return RegraNegocioException(QString::fromUtf16(mensagem));
}

} // namespace vallora
