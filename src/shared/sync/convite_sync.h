#pragma once

// The invitation to one exchange between two devices of a lot: where the host
// listens, the secret that keys the channel, the lot and until when it holds.
// It travels as the text of a QR code:
//   estbk://sync?v=1&h=<IPv4>&p=<port>&s=<secret>&e=<lot id>&x=<expiry ms>

#include "domain/models/instante.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace vallora {

struct ConviteSync {
    // The host's IPv4 address in dotted decimal form.
    QString host;
    int porta = 0;
    // 32 bytes.
    QByteArray segredo;
    QString estacionamentoId;
    Instante expiraEm;

    // 32 bytes from the system's cryptographically secure source.
    static QByteArray novoSegredo();

    // The QR text, its parameters in the fixed order and each value
    // percent-encoded as a query component.
    QString paraQr() const;

    // The invitation written in `texto` (spaces and line breaks around it
    // ignored), or nothing when it is no valid invitation. The host must be
    // an IPv4 address: a QR code must not send this device to a name that a
    // resolver would answer.
    static std::optional<ConviteSync> interpretar(const QString& texto);

    // True from `expiraEm` on.
    bool expirado(const Instante& agora) const { return !agora.antesDe(expiraEm); }

    // Four decimal parts 0..255, without signs, spaces or leading zeros.
    static bool ipv4Valido(const QString& texto);

    friend bool operator==(const ConviteSync&, const ConviteSync&) = default;
};

} // namespace vallora
