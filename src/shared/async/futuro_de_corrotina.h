#pragma once

// Runs a coroutine body and hands its outcome out as a QFuture: its value, or
// the exception it threw (a QException keeps its type; anything else reaches
// the awaiter as QUnhandledException). Nothing escapes the coroutine.

#include <QException>
#include <QFuture>
#include <QPromise>
#include <exception>
#include <memory>
#include <qcoro/qcorotask.h>
#include <utility>

namespace vallora {

namespace detalhe {

template <typename T> void falharPromessa(QPromise<T>& promessa) {
    try {
        throw;
    } catch (const QException& e) {
        promessa.setException(e);
    } catch (...) {
        promessa.setException(std::current_exception());
    }
}

} // namespace detalhe

template <typename T, typename Corpo> QFuture<T> futuroDeCorrotina(Corpo corpo) {
    auto promessa = std::make_shared<QPromise<T>>();
    promessa->start();
    QFuture<T> futuro = promessa->future();
    // Eager coroutine: it runs to its first suspension here and frees its own
    // frame when it ends.
    [](std::shared_ptr<QPromise<T>> p, Corpo c) -> QCoro::Task<void> {
        try {
            auto tarefa = c();
            if constexpr (std::is_void_v<T>) {
                co_await tarefa;
            } else {
                T valor = co_await tarefa;
                p->addResult(std::move(valor));
            }
        } catch (...) {
            detalhe::falharPromessa(*p);
        }
        p->finish();
    }(std::move(promessa), std::move(corpo));
    return futuro;
}

} // namespace vallora
