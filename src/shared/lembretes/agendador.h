#pragma once

// Timers behind a seam, so that the reminders' debounce and periodic
// re-planning can run on a clock that tests move by hand.

#include <chrono>
#include <functional>
#include <memory>

class QObject;

namespace vallora {

// A scheduled call; destroying the handle cancels it.
class Agendamento {
public:
    virtual ~Agendamento() = default;
};

class Agendador {
public:
    virtual ~Agendador() = default;
    // Calls `acao` once, `espera` from now.
    virtual std::unique_ptr<Agendamento> depois(std::chrono::milliseconds espera,
                                                std::function<void()> acao) = 0;
    // Calls `acao` every `periodo`, the first time one period from now.
    virtual std::unique_ptr<Agendamento> aCada(std::chrono::milliseconds periodo,
                                               std::function<void()> acao) = 0;
};

// Qt's timers on the calling thread's event loop.
class AgendadorQt : public Agendador {
public:
    std::unique_ptr<Agendamento> depois(std::chrono::milliseconds espera,
                                        std::function<void()> acao) override;
    std::unique_ptr<Agendamento> aCada(std::chrono::milliseconds periodo,
                                       std::function<void()> acao) override;
};

} // namespace vallora
