/*
 * Passes the backup service's collecting and merging calls on to the DAO, and answers two
 * questions from the database itself: how far its data has moved, and what changed since a given
 * number. Those two run as jobs on the connection; without a database they fall back to the base
 * class.
 */
#include "shared/sync/automatica/repositorio_backup_dao.h"

#include "database/app_database.h"
#include "database/daos/backup_dao.h"
#include "database/daos/coleta_alteracoes.h"

#include <sqlite3.h>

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

QFuture<void> RepositorioBackupDao::coletarFluxo(QString estacionamentoId,
                                                 std::function<void(const ColetaPacote&)> tarefa) {
    return _dao.coletar(std::move(estacionamentoId), std::move(tarefa));
}

QFuture<ResumoImportacao> RepositorioBackupDao::mesclarFluxo(
    QString estacionamentoIdDoPacote, std::function<void(ReceptorRegistros&)> alimentar,
    QString autorId, QString estacionamentoLocalId, QString hash, OrigemImportacao origem,
    bool registrarHistorico) {
    // The DAO hands out a MesclagemEmCurso, while the caller's function knows only the
    // ReceptorRegistros interface; the lambda passes the one as the other.
    return _dao.mesclar(
        std::move(estacionamentoIdDoPacote),
        [alimentar = std::move(alimentar)](MesclagemEmCurso& mesclagem) { alimentar(mesclagem); },
        std::move(autorId), std::move(estacionamentoLocalId), std::move(hash), origem,
        registrarHistorico);
}

QFuture<VersaoDados> RepositorioBackupDao::versaoDados() {
    if (!_banco)
        return RepositorioBackup::versaoDados();
    // The connection's count of rows inserted, changed or deleted since it
    // opened: it only grows, and every write of the app goes through it. The
    // job runs after every job queued before it, so a write already
    // committed is counted.
    return _banco->executar([](Sqlite& db) {
        // The count and the diary's epoch and number are read in one job, so they describe the
        // same moment.
        return VersaoDados{static_cast<qint64>(sqlite3_total_changes64(db.bruto())),
                           db.diario().epoca(), db.diario().sequencia()};
    });
}

QFuture<std::optional<DadosBackup>> RepositorioBackupDao::coletarAlteracoes(QString estacionamentoId,
                                                                            quint64 desde) {
    if (!_banco)
        return RepositorioBackup::coletarAlteracoes(std::move(estacionamentoId), desde);
    // The lot's id is copied into the job, which may run after this call has returned.
    return _banco->executar([estacionamentoId, desde](Sqlite& db) {
        // The qualified name picks the free function; without it the lookup would stop at this
        // class's method of the same name.
        return vallora::coletarAlteracoes(db, estacionamentoId, desde);
    });
}

} // namespace vallora
