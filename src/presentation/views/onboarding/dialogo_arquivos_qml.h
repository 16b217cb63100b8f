#pragma once

// The desktop's file dialogs for the backup files, as QML FileDialogs opened
// over the app's window.

#include "shared/backup/dialogo_arquivos.h"

#include <QObject>
#include <QPointer>
#include <QPromise>
#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;
class QWindow;

namespace vallora {

namespace detalhe {

// Hears one dialog's answer and hands it to the waiting future once.
class RespostaDialogo : public QObject {
    Q_OBJECT
public:
    RespostaDialogo(QObject* dialogo, std::shared_ptr<QPromise<std::optional<QString>>> promessa);
    ~RespostaDialogo() override;

public slots:
    void aceitou();
    void rejeitou();

private:
    void responder(std::optional<QString> escolha);

    QObject* _dialogo;
    std::shared_ptr<QPromise<std::optional<QString>>> _promessa;
};

} // namespace detalhe

class DialogoArquivosQml final : public DialogoArquivos {
public:
    // `janela` answers the window the dialog opens over (none: a dialog of
    // its own).
    DialogoArquivosQml(QQmlEngine& engine, std::function<QWindow*()> janela);

    QFuture<std::optional<QString>> escolherParaAbrir() override;
    QFuture<std::optional<QString>> escolherParaSalvar(QString nomeSugerido) override;

    // The dialog open now, if any (for tests).
    QObject* dialogoAberto() const { return _aberto; }

    static constexpr auto componente = "qrc:/qt/qml/Vallora/Telas/Onboarding/DialogoArquivo.qml";

private:
    QFuture<std::optional<QString>> abrir(bool salvar, const QString& nomeSugerido);

public:
    // Whether this machine can show the dialog (checked once); without it
    // every pick fails.
    bool disponivel();

private:
    std::optional<bool> _disponivel;

    QPointer<QQmlEngine> _engine;
    std::function<QWindow*()> _janela;
    QPointer<QObject> _aberto;
};

} // namespace vallora
