#pragma once

#include "packages/view_model/notificador.h"
#include "packages/view_model/view_model.h"

#include <QFuture>
#include <functional>
#include <qcoro/qcorotask.h>

namespace vallora {

// Loads of which only the newest may publish: a search retyped, a list that
// changed again while the previous one still read its names, a period picked
// while the last one was being counted. Each load takes a `Vez` when it
// starts and, after its last await, publishes only while `vez.atual()`: an
// older load that finishes after a newer one changes nothing.
//
//     const CargaMaisRecente::Vez vez = _cargas.iniciar();
//     QList<X> lista = co_await aguardar(leitura);
//     if (!vez.atual())
//         co_return;
//
// A `Vez` refers to its `CargaMaisRecente`: keep both in the view model, whose
// operations stop at their next await once it is gone.
class CargaMaisRecente {
public:
    class Vez {
    public:
        // Nothing newer started and nothing overtook this load since.
        bool atual() const noexcept { return _numero == _dono->_numero; }

    private:
        friend class CargaMaisRecente;
        Vez(const CargaMaisRecente* dono, int numero) : _dono(dono), _numero(numero) {}
        const CargaMaisRecente* _dono;
        int _numero;
    };

    // A new load: every load started before it is overtaken.
    Vez iniciar() noexcept {
        ++_iniciadas;
        return {this, ++_numero};
    }

    // Overtakes every load still running without starting one (what they
    // worked on is gone: the screen closed the invitation, say).
    void superar() noexcept { ++_numero; }

    // How many loads `iniciar` started (tests).
    int iniciadas() const noexcept { return _iniciadas; }

    // A load shown by `carregando`, run with `vm.rodar`: the flag is set now
    // and the body clears it once it published. A failure shows nothing (what
    // is on screen stays) and clears the flag when the failed load was still
    // the newest. The future completes when the load ended (tests).
    QFuture<void> rodar(ViewModel& vm, Notificador<bool>& carregando,
                        std::function<QCoro::Task<void>(Vez)> corpo) {
        const Vez vez = iniciar();
        carregando.definir(true);
        return vm.rodar([corpo = std::move(corpo), vez] { return corpo(vez); },
                        [&carregando, vez](std::exception_ptr) {
                            if (vez.atual())
                                carregando.definir(false);
                        });
    }

private:
    int _numero = 0;
    int _iniciadas = 0;
};

} // namespace vallora
