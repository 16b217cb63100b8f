#pragma once

// Waits for a QFuture while running the event loop, so that coroutines and
// queued continuations on the test's thread make progress.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>
#include <QTimer>
#include <gtest/gtest.h>

namespace vallora::teste {

template <typename T> void esperarTerminar(const QFuture<T>& futuro, int limiteMs = 30000) {
    if (!futuro.isFinished()) {
        QEventLoop loop;
        QFutureWatcher<T> vigia;
        QObject::connect(&vigia, &QFutureWatcher<T>::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(limiteMs, &loop, &QEventLoop::quit);
        vigia.setFuture(futuro);
        if (!futuro.isFinished()) {
            loop.exec();
        }
    }
    ASSERT_TRUE(futuro.isFinished()) << "o futuro não terminou a tempo";
}

// The value of the future, or its exception rethrown.
template <typename T> T esperar(QFuture<T> futuro, int limiteMs = 30000) {
    esperarTerminar(futuro, limiteMs);
    if constexpr (std::is_void_v<T>) {
        futuro.waitForFinished();
    } else {
        return futuro.result();
    }
}

// Runs the event loop until `condicao` holds or the time is up.
template <typename F> bool rodarAte(F condicao, int limiteMs = 10000) {
    QDeadlineTimer prazo(limiteMs);
    while (!condicao() && !prazo.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return condicao();
}

} // namespace vallora::teste
