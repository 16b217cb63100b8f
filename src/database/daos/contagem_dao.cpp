/*
 * Stores head counts of a lot beside the number of open movements found at that moment, and lists
 * them again. The overloads taking a `Sqlite&` do the work inside a job; those returning a future
 * only queue a job that calls them. Storing a count also writes an audit entry, and
 * `registrarComPatio` wraps that same step to add the list of open movements. The live query
 * re-runs the listing when the counts table is written.
 */
#include "database/daos/contagem_dao.h"

#include "database/daos/dao_comum.h"
#include "database/daos/movimentacao_dao.h"
#include "domain/exceptions/regra_negocio_exception.h"

namespace vallora {

Contagem ContagemDao::registrar(Sqlite& db, qint64 contados, const QString& estacionamentoId,
                                const QString& observacao, const QString& usuarioId) const {
    // Both ends are accepted: 0 is a valid count of an empty yard and 9999 passes, while -1 and
    // 10000 throw before anything is read or written.
    if (contados < 0 || contados > maximoContados)
        throw RegraNegocioException(
            QStringLiteral("Informe quantos veículos você contou (de 0 a 9999)."));
    return db.transacao([&] {
        // A movement is open while it has no registered exit. This must stay the same notion of
        // open that `listarAtivas` uses, or the stored number and the list in `registrarComPatio`
        // would part ways.
        const auto abertos = db.consultarUm(
            QStringLiteral("SELECT count(\"id\") AS \"n\" FROM \"movimentacoes\" WHERE "
                           "\"estacionamento_id\" = ? AND \"saida_registrada_em\" IS NULL"),
            {estacionamentoId});
        const qint64 esperados = abertos ? abertos->inteiro(QStringLiteral("n")).value_or(0) : 0;
        // Read once, so creation, change and count times of the row are exactly equal.
        const Instante agora = agoraUtc();
        // The row as stored is returned, and its id is what the audit entry below refers to, so
        // the insert has to come first.
        const Contagem contagem = inserirRetornando(db, ContagensCompanion::insert({
                                                            .id = novoId(),
                                                            .criadoEm = agora,
                                                            .alteradoEm = agora,
                                                            .autorId = usuarioId,
                                                            .estacionamentoId = estacionamentoId,
                                                            .usuarioId = usuarioId,
                                                            .contadoEm = agora,
                                                            .contados = contados,
                                                            .esperados = esperados,
                                                            .observacao = textoOuNulo(observacao),
                                                        }));
        // Written in the same transaction as the count. The detail keeps both numbers as text, for
        // example "contados 12, esperados 14"; a difference is recorded, not rejected.
        _auditoria.registrar(
            db, usuarioId, QStringLiteral("contagem"), EntidadeAuditada::contagem, contagem.id,
            QStringLiteral("contados %1, esperados %2").arg(contados).arg(esperados));
        return contagem;
    });
}

ContagemRegistrada ContagemDao::registrarComPatio(Sqlite& db, qint64 contados,
                                                  const QString& estacionamentoId,
                                                  const QString& observacao,
                                                  const QString& usuarioId) const {
    return db.transacao([&] {
        // The inner call opens a transaction too and joins this one. An out-of-range count throws
        // from here, before the yard is listed.
        Contagem contagem = registrar(db, contados, estacionamentoId, observacao, usuarioId);
        QList<MovimentacaoDetalhada> noPatio =
            MovimentacaoDao(*_banco).listarAtivas(db, estacionamentoId);
        return ContagemRegistrada{std::move(contagem), std::move(noPatio)};
    });
}

// Without `usuarioId` the counts of all users of the lot are listed; with it, only that user's.
QList<Contagem> ContagemDao::listar(Sqlite& db, const QString& estacionamentoId,
                                    const std::optional<QString>& usuarioId) const {
    QString condicao = QStringLiteral("WHERE \"estacionamento_id\" = ?");
    Parametros parametros{estacionamentoId};
    if (usuarioId) {
        // The extra mark and its value are added together, in this order, because parameters are
        // matched by position: lot first, user second.
        condicao += QStringLiteral(" AND \"usuario_id\" = ?");
        parametros.push_back(*usuarioId);
    }
    // The limit can go into the text because it is a constant of the class; values from the caller
    // are always bound. Sorting newest first makes the limit drop the oldest counts.
    condicao += QStringLiteral(" ORDER BY \"contado_em\" DESC LIMIT %1").arg(limiteLista);
    const auto linhas = selecionar<Contagem>(db, condicao, parametros);
    return QList<Contagem>(linhas.begin(), linhas.end());
}

QFuture<Contagem> ContagemDao::registrar(qint64 contados, const QString& estacionamentoId,
                                         const QString& observacao,
                                         const QString& usuarioId) const {
    // The job may run after the caller has returned, so it holds copies of the arguments and of
    // the DAO. The copied DAO still points to the same `AppDatabase`, which must outlive the job.
    return _banco->executar(
        [self = *this, contados, estacionamentoId, observacao, usuarioId](Sqlite& db) {
            return self.registrar(db, contados, estacionamentoId, observacao, usuarioId);
        });
}

QFuture<ContagemRegistrada> ContagemDao::registrarComPatio(qint64 contados,
                                                           const QString& estacionamentoId,
                                                           const QString& observacao,
                                                           const QString& usuarioId) const {
    return _banco->executar(
        [self = *this, contados, estacionamentoId, observacao, usuarioId](Sqlite& db) {
            // Passing `db` selects the overload that works inside the job, not this one, which
            // would queue another.
            return self.registrarComPatio(db, contados, estacionamentoId, observacao, usuarioId);
        });
}

Inscricao ContagemDao::observar(QObject* contexto, const QString& estacionamentoId,
                                const std::optional<QString>& usuarioId,
                                std::function<void(const QList<Contagem>&)> aoResultado,
                                std::function<void(const QString&)> aoErro) const {
    // Only the counts table is watched: a later entry or exit does not refresh the list, and need
    // not, since `esperados` was fixed when the count was stored.
    return _banco->observar<QList<Contagem>>(
        contexto, {Contagens::descricao().nomeSql},
        [self = *this, estacionamentoId, usuarioId](Sqlite& db) {
            return self.listar(db, estacionamentoId, usuarioId);
        },
        std::move(aoResultado), std::move(aoErro));
}

} // namespace vallora
