#pragma once

#include "domain/enums/enums.h"
#include "domain/models/dados_backup.h"
#include "domain/models/destino_pacote.h"
#include "domain/models/resumo_importacao.h"
#include "shared/my_preferences/futuros.h"

#include <QFuture>
#include <QString>
#include <functional>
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

    // The streaming forms of the two, so that no whole package is held as
    // records. By default they go through `coletar` and `mesclar`.
    //
    // `coletarFluxo` makes sure of the secret, then runs `tarefa` inside one
    // read transaction with a collect it may run as often as it needs, each
    // run giving the same records as `coletar`, list after list in the
    // package's order.
    //
    // By default the records collected run through `tarefa` on the thread
    // pool, once the collect has ended as seen on the calling thread (whose
    // event loop must run): the collect may end on the database's thread.
    virtual QFuture<void> coletarFluxo(QString estacionamentoId,
                                       std::function<void(const ColetaPacote&)> tarefa) {
        return terminadoAqui(coletar(std::move(estacionamentoId)))
            .then(QtFuture::Launch::Async, [tarefa = std::move(tarefa)](const DadosBackup& dados) {
                tarefa([&](DestinoPacote& destino) { enviarDados(dados, destino); });
            });
    }
    // `mesclar` of the package of lot `estacionamentoIdDoPacote` whose
    // records `alimentar` gives, kind after kind in the merge's order (the
    // lot, users, spots, monthly customers, their payments, shifts, head
    // counts, reservations, vehicles, price tables, their bands, movements,
    // audit events); it may run on the database's worker, inside the merge's
    // transaction, and what it throws rolls the merge back.
    virtual QFuture<ResumoImportacao>
    mesclarFluxo(QString estacionamentoIdDoPacote,
                 std::function<void(ReceptorRegistros&)> alimentar, QString autorId,
                 QString estacionamentoLocalId, QString hash, OrigemImportacao origem,
                 bool registrarHistorico) {
        DestinoDados destino;
        try {
            alimentar(destino);
        } catch (...) {
            return QtFuture::makeExceptionalFuture<ResumoImportacao>(std::current_exception());
        }
        destino.dados.estacionamentoId = std::move(estacionamentoIdDoPacote);
        return mesclar(std::move(destino.dados), std::move(autorId),
                       std::move(estacionamentoLocalId), std::move(hash), origem,
                       registrarHistorico);
    }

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
