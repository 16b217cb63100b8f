#pragma once

// The backup service's access to the database: collecting and merging
// through `BackupDao`.

#include "shared/backup/repositorio_backup.h"

namespace vallora {

class BackupDao;

class RepositorioBackupDao : public RepositorioBackup {
public:
    explicit RepositorioBackupDao(const BackupDao& dao)
        : _dao(dao) {}

    QFuture<DadosBackup> coletar(QString estacionamentoId) override;
    QFuture<ResumoImportacao> mesclar(DadosBackup dados, QString autorId,
                                      QString estacionamentoLocalId, QString hash,
                                      OrigemImportacao origem, bool registrarHistorico) override;

private:
    const BackupDao& _dao;
};

} // namespace vallora
