#pragma once

#include "packages/view_model/fluxo.h"
#include "packages/view_model/notificador.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QTimer;

namespace vallora {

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

    // The screen's sentence for a failure: a rule's own message, anything
    // else "Não foi possível concluir.".
    static QString mensagemDe(std::exception_ptr erro);

signals:
    void descartadoMudou();
    // A subscription or a timer action failed; the text is for the user.
    void falhou(const QString& mensagem);

protected:
    // Listens to the stream; each value reaches `aoDado` only while the view
    // model is not disposed. A failure of the stream (or of `aoDado`) goes to
    // `aoErro` when given, else to `falhaAssinatura`.
    template <typename T>
    void assinar(const Fluxo<T>& fluxo, std::function<void(const T&)> aoDado,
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
    // the owned list: `return possuir(_total, 0);`.
    template <typename N, typename... Args> N* possuir(N*& campo, Args&&... inicial) {
        if (!campo) {
            campo = new N(std::forward<Args>(inicial)..., this);
            _notificadores.append(campo);
        }
        return campo;
    }

    // What a subscription's failure does without a handler of its own:
    // `falhou` with the screen's sentence.
    virtual void falhaAssinatura(std::exception_ptr erro);

private:
    void entregarFalha(const std::function<void(std::exception_ptr)>& aoErro,
                       std::exception_ptr erro);

    QList<NotificadorBase*> _notificadores;
    std::vector<std::unique_ptr<Assinatura>> _assinaturas;
    QList<QTimer*> _timers;
    bool _descartado = false;
};

} // namespace vallora
