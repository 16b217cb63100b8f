#pragma once

// Runs the Qt event loop in tests until a condition holds or time runs out.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <functional>

namespace vallora::teste {

inline bool esperarAte(const std::function<bool()>& condicao, int ms = 2000) {
    QDeadlineTimer prazo(ms);
    while (!condicao()) {
        if (prazo.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Lets every event already posted (and the timers due now) run.
inline void girar(int vezes = 5) {
    for (int i = 0; i < vezes; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace vallora::teste
