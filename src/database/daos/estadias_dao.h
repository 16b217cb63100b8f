#pragma once

// The stays of a lot that overlap a period, with only the columns the
// occupancy reports and the staff ranking count. The rows are exactly those
// of `MovimentacaoDao::listarNoPeriodo`, in its order. They are read from the
// period index alone (it holds every one of those columns), never from the
// table: that, reading only what a screen counts, and handing each screen
// its own records straight from the rows (dates read from their bytes), is
// what keeps a report of months fast on a file of years.

#include "database/app_database.h"
#include "domain/models/instante.h"
#include "domain/relatorios/calculadora_ocupacao.h"
#include "domain/relatorios/calculadora_ranking.h"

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

    // The same stays as the occupancy reports count them: the informed
    // entry, the exit as informed or else as recorded (both in local time)
    // and the amount, in no particular order.
    QList<RegistroOcupacao> listarParaOcupacao(Sqlite& db, const QString& estacionamentoId,
                                               const Instante& inicio, const Instante& fim) const;
    QFuture<QList<RegistroOcupacao>> listarParaOcupacao(const QString& estacionamentoId,
                                                        const Instante& inicio,
                                                        const Instante& fim) const;
    // The same stays as the staff ranking counts them (the recorded times
    // in UTC), in the order of `listarNoPeriodo`.
    QList<RegistroRanking> listarParaRanking(Sqlite& db, const QString& estacionamentoId,
                                             const Instante& inicio, const Instante& fim) const;
    QFuture<QList<RegistroRanking>> listarParaRanking(const QString& estacionamentoId,
                                                      const Instante& inicio,
                                                      const Instante& fim) const;

private:
    const AppDatabase* _banco;
};

} // namespace vallora
