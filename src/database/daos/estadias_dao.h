#pragma once

// The stays of a lot that overlap a period, with only the columns the
// occupancy reports and the staff ranking count. The rows are exactly those
// of `MovimentacaoDao::listarNoPeriodo`, in its order. They are read from the
// period index alone (it holds every one of those columns), never from the
// table: that, and reading only what a screen counts, is what keeps a report
// of months fast on a file of years.

#include "database/app_database.h"
#include "domain/models/instante.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <optional>

namespace vallora {

struct EstadiaPeriodo {
    Instante entradaInformadaEm;
    Instante entradaRegistradaEm;
    std::optional<Instante> saidaInformadaEm;
    std::optional<Instante> saidaRegistradaEm;
    std::optional<qint64> valorCobrado;
    QString autorEntradaId;
    std::optional<QString> autorSaidaId;
    bool porFoto = false;

    friend bool operator==(const EstadiaPeriodo&, const EstadiaPeriodo&) = default;
};

// What a read of the period is for: every column, or only those one screen
// counts (the others stay empty in each row).
enum class UsoEstadias {
    todas,
    // The informed entry and exit, the recorded exit and the amount.
    ocupacao,
    // The recorded entry and exit, the amount, both authors and the origin.
    ranking,
};

class EstadiasDao {
public:
    explicit EstadiasDao(const AppDatabase& banco)
        : _banco(&banco) {}

    // The lot's stays with an informed entry before `fim` and no recorded
    // exit or one after `inicio` (times compared in UTC).
    QList<EstadiaPeriodo> listarNoPeriodo(Sqlite& db, const QString& estacionamentoId,
                                          const Instante& inicio, const Instante& fim,
                                          UsoEstadias uso = UsoEstadias::todas) const;
    QFuture<QList<EstadiaPeriodo>> listarNoPeriodo(const QString& estacionamentoId,
                                                   const Instante& inicio, const Instante& fim,
                                                   UsoEstadias uso = UsoEstadias::todas) const;

private:
    const AppDatabase* _banco;
};

} // namespace vallora
