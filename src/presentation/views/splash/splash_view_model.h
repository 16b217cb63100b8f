#pragma once

// The first screen of every start: restores this device's last session and
// then replaces the page stack with the dashboard or the first-run setup. When
// the device's data cannot be read it shows an error card with a retry.

#include "packages/view_model/acao.h"
#include "packages/view_model/propriedade.h"
#include "packages/view_model/view_model.h"

#include <QFuture>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace vallora {

class NavegadorComAnuncios;
class Sessao;

class SplashViewModel : public vallora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criado pela rota")
    // The error card's message; empty while starting.
    VALLORA_ESTADO(QString, erro, {})

public:
    // The card's sentence, unless the failure is one of this device's
    // storage failures with a sentence of its own (a full disk, a folder
    // without write permission, a damaged data file).
    static QString mensagemFalha() {
        return QStringLiteral("Não foi possível abrir os dados deste aparelho.");
    }

    SplashViewModel(Sessao& sessao, NavegadorComAnuncios& navigator, QObject* parent = nullptr);
    // With the restore given apart (it answers whether a session was restored).
    SplashViewModel(std::function<QFuture<bool>()> restaurar, NavegadorComAnuncios& navigator,
                    QObject* parent = nullptr);

    // The splash leaves only once it has been on screen: the navigation after
    // the restore waits for `mostrada` (the window's first frame). Without
    // it, it leaves as soon as the session is restored. Set before
    // `_iniciar`.
    void esperarAntesDeSair(QFuture<void> mostrada) { _mostrada = std::move(mostrada); }

    // Restores the session and navigates. Completes when the attempt ended;
    // never fails.
    QFuture<Desfecho> _iniciar();
    // Clears the message and tries again.
    Q_INVOKABLE void tentarNovamente();

private:
    std::function<QFuture<bool>()> _restaurar;
    NavegadorComAnuncios& _navigator;
    QFuture<void> _mostrada;
    VALLORA_ESTADO_INTERNO(bool, ocupado, false)

private:
    Acao _inicio{*this, ocupado(), &erro(), mensagemFalha()};
};

} // namespace vallora
