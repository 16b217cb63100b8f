#pragma once

#include "packages/view_model/falhas.h"
#include "packages/view_model/fluxo.h"
#include "packages/view_model/notificador.h"
#include "packages/view_model/temporizadores.h"

#include <QException>
#include <QFuture>
#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QString>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>
#include <type_traits>
#include <utility>
#include <vector>

namespace vallora {

// Thrown by `ViewModel::aguardar` when the view model was disposed (or
// destroyed) while it waited: the operation stops there and touches nothing.
// `Acao` ends quietly on it; nothing else should catch it.
class Interrompida : public QException {
public:
    void raise() const override { throw *this; }
    Interrompida* clone() const override { return new Interrompida(*this); }
};

namespace detalhe {

// Waits for a future to finish without taking its result or failure.
template <typename T> struct FimDoFuturo {
    QFuture<T> futuro;
    // Never ready at once: even a future that has already finished resumes
    // the awaiter from the event loop, so an operation never runs on inside
    // the call that started it (a view model's constructor, say, whose
    // signals nobody can have connected to yet).
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> continuar) {
        auto* vigia = new QFutureWatcher<T>();
        QObject::connect(vigia, &QFutureWatcherBase::finished, [vigia, continuar]() mutable {
            vigia->deleteLater();
            continuar.resume();
        });
        vigia->setFuture(futuro);
    }
    void await_resume() const noexcept {}
};

} // namespace detalhe

// An awaited future that was cancelled without a result.
class FuturoCancelado : public QException {
public:
    void raise() const override { throw *this; }
    FuturoCancelado* clone() const override { return new FuturoCancelado(*this); }
};

// The base of every screen's view model. It owns the notifiers, stream
// subscriptions and periodic timers its screen creates and releases them in
// one place, `dispose`, when the page leaves the page stack. After `dispose`
// no timer tick and no stream delivery reaches the subclass, and every
// operation checks `descartado()` after each await and stops when it is set.
class ViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool descartado READ descartado NOTIFY descartadoMudou)

public:
    explicit ViewModel(QObject* parent = nullptr);
    ~ViewModel() override;

    bool descartado() const noexcept { return _descartado; }

    // In order: the flag is set; every timer stops, then every subscription
    // is cancelled (without waiting), then every owned notifier is released,
    // each in creation order. An override first releases what it added
    // outside these lists and then calls this one.
    virtual void dispose();

    int totalNotificadores() const { return int(_notificadores.size()); }
    int totalAssinaturas() const { return int(_assinaturas.size()); }
    int totalTimers() const { return int(_timers.size()); }

    // The screen's sentence for a failure: a rule's own message, a storage
    // failure's sentence (falhas.h), anything else "Não foi possível
    // concluir.".
    static QString mensagemDe(std::exception_ptr erro);

    // Awaits `futuro` and then checks that this view model is still there
    // and not disposed; when it is gone, throws `Interrompida` instead of
    // answering, so the caller's next line never runs on a dead screen:
    //
    //     QFuture<Vaga> f = _vagas.obter(id);
    //     const Vaga vaga = co_await aguardar(f);   // alive here
    //
    // (Keep awaited values in named locals: g++ 12 destroys brace-initialised
    // temporaries inside a co_await expression twice.)
    template <typename T> QCoro::Task<T> aguardar(QFuture<T> futuro) {
        QPointer<ViewModel> vivo(this);
        // A named awaiter: g++ 12 destroys a brace-initialised temporary in a
        // co_await expression twice.
        detalhe::FimDoFuturo<T> fim{futuro};
        co_await fim;
        if (!vivo || vivo->_descartado)
            throw Interrompida();
        // Rethrows the future's failure, if it failed.
        futuro.waitForFinished();
        if constexpr (std::is_void_v<T>) {
            if (futuro.isCanceled())
                throw FuturoCancelado();
        } else {
            if (futuro.resultCount() == 0)
                throw FuturoCancelado();
            co_return futuro.result();
        }
    }

    // Starts an operation that nobody awaits (a first load, a check while the
    // user types); it runs up to its first await at once. A failure goes to
    // `aoFalhar` when given, else to `falhou` with the screen's sentence;
    // nothing after `dispose` (the operation stops at its next await, as
    // with `aguardar`). The future completes when it ended (tests).
    QFuture<void> rodar(std::function<QCoro::Task<void>()> corpo,
                        std::function<void(std::exception_ptr)> aoFalhar = {});

    // Waits `prazo` on the screen's timer source (`temporizadores()`, so a
    // test moves it on by hand), with the liveness of `aguardar`: disposing
    // the view model ends the wait at once and the operation stops there.
    QCoro::Task<void> aguardarPrazo(std::chrono::milliseconds prazo);

    // The first value of a stream (a live query's first list), with the
    // liveness of `aguardar`; the subscription ends once it arrived, and at
    // the latest with `dispose`. A failure of the stream is the awaited
    // failure.
    //
    //     QList<ReservaVaga> lista =
    //         co_await aguardarPrimeiro(aoVivo(_reservas, &ReservaDao::observar, lote));
    template <typename T> QCoro::Task<T> aguardarPrimeiro(Fluxo<T> fluxo) {
        struct Espera {
            QPromise<T> promessa;
            std::unique_ptr<Assinatura> assinatura;
            bool terminada = false;
            void terminar(const std::function<void(QPromise<T>&)>& preencher) {
                if (terminada)
                    return;
                terminada = true;
                if (preencher)
                    preencher(promessa);
                promessa.finish();
            }
            void cancelar() {
                if (assinatura)
                    assinatura->cancelar();
            }
        };
        auto espera = std::make_shared<Espera>();
        espera->promessa.start();
        QFuture<T> futuro = espera->promessa.future();
        std::weak_ptr<Espera> fraca = espera;
        espera->assinatura = fluxo.ouvir(
            [fraca](const T& valor) {
                if (auto e = fraca.lock())
                    e->terminar([&valor](QPromise<T>& p) { p.addResult(valor); });
            },
            [fraca](std::exception_ptr erro) {
                if (auto e = fraca.lock())
                    e->terminar([&erro](QPromise<T>& p) { p.setException(erro); });
            });
        aoDescartar([fraca] {
            if (auto e = fraca.lock()) {
                e->cancelar();
                e->terminar({});
            }
        });
        // The subscription ends with this frame, whatever the outcome.
        struct AoSair {
            std::shared_ptr<Espera> espera;
            ~AoSair() { espera->cancelar(); }
        } aoSair{espera};
        T valor = co_await aguardar(futuro);
        co_return valor;
    }

signals:
    void descartadoMudou();
    // A subscription or a timer action failed; the text is for the user.
    void falhou(const QString& mensagem);

protected:
    // Listens to the stream; each value reaches `aoDado` only while the view
    // model is not disposed. A failure of the stream (or of `aoDado`) goes to
    // `aoErro` when given, else to `falhaAssinatura`.
    template <typename T>
    void assinar(const Fluxo<T>& fluxo, std::type_identity_t<std::function<void(const T&)>> aoDado,
                 std::function<void(std::exception_ptr)> aoErro = {}) {
        QPointer<ViewModel> vivo(this);
        auto tratarErro = [vivo, aoErro](std::exception_ptr erro) {
            if (!vivo || vivo->_descartado)
                return;
            vivo->entregarFalha(aoErro, erro);
        };
        auto assinatura = fluxo.ouvir(
            [vivo, aoDado, tratarErro](const T& valor) {
                if (!vivo || vivo->_descartado || !aoDado)
                    return;
                try {
                    aoDado(valor);
                } catch (...) {
                    tratarErro(std::current_exception());
                }
            },
            tratarErro);
        if (assinatura)
            _assinaturas.push_back(std::move(assinatura));
    }

    // A periodic timer: the first tick comes one interval after the start;
    // each tick runs `acao` only while the view model is not disposed.
    void periodico(std::chrono::milliseconds intervalo, std::function<void()> acao);

    // Creates a notifier on first use, with its initial value, and adds it to
    // the owned list: `return possuir(_total, 0);`. (The declarations of
    // propriedade.h do this in one line.)
    template <typename N, typename... Args> N* possuir(N*& campo, Args&&... inicial) {
        if (!campo) {
            campo = new N(std::forward<Args>(inicial)..., this);
            _notificadores.append(campo);
        }
        return campo;
    }
    // The same, and every change of the notifier also emits `sinal` of the
    // subclass (the NOTIFY signal of its property).
    template <typename N, typename Classe, typename... Args>
    N* possuirAvisando(N*& campo, void (Classe::*sinal)(), Args&&... inicial) {
        if (!campo) {
            possuir(campo, std::forward<Args>(inicial)...);
            connect(campo, &NotificadorBase::mudou, static_cast<Classe*>(this), sinal);
        }
        return campo;
    }

    // What a subscription's failure does without a handler of its own:
    // `falhou` with the screen's sentence.
    virtual void falhaAssinatura(std::exception_ptr erro);

private:
    friend class Acao;
    // Runs `acao` in `dispose`, after the timers and subscriptions stopped
    // (what a pending wait needs to end).
    void aoDescartar(std::function<void()> acao);
    void entregarFalha(const std::function<void(std::exception_ptr)>& aoErro,
                       std::exception_ptr erro);

    QList<NotificadorBase*> _notificadores;
    std::vector<std::unique_ptr<Assinatura>> _assinaturas;
    std::vector<std::unique_ptr<Temporizador>> _timers;
    std::vector<std::function<void()>> _aoDescartar;
    bool _descartado = false;
};

} // namespace vallora
