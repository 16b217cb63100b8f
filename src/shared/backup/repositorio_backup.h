#pragma once

#include "domain/enums/enums.h"
#include "domain/models/dados_backup.h"
#include "domain/models/resumo_importacao.h"

#include <QFuture>
#include <QString>

namespace vallora {

// What the backup service needs of the data access layer: collecting a lot's
// data and merging a received package (`BackupDao.coletar` and `mesclar`).
class RepositorioBackup {
public:
    virtual ~RepositorioBackup() = default;

    // The lot's data, its synchronisation secret made sure of first.
    virtual QFuture<DadosBackup> coletar(QString estacionamentoId) = 0;

    // Merges in one transaction. Refuses a package of another lot (rule
    // failure) and, when `registrarHistorico`, one whose hash was already
    // imported (BackupJaImportadoException).
    virtual QFuture<ResumoImportacao> mesclar(DadosBackup dados, QString autorId,
                                              QString estacionamentoLocalId, QString hash,
                                              OrigemImportacao origem, bool registrarHistorico) = 0;

    // A number that changes whenever the stored data may have changed (it
    // grows with every row written), so that a package collected at one
    // value can be handed out again while the value holds. Negative when
    // unknown: every package is then collected afresh.
    virtual QFuture<qint64> versaoDados() { return QtFuture::makeReadyFuture(qint64{-1}); }
};

} // namespace vallora
