#pragma once

#include <QFuture>
#include <QString>
#include <optional>

namespace vallora {

// The system's file dialogs, as the screens' side provides them (on Linux the
// QML file dialogs). Each answers a local file path, or nothing when the user
// cancelled.
class DialogoArquivos {
public:
    virtual ~DialogoArquivos() = default;

    // Picks one existing file, without a type filter.
    virtual QFuture<std::optional<QString>> escolherParaAbrir() = 0;
    // Picks where to save, proposing `nomeSugerido`.
    virtual QFuture<std::optional<QString>> escolherParaSalvar(QString nomeSugerido) = 0;
};

} // namespace vallora
