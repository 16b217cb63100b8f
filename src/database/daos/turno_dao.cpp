/*
 * Opens, closes, totals and lists work shifts. The methods that take a connection do the work;
 * those that return a future run the same work as a job, and the live list reruns the listing.
 * Opening and closing each check, write and record the audit event inside one transaction. Closing
 * counts the user's movements since the opening and stores the results in the shift's row. The
 * counts use a window condition whose SQL text and parameters come from two separate helpers,
 * which have to keep the same order.
 */
#include "database/daos/turno_dao.h"

#include "database/daos/dao_comum.h"
#include "domain/exceptions/regra_negocio_exception.h"

namespace vallora {

namespace {

// A stored UTC text has three decimals, six when the microseconds are not
// zero, so as texts "…07.120Z" sorts after "…07.120500Z" although it is the
// earlier instant. Without the "Z" the shorter text is a prefix of the longer
// one and the text order is the time order again. The plain comparisons on
// the whole milliseconds ("…07.120", a prefix of every text of that
// millisecond) keep the column's index usable; the trimmed ones are exact.
QString condicaoJanela(const QString& coluna) {
    // The four placeholders are bound by `parametrosJanela`: coarse start, coarse end, exact
    // start, exact end. A single `arg` call fills every `%1` with the quoted column.
    const QString c = entreAspas(coluna);
    return QStringLiteral("%1 >= ? AND %1 < ? AND rtrim(%1, 'Z') >= ? AND rtrim(%1, 'Z') < ?")
        .arg(c);
}

// The exact bound, in the form the trimmed column is compared with: "…07.120500Z" becomes
// "…07.120500" and "…07.120Z" becomes "…07.120".
QString semZ(const Instante& i) {
    QString texto = textoDeData(i.paraUtc());
    if (texto.endsWith(u'Z'))
        texto.chop(1);
    return texto;
}

// "2026-01-05T13:45:07.120": the millisecond of the instant, rounded down.
QString milissegundo(const Instante& i) {
    // The date takes 10 characters, the `T` one and the time with three decimals 12, so cutting at
    // 23 drops the `Z` and any microseconds.
    return textoDeData(i.paraUtc()).left(23);
}

// Appends the bounds after the parameters already in `p`, so the window condition has to be the
// last part of the caller's SQL. With a start of 07.120500 a row stored as "…07.120Z" passes the
// coarse test against "…07.120" but fails the exact one, since "…07.120" sorts before
// "…07.120500".
void parametrosJanela(Parametros& p, const Instante& inicio, const Instante& fim) {
    p.push_back(milissegundo(inicio));
    // One millisecond is added because the bound is rounded down. For an end of 08.000250 the
    // plain "…08.000" would drop a row at "…08.000100Z", which belongs to the window; "…08.001"
    // lets it through and the exact comparison decides.
    p.push_back(milissegundo(fim + std::chrono::milliseconds(1)));
    p.push_back(semZ(inicio));
    p.push_back(semZ(fim));
}

} // namespace

// The search for an open shift and the insert share one transaction, so the answer still holds
// when the row is written.
Turno TurnoDao::abrir(Sqlite& db, const QString& autorId, const QString& estacionamentoId,
                      const QString& usuarioId) const {
    return db.transacao([&] {
        const auto aberto = db.consultarUm(
            QStringLiteral("SELECT \"id\" FROM \"turnos\" WHERE \"usuario_id\" = ? AND "
                           "\"fechado_em\" IS NULL LIMIT 1"),
            {usuarioId});
        if (aberto)
            throw RegraNegocioException(
                QStringLiteral("Já existe um turno aberto para este usuário."));
        // One reading of the clock serves the row's creation, change and opening times, so they
        // are equal in a new shift.
        const Instante agora = agoraUtc();
        const Turno turno = inserirRetornando(db, TurnosCompanion::insert({
                                                      .id = novoId(),
                                                      .criadoEm = agora,
                                                      .alteradoEm = agora,
                                                      .autorId = autorId,
                                                      .estacionamentoId = estacionamentoId,
                                                      .usuarioId = usuarioId,
                                                      .abertoEm = agora,
                                                  }));
        _auditoria.registrar(db, autorId, QStringLiteral("abertura"), EntidadeAuditada::turno,
                             turno.id, QStringLiteral("Turno aberto"));
        return turno;
    });
}

Turno TurnoDao::fechar(Sqlite& db, const QString& turnoId, const QString& autorId,
                       const QString& observacao, std::optional<qint64> valorEmCaixa) const {
    // Needs no database, so it runs before the transaction. Zero is a valid amount, and none
    // passes as well.
    if (valorEmCaixa && *valorEmCaixa < 0)
        throw RegraNegocioException(QStringLiteral("O valor em caixa não pode ser negativo."));
    return db.transacao([&] {
        const Turno turno = exigirPorId<Turno>(db, turnoId);
        // A closed shift keeps its stored totals: a second closing would count again up to a later
        // moment and overwrite them.
        if (turno.fechadoEm)
            throw RegraNegocioException(QStringLiteral("Este turno já está fechado."));
        // The same instant ends the counted window and becomes `fechadoEm`, so the stored totals
        // cover exactly the period the row shows.
        const Instante agora = agoraUtc();
        // Counts by `turno.usuarioId`, not `autorId`: when a manager closes an employee's shift,
        // the numbers are the employee's and the manager appears only as author and in
        // `fechadoPorId`.
        const TotaisTurno t =
            totais(db, turno.estacionamentoId, turno.usuarioId, turno.abertoEm, agora);
        const Turno fechado = turno.copyWith(TurnosCompanion{
            .alteradoEm = agora,
            .autorId = autorId,
            .fechadoEm = std::optional<Instante>(agora),
            .fechadoPorId = std::optional<QString>(autorId),
            .totalEntradas = std::optional<qint64>(t.entradas),
            .totalSaidas = std::optional<qint64>(t.saidas),
            .totalCobrado = std::optional<qint64>(t.cobrado),
            .valorInformado = valorEmCaixa,
            .observacao = textoOuNulo(observacao),
        });
        // Throwing here leaves the transaction before the audit event, so no closing is recorded
        // for a row that was not written.
        if (!substituir(db, fechado))
            throw ErroLinhaAusente(Turnos::descricao().nomeSql, turnoId);
        _auditoria.registrar(db, autorId, QStringLiteral("fechamento"), EntidadeAuditada::turno,
                             turnoId,
                             QStringLiteral("%1 entradas, %2 saídas, %3")
                                 .arg(t.entradas)
                                 .arg(t.saidas)
                                 .arg(t.cobrado));
        return fechado;
    });
}

// Entries and exits are counted separately because each has its own author and time. If one user
// registers a car's entry and another its exit, the first gets one entry, the second one exit and
// the amount charged.
TotaisTurno TurnoDao::totais(Sqlite& db, const QString& estacionamentoId, const QString& usuarioId,
                             const Instante& inicio, const Instante& fim) const {
    Parametros pEntradas{estacionamentoId, usuarioId};
    parametrosJanela(pEntradas, inicio, fim);
    const auto entradas = db.consultarUm(
        QStringLiteral("SELECT count(\"id\") AS \"n\" FROM \"movimentacoes\" WHERE "
                       "\"estacionamento_id\" = ? AND \"autor_entrada_id\" = ? AND ") +
            condicaoJanela(QStringLiteral("entrada_registrada_em")),
        pEntradas);
    // A fresh parameter list: the window's four values must directly follow the two ids, as in the
    // first query.
    Parametros pSaidas{estacionamentoId, usuarioId};
    parametrosJanela(pSaidas, inicio, fim);
    const auto saidas = db.consultarUm(
        QStringLiteral("SELECT count(\"id\") AS \"n\", sum(\"valor_cobrado\") AS \"soma\" "
                       "FROM \"movimentacoes\" WHERE \"estacionamento_id\" = ? AND "
                       "\"autor_saida_id\" = ? AND ") +
            condicaoJanela(QStringLiteral("saida_registrada_em")),
        pSaidas);
    TotaisTurno t;
    if (entradas)
        t.entradas = entradas->inteiro(QStringLiteral("n")).value_or(0);
    if (saidas) {
        t.saidas = saidas->inteiro(QStringLiteral("n")).value_or(0);
        // SQL's `sum` gives NULL when no row matches, unlike `count`, which gives 0; the fallback
        // turns that into a charge of zero.
        t.cobrado = saidas->inteiro(QStringLiteral("soma")).value_or(0);
    }
    return t;
}

QList<Turno> TurnoDao::listar(Sqlite& db, const QString& estacionamentoId,
                              const std::optional<QString>& usuarioId) const {
    QString condicao = QStringLiteral("WHERE \"estacionamento_id\" = ?");
    Parametros parametros{estacionamentoId};
    // The extra condition and its parameter are added together, so the placeholders and the values
    // stay paired with or without a user.
    if (usuarioId) {
        condicao += QStringLiteral(" AND \"usuario_id\" = ?");
        parametros.push_back(*usuarioId);
    }
    condicao += QStringLiteral(" ORDER BY \"aberto_em\" DESC LIMIT %1").arg(limiteLista);
    const auto linhas = selecionar<Turno>(db, condicao, parametros);
    return QList<Turno>(linhas.begin(), linhas.end());
}

QFuture<Turno> TurnoDao::abrir(const QString& autorId, const QString& estacionamentoId,
                               const QString& usuarioId) const {
    // The job holds copies of the arguments and of this object, so it does not depend on the
    // caller's variables. The copied object still points to the same `AppDatabase`, which has to
    // outlive the job.
    return _banco->executar([self = *this, autorId, estacionamentoId, usuarioId](Sqlite& db) {
        return self.abrir(db, autorId, estacionamentoId, usuarioId);
    });
}

QFuture<Turno> TurnoDao::fechar(const QString& turnoId, const QString& autorId,
                                const QString& observacao,
                                std::optional<qint64> valorEmCaixa) const {
    return _banco->executar([self = *this, turnoId, autorId, observacao, valorEmCaixa](Sqlite& db) {
        return self.fechar(db, turnoId, autorId, observacao, valorEmCaixa);
    });
}

QFuture<TotaisTurno> TurnoDao::totais(const QString& estacionamentoId, const QString& usuarioId,
                                      const Instante& inicio, const Instante& fim) const {
    return _banco->executar([self = *this, estacionamentoId, usuarioId, inicio, fim](Sqlite& db) {
        return self.totais(db, estacionamentoId, usuarioId, inicio, fim);
    });
}

Inscricao TurnoDao::observar(QObject* contexto, const QString& estacionamentoId,
                             const std::optional<QString>& usuarioId,
                             std::function<void(const QList<Turno>&)> aoResultado,
                             std::function<void(const QString&)> aoErro) const {
    // Only `turnos` is named as a source, so movements registered during an open shift do not by
    // themselves cause a new list.
    return _banco->observar<QList<Turno>>(
        contexto, {Turnos::descricao().nomeSql},
        [self = *this, estacionamentoId, usuarioId](Sqlite& db) {
            return self.listar(db, estacionamentoId, usuarioId);
        },
        std::move(aoResultado), std::move(aoErro));
}

} // namespace vallora
