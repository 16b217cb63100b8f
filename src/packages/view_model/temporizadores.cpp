/*
 * Supplies timers from one of two sources: Qt's event loop, or a clock that moves only when
 * `avancar` is called. `temporizadores` picks the source at the moment of each call, so installing
 * another one leaves timers already created as they were. In the manual source, a timer handle and
 * the source's list share one record; stopping only marks it, and `avancar` drops marked records
 * before it chooses the next tick.
 */
#include "packages/view_model/temporizadores.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace vallora {

namespace {

class TemporizadorQt : public Temporizador {
public:
    TemporizadorQt(std::chrono::milliseconds periodo, std::function<void()> acao,
                   bool umaVez = false)
        : _timer(new QTimer) {
        _timer->setInterval(periodo);
        _timer->setSingleShot(umaVez);
        // The timer is also the connection's context object, so the action runs in the timer's
        // thread and the connection ends with it.
        QObject::connect(_timer, &QTimer::timeout, _timer, std::move(acao));
        _timer->start();
    }
    ~TemporizadorQt() override { delete _timer; }
    void parar() override {
        if (_timer)
            _timer->stop();
    }

private:
    QPointer<QTimer> _timer;
};

class TemporizadoresQt : public FonteTemporizadores {
public:
    std::unique_ptr<Temporizador> aCada(std::chrono::milliseconds periodo,
                                        std::function<void()> acao) override {
        return std::make_unique<TemporizadorQt>(periodo, std::move(acao));
    }
    std::unique_ptr<Temporizador> umaVez(std::chrono::milliseconds prazo,
                                         std::function<void()> acao) override {
        return std::make_unique<TemporizadorQt>(prazo, std::move(acao), true);
    }
};

TemporizadoresQt& qt() {
    static TemporizadoresQt fonte;
    return fonte;
}

// Not owned; null means Qt's timers. The installed source must outlive its use here.
FonteTemporizadores* emVigor = nullptr;

} // namespace

FonteTemporizadores& temporizadores() {
    return emVigor ? *emVigor : qt();
}

UsarTemporizadores::UsarTemporizadores(FonteTemporizadores& fonte)
    : _anterior(emVigor) {
    emVigor = &fonte;
}

// Puts back what was in force before, so installations can nest, provided they are destroyed in
// reverse order.
UsarTemporizadores::~UsarTemporizadores() {
    emVigor = _anterior;
}

// `proximo` is the absolute time of the next tick on the manual clock, not a remaining delay.
struct TemporizadoresManuais::Registro {
    std::chrono::milliseconds periodo;
    std::chrono::milliseconds proximo;
    std::function<void()> acao;
    bool parado = false;
    bool umaVez = false;
};

class TemporizadoresManuais::Manual : public Temporizador {
public:
    explicit Manual(std::shared_ptr<Registro> registro)
        : _registro(std::move(registro)) {}
    ~Manual() override { parar(); }
    void parar() override { _registro->parado = true; }

private:
    std::shared_ptr<Registro> _registro;
};

TemporizadoresManuais::TemporizadoresManuais() = default;
TemporizadoresManuais::~TemporizadoresManuais() = default;

std::unique_ptr<Temporizador> TemporizadoresManuais::aCada(std::chrono::milliseconds periodo,
                                                          std::function<void()> acao) {
    // The period is at least 1 ms because `avancar` adds it after each tick; with zero, the record
    // would stay due and its loop would not end.
    auto registro = std::make_shared<Registro>(
        Registro{std::max(periodo, std::chrono::milliseconds(1)), _agora + periodo,
                 std::move(acao)});
    _registros.push_back(registro);
    return std::make_unique<Manual>(registro);
}

std::unique_ptr<Temporizador> TemporizadoresManuais::umaVez(std::chrono::milliseconds prazo,
                                                           std::function<void()> acao) {
    // A negative deadline counts as zero, so the action is due at the current time and runs on the
    // next `avancar`, even one of 0 ms.
    auto registro = std::make_shared<Registro>(
        Registro{std::max(prazo, std::chrono::milliseconds(0)),
                 _agora + std::max(prazo, std::chrono::milliseconds(0)), std::move(acao)});
    registro->umaVez = true;
    _registros.push_back(registro);
    return std::make_unique<Manual>(registro);
}

// With a 30 s timer created at 0, advancing 70 s runs it at 30 and 60, leaves its next tick at 90
// and ends with the clock at 70.
void TemporizadoresManuais::avancar(std::chrono::milliseconds quanto) {
    const auto fim = _agora + quanto;
    for (;;) {
        std::erase_if(_registros, [](const auto& r) { return r->parado; });
        std::shared_ptr<Registro> proximo;
        // The search restarts after each action, so a timer started by an action runs in this same
        // call if it falls due by `fim`. The strict comparison lets the earlier created win a tie.
        for (const auto& r : _registros) {
            if (r->proximo <= fim && (!proximo || r->proximo < proximo->proximo))
                proximo = r;
        }
        if (!proximo)
            break;
        // The clock stands at the tick's own time while the action runs, so timers the action
        // starts count from there and not from `fim`.
        _agora = proximo->proximo;
        proximo->proximo += proximo->periodo;
        if (proximo->umaVez)
            proximo->parado = true;
        // The action may stop this timer or start others.
        auto acao = proximo->acao;
        if (acao)
            acao();
    }
    _agora = fim;
}

int TemporizadoresManuais::ativos() const {
    // Stopped records remain in the list until the next `avancar`, so its size alone would count
    // too many.
    return int(std::count_if(_registros.begin(), _registros.end(),
                             [](const auto& r) { return !r->parado; }));
}

} // namespace vallora
