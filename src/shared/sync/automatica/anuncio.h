#pragma once

// The announcement a device broadcasts every few seconds: one UDP datagram
// holding the compact JSON object {"v":1,"t":<tag>,"p":<port>,"id":<id>}
// with "h":1 appended on the reception computer.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace vallora {

struct Anuncio {
    quint16 porta = 0;
    bool hub = false;
};

QByteArray montarAnuncio(const QString& etiqueta, quint16 porta, const QString& id, bool hub);

// What a datagram announces, or nothing when it is not a teammate's: not a
// JSON object, another team's tag, this device's own id, or a port that is
// not an integer from 1 to 65535. Never throws.
std::optional<Anuncio> lerAnuncio(QByteArrayView datagrama, const QString& etiqueta,
                                  const QString& idProprio);

} // namespace vallora
