#pragma once

// The lot's users: read one or the lot's list, create employees, save a
// user's name or active flag, store or clear a user's PIN hash. The rules on
// names, the owner and PINs are the staff service's; this object writes what
// it is given, with its audit events, in one transaction.

#include "database/app_database.h"
#include "database/daos/auditoria_dao.h"

#include <QFuture>
#include <QList>
#include <optional>

namespace vallora {

// The optional values of `UsuarioDao::atualizar` (none: keep).
struct AlteracaoUsuario {
    std::optional<bool> ativo{};
    std::optional<QString> nome{};
};

// The PIN of `UsuarioDao::definirPin`; both absent clears it.
struct PinUsuario {
    std::optional<QString> hash{};
    std::optional<QString> sal{};
};

class UsuarioDao {
public:
    explicit UsuarioDao(const AppDatabase& banco)
        : _banco(&banco)
        , _auditoria(banco) {}

    // ---- inside a job (joining the caller's transaction) ----------------------

    std::optional<Usuario> obter(Sqlite& db, const QString& id) const;
    // Ordered by name in the database's byte order.
    QList<Usuario> listarPorEstacionamento(Sqlite& db, const QString& estacionamentoId,
                                           bool somenteAtivos = false) const;
    Usuario criarFuncionario(Sqlite& db, const QString& autorId, const QString& estacionamentoId,
                             const std::optional<QString>& id, const QString& nome) const;
    Usuario atualizar(Sqlite& db, const QString& usuarioId, const QString& autorId,
                      const AlteracaoUsuario& alteracao = {}) const;
    void definirPin(Sqlite& db, const QString& usuarioId, const QString& autorId,
                    const PinUsuario& pin = {}) const;

    // ---- jobs of their own ----------------------------------------------------------

    QFuture<std::optional<Usuario>> obter(const QString& id) const;
    QFuture<QList<Usuario>> listarPorEstacionamento(const QString& estacionamentoId,
                                                    bool somenteAtivos = false) const;
    QFuture<Usuario> criarFuncionario(const QString& autorId, const QString& estacionamentoId,
                                      const std::optional<QString>& id, const QString& nome) const;
    QFuture<Usuario> atualizar(const QString& usuarioId, const QString& autorId,
                               const AlteracaoUsuario& alteracao = {}) const;
    QFuture<void> definirPin(const QString& usuarioId, const QString& autorId,
                             const PinUsuario& pin = {}) const;

private:
    const AppDatabase* _banco;
    AuditoriaDao _auditoria;
};

} // namespace vallora
