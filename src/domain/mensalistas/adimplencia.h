#pragma once

// Monthly fees: which months of a customer are overdue on a day, whether the
// current month is paid, and which months can be paid now. A month is coded
// as its four-digit year, "-" and two-digit month (2026-03); codes compare as
// texts in chronological order.

#include "domain/enums/enums.h"
#include "domain/models/instante.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

namespace vallora {

struct ResultadoAdimplencia {
    SituacaoMensal situacao = SituacaoMensal::aVencer;
    QStringList pendentes; // overdue months, ascending
    QString atual;         // the month of the day evaluated
    bool atualPaga = false;

    // The overdue months, then the current one when it is still unpaid.
    QStringList pagaveis() const;

    friend bool operator==(const ResultadoAdimplencia&, const ResultadoAdimplencia&) = default;
};

class Adimplencia {
public:
    static QString competenciaDe(QDate data);
    // The month of the instant in its own zone (UTC or local), unconverted.
    static QString competenciaDe(const Instante& instante);
    // mar/2026. A code whose month is not 01..12 (it may come from another
    // device) is shown as it is.
    static QString rotulo(const QString& competencia);
    // The months owed from `inicio`'s month up to `hoje`'s; the current month
    // only once `hoje` is past `diaVencimento`.
    static ResultadoAdimplencia calcular(QDate inicio, const QSet<QString>& pagas,
                                         qint64 diaVencimento, QDate hoje);
};

} // namespace vallora
