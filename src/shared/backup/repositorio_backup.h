#pragma once

#include "domain/enums/enums.h"
#include "domain/models/dados_backup.h"
#include "domain/models/resumo_importacao.h"

#include <QFuture>
#include <QString>
#include <optional>

namespace vallora {

// Where the stored data stands: `escritas` grows with every row written
// (negative when unknown); `epoca` and `sequencia` place it in the
// connection's diary of changes, whose numbers hold only for that `epoca`.
struct VersaoDados {
    qint64 escritas = -1;
    QString epoca;
    quint64 sequencia = 0;
};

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

    // Where the data stands now, so that a package collected at one
    // `escritas` can be handed out again while it holds. Unknown by default:
    // every package is then collected afresh and no changes are told apart.
    virtual QFuture<VersaoDados> versaoDados() { return QtFuture::makeReadyFuture(VersaoDados{}); }

    // The lot's rows written after `sequencia` `desde` of the diary, in the
    // package's form; nothing when only the whole package will do.
    virtual QFuture<std::optional<DadosBackup>> coletarAlteracoes(QString estacionamentoId,
                                                                   quint64 desde) {
        Q_UNUSED(estacionamentoId);
        Q_UNUSED(desde);
        return QtFuture::makeReadyFuture(std::optional<DadosBackup>());
    }
};

} // namespace vallora
