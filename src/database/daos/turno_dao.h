#pragma once

// The staff's work shifts: opening, closing with the cash in the till and a
// note, the totals of a time window and the live list of a lot's shifts.
//
// Movements do not name a shift: a shift's numbers are the entries and exits
// of its lot that its user registered between the opening and the closing
// (registration times, each end of a stay by its own author), frozen into the
// row when the shift is closed.

#include "database/app_database.h"
#include "database/daos/auditoria_dao.h"
#include "domain/models/totais_turno.h"

#include <QFuture>
#include <QList>
#include <functional>
#include <optional>

namespace vallora {

class TurnoDao {
public:
    // How many shifts `observar` lists, newest opening first.
    static constexpr int limiteLista = 100;

    explicit TurnoDao(const AppDatabase& banco)
        : _banco(&banco)
        , _auditoria(banco) {}

    // ---- inside a job (joining the caller's transaction) -----------------------

    // Fails when `usuarioId` already has an open shift, in any lot.
    Turno abrir(Sqlite& db, const QString& autorId, const QString& estacionamentoId,
                const QString& usuarioId) const;
    // Closes with the totals of the shift's own user, whoever closes it.
    // `valorEmCaixa` none: no amount stated.
    Turno fechar(Sqlite& db, const QString& turnoId, const QString& autorId,
                 const QString& observacao, std::optional<qint64> valorEmCaixa) const;
    // The window includes `inicio` and excludes `fim`.
    TotaisTurno totais(Sqlite& db, const QString& estacionamentoId, const QString& usuarioId,
                       const Instante& inicio, const Instante& fim) const;
    QList<Turno> listar(Sqlite& db, const QString& estacionamentoId,
                        const std::optional<QString>& usuarioId = std::nullopt) const;

    // ---- jobs of their own ----------------------------------------------------------

    QFuture<Turno> abrir(const QString& autorId, const QString& estacionamentoId,
                         const QString& usuarioId) const;
    QFuture<Turno> fechar(const QString& turnoId, const QString& autorId, const QString& observacao,
                          std::optional<qint64> valorEmCaixa) const;
    QFuture<TotaisTurno> totais(const QString& estacionamentoId, const QString& usuarioId,
                                const Instante& inicio, const Instante& fim) const;

    // The lot's shifts (only `usuarioId`'s when given), at most 100, newest
    // opening first; again after every committed write to `turnos`.
    Inscricao observar(QObject* contexto, const QString& estacionamentoId,
                       const std::optional<QString>& usuarioId,
                       std::function<void(const QList<Turno>&)> aoResultado,
                       std::function<void(const QString&)> aoErro = {}) const;

private:
    const AppDatabase* _banco;
    AuditoriaDao _auditoria;
};

} // namespace vallora
