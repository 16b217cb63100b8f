#pragma once

// Helpers of the plate-reading tests.

#include "domain/placa/placa.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>
#include <exception>
#include <optional>
#include <ostream>
#include <qcoro/qcorotask.h>

namespace vallora {

inline void PrintTo(const ResultadoPlaca& r, std::ostream* os) {
    *os << r.paraTexto().toStdString();
}

namespace teste {

// Runs the event loop until the future is finished, then gives its result
// (or throws its exception). The loop sleeps while it waits, so the thread
// takes no processor time from the workers it waits for.
template <typename T> T esperar(QFuture<T> futuro) {
    if (!futuro.isFinished()) {
        QEventLoop laco;
        QFutureWatcher<T> vigia;
        QObject::connect(&vigia, &QFutureWatcherBase::finished, &laco, &QEventLoop::quit);
        vigia.setFuture(futuro);
        if (!futuro.isFinished()) {
            laco.exec();
        }
    }
    return futuro.result();
}

// The same for a coroutine. QCoro::waitFor never returns when the task
// throws, so the exception is caught here and thrown again after the loop.
template <typename T> T esperar(QCoro::Task<T> tarefa) {
    std::optional<T> resultado;
    std::exception_ptr erro;
    bool pronto = false;
    QEventLoop laco;
    auto envoltorio = [&]() -> QCoro::Task<void> {
        try {
            resultado = co_await std::move(tarefa);
        } catch (...) {
            erro = std::current_exception();
        }
        pronto = true;
        laco.quit();
    };
    auto execucao = envoltorio();
    if (!pronto) {
        laco.exec();
    }
    if (erro) {
        std::rethrow_exception(erro);
    }
    return std::move(*resultado);
}

} // namespace teste
} // namespace vallora
