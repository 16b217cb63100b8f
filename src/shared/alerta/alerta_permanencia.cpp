/*
 * Keeps the alert's hours in memory and in a stored preference. Loading and setting both go
 * through `atribuir`, the one place that changes the value and signals it.
 */
#include "shared/alerta/alerta_permanencia.h"

#include "shared/async/futuro_de_corrotina.h"

#include <QPointer>
#include <algorithm>
#include <limits>
#include <qcoro/qcorofuture.h>

namespace vallora {

AlertaPermanencia::AlertaPermanencia(Cached<qint64>& preferencia, QObject* parent)
    : QObject(parent)
    , _preferencia(&preferencia) {}

// For example, a stored 3000000000 becomes 2147483647.
int AlertaPermanencia::horasDe(qint64 armazenado) {
    constexpr qint64 minimo = std::numeric_limits<int>::min();
    constexpr qint64 maximo = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(armazenado, minimo, maximo));
}

std::optional<Duracao> AlertaPermanencia::limite(int horas) {
    if (horas < 1)
        return std::nullopt;
    return std::chrono::hours(horas);
}

void AlertaPermanencia::atribuir(int horas) {
    // Setting the present value again emits nothing.
    if (horas == _valor)
        return;
    _valor = horas;
    emit valorMudou(horas);
}

QFuture<void> AlertaPermanencia::carregar() {
    return futuroDeCorrotina<void>([this]() -> QCoro::Task<void> {
        // This object may be destroyed while the read is pending; the guarded pointer then turns
        // null and the value is dropped.
        QPointer<AlertaPermanencia> vivo(this);
        const qint64 lido = co_await _preferencia->value();
        if (vivo)
            atribuir(horasDe(lido));
    });
}

QFuture<void> AlertaPermanencia::definir(int horas) {
    atribuir(horas);
    return _preferencia->save(horas);
}

} // namespace vallora
