#pragma once

// The long-stay alert: a vehicle in the yard for this many hours or more is
// marked (0: no alert). Kept in the device's "alertaPermanenciaHoras".

#include "domain/models/instante.h"
#include "shared/my_preferences/cached.h"

#include <QFuture>
#include <QObject>
#include <optional>

namespace vallora {

class AlertaPermanencia : public QObject {
    Q_OBJECT

public:
    explicit AlertaPermanencia(Cached<qint64>& preferencia, QObject* parent = nullptr);

    int valor() const { return _valor; }

    // Sets the value to the stored hours.
    QFuture<void> carregar();
    // Sets the value, then stores it.
    QFuture<void> definir(int horas);

    // The alert threshold of `horas`: that many hours from 1 up, none below.
    static std::optional<Duracao> limite(int horas);

    // An hour count as an int; a stored number outside int's range (from a
    // hand-edited file) is held at the nearest end instead of wrapping.
    static int horasDe(qint64 armazenado);

signals:
    void valorMudou(int horas);

private:
    void atribuir(int horas);

    Cached<qint64>* _preferencia;
    int _valor = 0;
};

} // namespace vallora
