#pragma once

// The reminder settings of this device: the open-shift reminder after some
// hours (0: off, "lembreteTurnoHoras") and the overdue monthly-fee reminders
// ("lembreteMensalidades").

#include "shared/my_preferences/cached.h"

#include <QFuture>
#include <QObject>

namespace vallora {

class PreferenciasLembretes : public QObject {
    Q_OBJECT

public:
    PreferenciasLembretes(Cached<qint64>& turnoHoras, Cached<bool>& mensalidades,
                          QObject* parent = nullptr);

    int turnoHoras() const { return _turnoHoras; }
    bool mensalidades() const { return _mensalidades; }

    // The shift hours, then the fee flag, from their stored values.
    QFuture<void> carregar();
    // Each sets its value, then stores it.
    QFuture<void> definirTurno(int horas);
    QFuture<void> definirMensalidades(bool ligado);

signals:
    void turnoHorasMudou(int horas);
    void mensalidadesMudou(bool ligado);
    // Either of the two values changed.
    void alteracoes();

private:
    void atribuirTurno(int horas);
    void atribuirMensalidades(bool ligado);

    Cached<qint64>* _prefTurno;
    Cached<bool>* _prefMensalidades;
    int _turnoHoras = 0;
    bool _mensalidades = false;
};

} // namespace vallora
