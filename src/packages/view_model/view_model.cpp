#include "packages/view_model/view_model.h"

#include "domain/exceptions/regra_negocio_exception.h"

#include <QPointer>
#include <QTimer>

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
    _descartado = true;
    for (QTimer* timer : std::as_const(_timers))
        timer->stop();
    for (const auto& assinatura : _assinaturas)
        assinatura->cancelar();
    for (NotificadorBase* notificador : std::as_const(_notificadores))
        notificador->dispose();
    emit descartadoMudou();
}

QString ViewModel::mensagemDe(std::exception_ptr erro) {
    try {
        if (erro)
            std::rethrow_exception(erro);
    } catch (const RegraNegocioException& regra) {
        return regra.mensagem();
    } catch (...) {
    }
    return QStringLiteral("Não foi possível concluir.");
}

void ViewModel::periodico(std::chrono::milliseconds intervalo, std::function<void()> acao) {
    auto* timer = new QTimer(this);
    timer->setInterval(intervalo);
    _timers.append(timer);
    connect(timer, &QTimer::timeout, this, [this, acao = std::move(acao)] {
        if (_descartado || !acao)
            return;
        try {
            acao();
        } catch (...) {
            if (!_descartado)
                emit falhou(mensagemDe(std::current_exception()));
        }
    });
    timer->start();
}

void ViewModel::falhaAssinatura(std::exception_ptr erro) {
    emit falhou(mensagemDe(erro));
}

void ViewModel::entregarFalha(const std::function<void(std::exception_ptr)>& aoErro,
                              std::exception_ptr erro) {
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
