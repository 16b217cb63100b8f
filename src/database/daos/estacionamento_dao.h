#pragma once

// The parking lot: created with its owner on the first run, read by id, its
// name and address saved from the settings, and its synchronisation secret,
// made the first time a backup or a synchronisation needs it.

#include "database/app_database.h"
#include "database/daos/auditoria_dao.h"

#include <QByteArray>
#include <QFuture>
#include <optional>

namespace vallora {

struct DonoEEstacionamento {
    Usuario dono;
    Estacionamento estacionamento;

    friend bool operator==(const DonoEEstacionamento&, const DonoEEstacionamento&) = default;
};

class EstacionamentoDao {
public:
    // Length of the synchronisation secret, in bytes.
    static constexpr int tamanhoSegredo = 32;

    explicit EstacionamentoDao(const AppDatabase& banco)
        : _banco(&banco)
        , _auditoria(banco) {}

    // ---- inside a job (joining the caller's transaction) ----------------------

    std::optional<Estacionamento> obter(Sqlite& db, const QString& id) const;
    DonoEEstacionamento criarComDono(Sqlite& db, const QString& endereco, const QString& nomeDono,
                                     const QString& nomeEstacionamento) const;
    Estacionamento atualizar(Sqlite& db, const QString& estacionamentoId, const QString& autorId,
                             const QString& endereco, const QString& nome) const;
    QByteArray garantirSegredoSync(Sqlite& db, const QString& estacionamentoId) const;

    // ---- jobs of their own ----------------------------------------------------------

    QFuture<std::optional<Estacionamento>> obter(const QString& id) const;
    QFuture<DonoEEstacionamento> criarComDono(const QString& endereco, const QString& nomeDono,
                                              const QString& nomeEstacionamento) const;
    QFuture<Estacionamento> atualizar(const QString& estacionamentoId, const QString& autorId,
                                      const QString& endereco, const QString& nome) const;
    QFuture<QByteArray> garantirSegredoSync(const QString& estacionamentoId) const;

private:
    const AppDatabase* _banco;
    AuditoriaDao _auditoria;
};

} // namespace vallora
