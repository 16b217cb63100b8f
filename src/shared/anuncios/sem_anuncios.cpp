/*
 * Answers the advertising interface without showing ads. Its futures are already finished when
 * returned, so a caller awaiting them goes straight on.
 */
#include "shared/anuncios/sem_anuncios.h"

#include <QPromise>

namespace vallora {

namespace {

template <typename T> QFuture<T> pronto(T valor) {
    QPromise<T> promessa;
    promessa.start();
    promessa.addResult(std::move(valor));
    promessa.finish();
    // The future shares the promise's state, so the result outlives the local promise.
    return promessa.future();
}

} // namespace

SemAnuncios::SemAnuncios() = default;
SemAnuncios::~SemAnuncios() = default;

QFuture<void> SemAnuncios::iniciar() {
    QPromise<void> promessa;
    promessa.start();
    promessa.finish();
    return promessa.future();
}

EstadoAnunciosObservavel& SemAnuncios::estado() {
    // Created at the first request; later calls return the same object.
    if (!_estado) {
        _estado = std::make_unique<EstadoAnunciosObservavel>();
    }
    return *_estado;
}

QFuture<ResultadoPremiado> SemAnuncios::apoiarESemAnuncios() {
    return pronto(ResultadoPremiado::indisponivel);
}

} // namespace vallora
