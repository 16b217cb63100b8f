#pragma once

// Futures that are already complete, for asynchronous operations whose work
// happens at once on the calling thread.

#include <QException>
#include <QFuture>
#include <QPromise>
#include <utility>

namespace vallora {

template <typename T> QFuture<T> futuroPronto(T valor) {
    QPromise<T> promessa;
    promessa.start();
    promessa.addResult(std::move(valor));
    promessa.finish();
    return promessa.future();
}

inline QFuture<void> futuroPronto() {
    QPromise<void> promessa;
    promessa.start();
    promessa.finish();
    return promessa.future();
}

// The exception must be a QException to keep its type at the receiving end.
template <typename T> QFuture<T> futuroFalho(const QException& erro) {
    QPromise<T> promessa;
    promessa.start();
    promessa.setException(erro);
    promessa.finish();
    return promessa.future();
}

} // namespace vallora
