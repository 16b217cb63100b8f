#pragma once

// Where the view models' periodic timers come from. The app uses Qt's timers;
// a test installs `TemporizadoresManuais` and moves time on by hand, so a
// 30-second tick is one call instead of 30 seconds of waiting.

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace vallora {

// A running periodic timer; `parar` (or destroying it) stops it for good.
class Temporizador {
public:
    virtual ~Temporizador() = default;
    virtual void parar() = 0;
};

class FonteTemporizadores {
public:
    virtual ~FonteTemporizadores() = default;
    // Calls `acao` every `periodo`, the first time one period from now, on
    // the calling thread.
    virtual std::unique_ptr<Temporizador> aCada(std::chrono::milliseconds periodo,
                                                std::function<void()> acao) = 0;
    // Calls `acao` once, `prazo` from now, on the calling thread.
    virtual std::unique_ptr<Temporizador> umaVez(std::chrono::milliseconds prazo,
                                                 std::function<void()> acao) = 0;
};

// The source in force: Qt's timers unless a test installed another one.
FonteTemporizadores& temporizadores();

// Installs `fonte` for as long as this object lives (tests).
class UsarTemporizadores {
public:
    explicit UsarTemporizadores(FonteTemporizadores& fonte);
    ~UsarTemporizadores();
    UsarTemporizadores(const UsarTemporizadores&) = delete;
    UsarTemporizadores& operator=(const UsarTemporizadores&) = delete;

private:
    FonteTemporizadores* _anterior;
};

// Timers that fire only when `avancar` moves their time on: every tick that
// falls due in that span runs, in time order (ties in creation order).
class TemporizadoresManuais : public FonteTemporizadores {
public:
    TemporizadoresManuais();
    ~TemporizadoresManuais() override;

    std::unique_ptr<Temporizador> aCada(std::chrono::milliseconds periodo,
                                        std::function<void()> acao) override;
    std::unique_ptr<Temporizador> umaVez(std::chrono::milliseconds prazo,
                                         std::function<void()> acao) override;
    void avancar(std::chrono::milliseconds quanto);
    std::chrono::milliseconds agora() const { return _agora; }
    // Timers created and not stopped.
    int ativos() const;

private:
    struct Registro;
    class Manual;
    std::chrono::milliseconds _agora{0};
    std::vector<std::shared_ptr<Registro>> _registros;
};

} // namespace vallora
