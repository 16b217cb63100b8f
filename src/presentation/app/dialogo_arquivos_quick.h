#pragma once

// The system's file dialogs for the backup files, as Qt Quick's FileDialog
// over the app's window (the toolkit uses the platform's dialog where it has
// one). Each call opens its own dialog; the answer is the chosen local path,
// or nothing when the user cancelled or there is no window yet.

#include "shared/backup/dialogo_arquivos.h"

#include <functional>

class QQuickWindow;

namespace vallora {

class DialogoArquivosQuick : public DialogoArquivos {
public:
    // `janela` gives the app's window at the time of each call.
    explicit DialogoArquivosQuick(std::function<QQuickWindow*()> janela);

    QFuture<std::optional<QString>> escolherParaAbrir() override;
    QFuture<std::optional<QString>> escolherParaSalvar(QString nomeSugerido) override;

private:
    QFuture<std::optional<QString>> abrir(bool salvar, const QString& nomeSugerido);

    std::function<QQuickWindow*()> _janela;
};

} // namespace vallora
