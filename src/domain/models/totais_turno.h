#pragma once

// The figures of one shift: entries and exits registered by the shift's user
// inside the shift, and the amounts charged on those exits (cents).

#include <QHashFunctions>
#include <QString>
#include <QtGlobal>

namespace vallora {

struct TotaisTurno {
    qint64 entradas = 0;
    qint64 saidas = 0;
    qint64 cobrado = 0;

    // "TotaisTurno(3 entradas, 2 saídas, 1500)"
    QString toString() const {
        return QStringLiteral("TotaisTurno(%1 entradas, %2 saídas, %3)")
            .arg(entradas)
            .arg(saidas)
            .arg(cobrado);
    }

    friend bool operator==(const TotaisTurno&, const TotaisTurno&) = default;
    friend size_t qHash(const TotaisTurno& t, size_t seed = 0) noexcept {
        return qHashMulti(seed, t.entradas, t.saidas, t.cobrado);
    }
};

} // namespace vallora
