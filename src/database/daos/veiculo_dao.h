#pragma once

// The vehicle of a plate: found, created the first time the plate is
// registered, or brought to the type it comes back as. Only the movement
// operations call it, inside their own transactions; it opens none itself.

#include "database/app_database.h"
#include "database/daos/auditoria_dao.h"
#include "domain/placa/placa.h"

#include <QFuture>
#include <optional>

namespace vallora {

class VeiculoDao {
public:
    explicit VeiculoDao(const AppDatabase& banco)
        : _banco(&banco)
        , _auditoria(banco) {}

    // ---- inside a job (joining the caller's transaction) ----------------------

    // The row of that plate created first, or none.
    std::optional<Veiculo> obterPorPlaca(Sqlite& db, const QString& placa) const;
    Veiculo obterOuCriar(Sqlite& db, const ResultadoPlaca& placa, TipoVeiculo tipo,
                         const QString& autorId) const;

    // ---- jobs of their own ----------------------------------------------------------

    QFuture<std::optional<Veiculo>> obterPorPlaca(const QString& placa) const;
    QFuture<Veiculo> obterOuCriar(const ResultadoPlaca& placa, TipoVeiculo tipo,
                                  const QString& autorId) const;

private:
    const AppDatabase* _banco;
    AuditoriaDao _auditoria;
};

} // namespace vallora
