#include "presentation/views/splash/splash_view_model.h"

#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/async/futuro_de_corrotina.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "shared/session/sessao.h"

#include <QDebug>
#include <QPointer>
#include <qcoro/qcorofuture.h>

namespace vallora {

namespace {

QString textoDe(std::exception_ptr erro) {
    try {
        std::rethrow_exception(erro);
    } catch (const RegraNegocioException& e) {
        return e.mensagem();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("erro desconhecido");
    }
}

} // namespace

SplashViewModel::SplashViewModel(Sessao& sessao, NavegadorComAnuncios& navigator, QObject* parent)
    : SplashViewModel([s = &sessao] { return s->restaurar(); }, navigator, parent) {}

SplashViewModel::SplashViewModel(std::function<QFuture<bool>()> restaurar,
                                 NavegadorComAnuncios& navigator, QObject* parent)
    : ViewModel(parent)
    , _restaurar(std::move(restaurar))
    , _navigator(navigator) {
    erro();
}

QFuture<void> SplashViewModel::_iniciar() {
    QPointer<SplashViewModel> vivo(this);
    return futuroDeCorrotina<void>([vivo]() -> QCoro::Task<void> {
        std::exception_ptr falha;
        try {
            QFuture<bool> restauracao = vivo->_restaurar();
            const bool restaurada = co_await restauracao;
            if (!vivo || vivo->descartado())
                co_return;
            vivo->_navigator.ir(restaurada ? QStringLiteral("/inicio")
                                           : QStringLiteral("/onboarding"));
            co_return;
        } catch (...) {
            falha = std::current_exception();
        }
        // The app's only diagnostic output.
        qDebug().noquote() << QStringLiteral("Falha ao restaurar sessão: ") + textoDe(falha) +
                                  QStringLiteral("\n") + QStringLiteral("(sem stack trace)");
        if (vivo && !vivo->descartado())
            vivo->erro().definir(mensagemFalha());
    });
}

void SplashViewModel::tentarNovamente() {
    erro().definir(QString());
    _iniciar();
}

} // namespace vallora
