#pragma once

// Spot reservations: creating one (refused when it overlaps another
// reservation of the spot that is not cancelled), cancelling it, and the live
// list of a lot's reservations. A reservation never blocks its spot: it only
// informs whoever fills the spot.

#include "database/app_database.h"
#include "database/daos/auditoria_dao.h"

#include <QFuture>
#include <QList>
#include <functional>
#include <optional>

namespace vallora {

// The data of a new reservation, as typed (`nome`, `observacao`, `placa`
// and `telefone` may carry blanks; empty when none).
struct NovaReserva {
    QString autorId{};
    QString estacionamentoId{};
    std::optional<Instante> fim{};
    Instante inicio{};
    QString nome{};
    QString observacao{};
    QString placa{};
    QString telefone{};
    QString vagaId{};
};

class ReservaDao {
public:
    // How many reservations `observar` lists by the latest start, besides
    // those still in force or to come, which it always lists.
    static constexpr int limiteLista = 200;

    explicit ReservaDao(const AppDatabase& banco)
        : _banco(&banco)
        , _auditoria(banco) {}

    // ---- inside a job (joining the caller's transaction) -----------------------

    ReservaVaga criar(Sqlite& db, const NovaReserva& dados) const;
    // Cancelling a cancelled reservation does nothing.
    void cancelar(Sqlite& db, const QString& reservaId, const QString& autorId) const;
    // The lot's reservations, latest start first: the 200 with the latest
    // start and every one that is not cancelled and has not ended at `agora`.
    QList<ReservaVaga> listar(Sqlite& db, const QString& estacionamentoId,
                              const Instante& agora) const;

    // ---- jobs of their own ----------------------------------------------------------

    QFuture<ReservaVaga> criar(const NovaReserva& dados) const;
    QFuture<void> cancelar(const QString& reservaId, const QString& autorId) const;

    // `listar` at the time of each run, again after every committed write to
    // `reservas_vaga`.
    Inscricao observar(QObject* contexto, const QString& estacionamentoId,
                       std::function<void(const QList<ReservaVaga>&)> aoResultado,
                       std::function<void(const QString&)> aoErro = {}) const;

private:
    const AppDatabase* _banco;
    AuditoriaDao _auditoria;
};

} // namespace vallora
