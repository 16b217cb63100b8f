/*
 * Keeps an in-memory copy of two stored settings and tells listeners when a copy changes. Loading
 * and setting both pass through the atribuir methods, which ignore an equal value and otherwise
 * emit the value's own signal, then alteracoes. The two Cached objects are not owned and must
 * outlive this one.
 */
#include "shared/lembretes/preferencias_lembretes.h"

#include "shared/alerta/alerta_permanencia.h"
#include "shared/async/futuro_de_corrotina.h"

#include <QPointer>
#include <qcoro/qcorofuture.h>

namespace vallora {

PreferenciasLembretes::PreferenciasLembretes(Cached<qint64>& turnoHoras, Cached<bool>& mensalidades,
                                             QObject* parent)
    : QObject(parent)
    , _prefTurno(&turnoHoras)
    , _prefMensalidades(&mensalidades) {}

void PreferenciasLembretes::atribuirTurno(int horas) {
    if (horas == _turnoHoras)
        return;
    _turnoHoras = horas;
    emit turnoHorasMudou(horas);
    emit alteracoes();
}

void PreferenciasLembretes::atribuirMensalidades(bool ligado) {
    if (ligado == _mensalidades)
        return;
    _mensalidades = ligado;
    emit mensalidadesMudou(ligado);
    emit alteracoes();
}

QFuture<void> PreferenciasLembretes::carregar() {
    return futuroDeCorrotina<void>([this]() -> QCoro::Task<void> {
        // This object may be destroyed while the coroutine waits, so `vivo` is checked after each
        // co_await before a member is touched.
        QPointer<PreferenciasLembretes> vivo(this);
        const qint64 horas = co_await _prefTurno->value();
        if (!vivo)
            co_return;
        atribuirTurno(AlertaPermanencia::horasDe(horas));
        const bool ligado = co_await _prefMensalidades->value();
        if (vivo)
            atribuirMensalidades(ligado);
    });
}

QFuture<void> PreferenciasLembretes::definirTurno(int horas) {
    // The value and its signals come before the save, so a failed write still leaves the new value
    // in force here; the failure is only in the returned future.
    atribuirTurno(horas);
    return _prefTurno->save(horas);
}

QFuture<void> PreferenciasLembretes::definirMensalidades(bool ligado) {
    atribuirMensalidades(ligado);
    return _prefMensalidades->save(ligado);
}

} // namespace vallora
