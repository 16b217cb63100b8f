/*
 * Implements the repository interface of the backup service over a DAO and an optional database
 * handle. It keeps no data of its own between calls, so what it answers comes from those two or
 * from the base class.
 */
#pragma once

// The backup service's access to the database: collecting and merging
// through `BackupDao`.

#include "shared/backup/repositorio_backup.h"

namespace vallora {

// Declared only, as a reference and a pointer need no full type; whoever includes this header is
// spared the database headers.
class AppDatabase;
class BackupDao;

class RepositorioBackupDao : public RepositorioBackup {
public:
    // With `banco`, `versaoDados` counts the rows its connection wrote.
    explicit RepositorioBackupDao(const BackupDao& dao, const AppDatabase* banco = nullptr)
        : _dao(dao)
        , _banco(banco) {}

    QFuture<DadosBackup> coletar(QString estacionamentoId) override;
    QFuture<ResumoImportacao> mesclar(DadosBackup dados, QString autorId,
                                      QString estacionamentoLocalId, QString hash,
                                      OrigemImportacao origem, bool registrarHistorico) override;
    QFuture<void> coletarFluxo(QString estacionamentoId,
                               std::function<void(const ColetaPacote&)> tarefa) override;
    QFuture<ResumoImportacao> mesclarFluxo(QString estacionamentoIdDoPacote,
                                           std::function<void(ReceptorRegistros&)> alimentar,
                                           QString autorId, QString estacionamentoLocalId,
                                           QString hash, OrigemImportacao origem,
                                           bool registrarHistorico) override;
    QFuture<VersaoDados> versaoDados() override;
    QFuture<std::optional<DadosBackup>> coletarAlteracoes(QString estacionamentoId,
                                                          quint64 desde) override;

private:
    // Not owned: the DAO must outlive this object.
    const BackupDao& _dao;
    // Not owned and may be null; versaoDados() and coletarAlteracoes() then give the base class's
    // answer.
    const AppDatabase* _banco;
};

} // namespace vallora
