/*
 * Restores the session, waits for the first frame if one was announced, and navigates according to
 * whether a session came back. The work runs inside the _inicio action, which publishes a failure
 * in erro, and tentarNovamente starts the same path again. The coroutine can outlast its screen,
 * so it touches members only after checking that the view model still exists.
 */
#include "presentation/views/splash/splash_view_model.h"

#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "shared/session/sessao.h"

#include <QDebug>
#include <QPointer>

namespace vallora {

namespace {

QString textoDe(std::exception_ptr erro) {
    try {
        // Rethrowing is how the type behind the pointer is found, so the pointer must not be null.
        // The handlers go from the most specific to the catch-all.
        std::rethrow_exception(erro);
    } catch (const RegraNegocioException& e) {
        return e.mensagem();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("erro desconhecido");
    }
}

// The app's only diagnostic output.
void registrarFalha(std::exception_ptr erro) {
    qDebug().noquote() << QStringLiteral("Falha ao restaurar sessão: ") + textoDe(erro) +
                              QStringLiteral("\n") + QStringLiteral("(sem stack trace)");
}

} // namespace

// The lambda keeps only a pointer, so the session must outlive this view model.
SplashViewModel::SplashViewModel(Sessao& sessao, NavegadorComAnuncios& navigator, QObject* parent)
    : SplashViewModel([s = &sessao] { return s->restaurar(); }, navigator, parent) {}

SplashViewModel::SplashViewModel(std::function<QFuture<bool>()> restaurar,
                                 NavegadorComAnuncios& navigator, QObject* parent)
    : ViewModel(parent)
    , _restaurar(std::move(restaurar))
    , _navigator(navigator) {}

QFuture<Desfecho> SplashViewModel::_iniciar() {
    return _inicio.executar([this]() -> QCoro::Task<void> {
        QPointer<SplashViewModel> vivo(this);
        QFuture<bool> restauracao = _restaurar();
        // Awaited directly and not through aguardar, so that a failure is still logged when the
        // screen has gone meanwhile.
        detalhe::FimDoFuturo<bool> fim{restauracao};
        co_await fim;
        // Printed whether or not the screen is still there.
        try {
            // The future has already ended, so this does not block; it only rethrows a stored
            // exception for the log.
            restauracao.waitForFinished();
        } catch (...) {
            registrarFalha(std::current_exception());
        }
        if (!vivo)
            throw Interrompida();
        // Awaiting the finished future again gives its value, or this time lets its failure reach
        // the action.
        const bool restaurada = co_await vivo->aguardar(restauracao);
        // The next page is built only after the splash's first frame.
        if (vivo->_mostrada.isValid() && !vivo->_mostrada.isFinished()) {
            QFuture<void> mostrada = vivo->_mostrada;
            try {
                co_await vivo->aguardar(mostrada);
            } catch (const FuturoCancelado&) {
                // No frame will come (the window went first): leave anyway.
            }
        }
        try {
            _navigator.ir(restaurada ? QStringLiteral("/inicio") : QStringLiteral("/onboarding"));
        } catch (...) {
            registrarFalha(std::current_exception());
            // Logged and passed on, so that a failed navigation also ends the attempt as a
            // failure.
            throw;
        }
    });
}

void SplashViewModel::tentarNovamente() {
    erro().definir(QString());
    _iniciar();
}

} // namespace vallora
