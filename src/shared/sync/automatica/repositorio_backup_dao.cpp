#include "shared/sync/automatica/repositorio_backup_dao.h"

#include "database/daos/backup_dao.h"

namespace vallora {

QFuture<DadosBackup> RepositorioBackupDao::coletar(QString estacionamentoId) {
    return _dao.coletar(estacionamentoId);
}

QFuture<ResumoImportacao> RepositorioBackupDao::mesclar(DadosBackup dados, QString autorId,
                                                        QString estacionamentoLocalId, QString hash,
                                                        OrigemImportacao origem,
                                                        bool registrarHistorico) {
    return _dao.mesclar(std::move(dados), std::move(autorId), std::move(estacionamentoLocalId),
                        std::move(hash), origem, registrarHistorico);
}

} // namespace vallora
