#pragma once

// Futures that are already complete, for asynchronous operations whose work
// happens at once on the calling thread.

#include <QException>
#include <QFuture>
#include <QFutureWatcher>
#include <QPromise>
#include <memory>
#include <type_traits>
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

// Calls `aoTerminar(futuro)` on the calling thread's event loop once `futuro`
// has finished (with a result, an exception or cancelled), however it ends.
//
// For a future finished on another thread, prefer this to `then()`: this Qt
// runs a continuation twice when it is attached in the moment the future is
// finishing elsewhere (once where it is attached, once where the future
// finishes, the second time with its promise already moved away, which
// crashes). A watcher learns of the end under the future's own lock.
template <typename T, typename F> void quandoTerminar(const QFuture<T>& futuro, F&& aoTerminar) {
    auto* vigia = new QFutureWatcher<T>();
    QObject::connect(vigia, &QFutureWatcherBase::finished, vigia,
                     [vigia, aoTerminar = std::forward<F>(aoTerminar)]() mutable {
                         vigia->deleteLater();
                         aoTerminar(vigia->future());
                     });
    vigia->setFuture(futuro);
}

// The same end as `futuro` (its results, its exception or its cancelling),
// reached on the calling thread's event loop: a continuation attached to it
// there with `then()` cannot meet it while it is finishing (see above). The
// calling thread must run its event loop, as `then(contexto, …)` needs anyway.
template <typename T> QFuture<T> terminadoAqui(const QFuture<T>& futuro) {
    auto promessa = std::make_shared<QPromise<T>>();
    promessa->start();
    QFuture<T> espelho = promessa->future();
    quandoTerminar(futuro, [promessa](QFuture<T> terminado) {
        try {
            terminado.waitForFinished(); // throws what the work threw
        } catch (...) {
            promessa->setException(std::current_exception());
            promessa->finish();
            return;
        }
        if (terminado.isCanceled()) {
            promessa->future().cancel();
        } else if constexpr (!std::is_void_v<T>) {
            for (int i = 0; i < terminado.resultCount(); ++i)
                promessa->addResult(terminado.resultAt(i));
        }
        promessa->finish();
    });
    return espelho;
}

} // namespace vallora
