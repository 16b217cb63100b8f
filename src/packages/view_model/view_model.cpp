/*
 * Ties timers, subscriptions, notifiers and running operations to the life of a view model. Work
 * enters through `periodico` and `rodar`, and its callbacks check that the object exists and is
 * not disposed before they report anything. Failures end either in the caller's handler or in the
 * `falhou` signal with a text fit for the screen. `dispose` shuts everything down once, in a fixed
 * order.
 */
#include "packages/view_model/view_model.h"

#include "shared/async/futuro_de_corrotina.h"

#include <QPointer>

namespace vallora {

ViewModel::ViewModel(QObject* parent)
    : QObject(parent) {}

ViewModel::~ViewModel() {
    // A view model destroyed without its page's scope still stops what it
    // started (the base part only: the subclass is already gone).
    if (!_descartado)
        ViewModel::dispose();
}

void ViewModel::dispose() {
    if (_descartado)
        return;
    // Set before anything is stopped, so that code run by the steps below already sees the view
    // model as disposed.
    _descartado = true;
    for (const auto& timer : _timers)
        timer->parar();
    for (const auto& assinatura : _assinaturas)
        assinatura->cancelar();
    // Notifiers are silenced before the waits end, so an operation resumed below can no longer
    // announce a change through them.
    for (NotificadorBase* notificador : std::as_const(_notificadores))
        notificador->dispose();
    // Ending a wait resumes its operation, which stops at its liveness check.
    const auto aoDescartar = std::move(_aoDescartar);
    for (const auto& acao : aoDescartar)
        acao();
    emit descartadoMudou();
}

QString ViewModel::mensagemDe(std::exception_ptr erro) {
    return mensagemDeFalha(erro);
}

void ViewModel::periodico(std::chrono::milliseconds intervalo, std::function<void()> acao) {
    QPointer<ViewModel> vivo(this);
    _timers.push_back(temporizadores().aCada(intervalo, [vivo, acao = std::move(acao)] {
        if (!vivo || vivo->_descartado || !acao)
            return;
        try {
            acao();
        } catch (...) {
            // The action may itself have destroyed or disposed the view model, hence the second
            // check. A failure is reported and the timer keeps ticking.
            if (vivo && !vivo->_descartado)
                emit vivo->falhou(mensagemDe(std::current_exception()));
        }
    }));
}

void ViewModel::aoDescartar(std::function<void()> acao) {
    _aoDescartar.push_back(std::move(acao));
}

// A failure of `corpo` is handed to `entregarFalha` and does not leave through the future; if the
// view model is gone or disposed by then, it is dropped. `Interrompida` counts as a quiet end, not
// a failure.
QFuture<void> ViewModel::rodar(std::function<QCoro::Task<void>()> corpo,
                               std::function<void(std::exception_ptr)> aoFalhar) {
    QPointer<ViewModel> vivo(this);
    return futuroDeCorrotina<void>(
        [vivo, corpo = std::move(corpo), aoFalhar = std::move(aoFalhar)]() -> QCoro::Task<void> {
            std::exception_ptr falha;
            try {
                QCoro::Task<void> tarefa = corpo();
                co_await tarefa;
                co_return;
            } catch (const Interrompida&) {
                co_return;
            } catch (...) {
                falha = std::current_exception();
            }
            if (vivo && !vivo->_descartado)
                vivo->entregarFalha(aoFalhar, falha);
        });
}

// Both the deadline and `dispose` can end the wait, through the same `terminar`; `terminada` lets
// the first one finish the promise and turns the other into a no-op.
QCoro::Task<void> ViewModel::aguardarPrazo(std::chrono::milliseconds prazo) {
    struct Espera {
        QPromise<void> promessa;
        std::unique_ptr<Temporizador> timer;
        bool terminada = false;
        void terminar() {
            if (terminada)
                return;
            terminada = true;
            if (timer)
                timer->parar();
            promessa.finish();
        }
    };
    auto espera = std::make_shared<Espera>();
    espera->promessa.start();
    QFuture<void> futuro = espera->promessa.future();
    // Both callbacks hold the wait weakly. A strong reference in the timer's action would form a
    // cycle, since the wait owns the timer, and the dispose action would keep finished waits in
    // memory.
    std::weak_ptr<Espera> fraca = espera;
    espera->timer = temporizadores().umaVez(prazo, [fraca] {
        if (auto e = fraca.lock())
            e->terminar();
    });
    aoDescartar([fraca] {
        if (auto e = fraca.lock())
            e->terminar();
    });
    co_await aguardar(futuro);
}

void ViewModel::falhaAssinatura(std::exception_ptr erro) {
    emit falhou(mensagemDe(erro));
}

void ViewModel::entregarFalha(const std::function<void(std::exception_ptr)>& aoErro,
                              std::exception_ptr erro) {
    // A handler may throw in turn, for instance by rethrowing an error it does not treat; what it
    // throws is then shown through `falhou`, unless the handler disposed the view model.
    try {
        if (aoErro)
            aoErro(erro);
        else
            falhaAssinatura(erro);
    } catch (...) {
        if (!_descartado)
            emit falhou(mensagemDe(std::current_exception()));
    }
}

} // namespace vallora
