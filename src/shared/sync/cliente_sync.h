#pragma once

// The guest's side of a one-shot exchange: sends a payload sealed under the
// invitation's secret to the host named in the invitation and opens the
// host's sealed answer. Every failure reaches the caller as a
// RegraNegocioException whose text the screen shows as it stands.

#include "shared/sync/convite_sync.h"

#include <QByteArray>
#include <QFuture>
#include <chrono>

namespace vallora {

struct OpcoesClienteSync {
    std::chrono::milliseconds prazoConexao{10000};
    std::chrono::milliseconds prazoTotal{90000};
};

class ClienteSync {
public:
    // The most of a host's refusal text that is shown.
    static constexpr qsizetype limiteTextoRecusa = 300;

    static QFuture<QByteArray> trocar(ConviteSync convite, QByteArray payload,
                                      OpcoesClienteSync opcoes = {});

    // A 422 body as the text to show: UTF-8 with malformed sequences
    // replaced, trimmed, cut to `limiteTextoRecusa` characters; the generic
    // sentence when nothing is left.
    static QString textoRecusa(const QByteArray& corpo);
};

} // namespace vallora
