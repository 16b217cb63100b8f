/*
 * Wraps a QTimer in a handle that owns it, so a one-shot or repeating call lives exactly as long
 * as the handle its caller keeps.
 */
#include "shared/lembretes/agendador.h"

#include <QTimer>

namespace vallora {

namespace {

class AgendamentoQt : public Agendamento {
public:
    AgendamentoQt(std::chrono::milliseconds intervalo, bool repetir, std::function<void()> acao) {
        // Qt's default coarse timer may be off by 5%, which is 25 ms on a 500 ms wait.
        _timer.setTimerType(Qt::PreciseTimer);
        _timer.setSingleShot(!repetir);
        QObject::connect(&_timer, &QTimer::timeout, &_timer, std::move(acao));
        _timer.start(intervalo);
    }

private:
    QTimer _timer;
};

} // namespace

std::unique_ptr<Agendamento> AgendadorQt::depois(std::chrono::milliseconds espera,
                                                 std::function<void()> acao) {
    return std::make_unique<AgendamentoQt>(espera, false, std::move(acao));
}

std::unique_ptr<Agendamento> AgendadorQt::aCada(std::chrono::milliseconds periodo,
                                                std::function<void()> acao) {
    return std::make_unique<AgendamentoQt>(periodo, true, std::move(acao));
}

} // namespace vallora
