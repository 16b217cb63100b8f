/*
 * Builds a package of the rows of one lot written after a given diary number. The diary names the
 * changed rowids for each table, and those rows are read back in slices with a condition that
 * keeps only the lot's own. Vehicles come in two passes, the second depending on the movements
 * already collected, so the order of the steps matters there. All reads share one transaction, so
 * the lists describe the same state of the database.
 */
#include "database/daos/coleta_alteracoes.h"

#include "database/daos/backup_dao.h"
#include "database/escrita.h"
#include "database/sqlite.h"

#include <QSet>
#include <algorithm>

namespace vallora {

namespace {

// Placeholders for an IN list: 3 gives "?, ?, ?". Only the marks enter the SQL text; the values
// are bound separately, so `n` must equal the number of values bound for the list.
QString marcas(qsizetype n) {
    QString s;
    s.reserve(n * 3);
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0)
            s += QStringLiteral(", ");
        s += u'?';
    }
    return s;
}

// The rows of R's table among `rowids` that pass `condicao` (which may hold
// "?" for `extras`), slice after slice of 500, each slice in id order.
template <RegistroTabela R>
QList<R> linhas(Sqlite& db, const QList<qint64>& rowids, const QString& condicao,
                const Parametros& extras) {
    QList<R> lista;
    // Slicing bounds the number of parameters in each statement: 1200 rowids make three queries,
    // of 500, 500 and 200. The order by id therefore holds inside a slice, not across the whole
    // result.
    for (qsizetype i = 0; i < rowids.size(); i += LotesIds::tamanhoPadrao) {
        const qsizetype n = std::min<qsizetype>(LotesIds::tamanhoPadrao, rowids.size() - i);
        Parametros p;
        p.reserve(static_cast<size_t>(n) + extras.size());
        for (qsizetype j = 0; j < n; ++j)
            p.emplace_back(static_cast<qint64>(rowids[i + j]));
        // Binding goes by position: the rowids fill the IN list, which comes first in the SQL, and
        // the extras fill the marks in `condicao` after it. They are bound again for each slice,
        // since each slice is a statement of its own.
        p.insert(p.end(), extras.begin(), extras.end());
        // A rowid whose row no longer exists matches nothing, so the result can be shorter than
        // `rowids`.
        QString resto = QStringLiteral("WHERE rowid IN (%1)").arg(marcas(n));
        if (!condicao.isEmpty())
            resto += QStringLiteral(" AND ") + condicao;
        resto += QStringLiteral(" ORDER BY \"id\"");
        for (auto& r : selecionar<R>(db, resto, p))
            lista.append(std::move(r));
    }
    return lista;
}

template <RegistroTabela R>
QList<R> alteradas(Sqlite& db, quint64 desde, const QString& condicao, const Parametros& extras) {
    const QString tabela = descricaoDe<R>().nomeSql;
    const QList<qint64> rowids = db.diario().alteradasDesde(tabela, desde);
    if (rowids.isEmpty())
        return {};
    return linhas<R>(db, rowids, condicao, extras);
}

} // namespace

std::optional<DadosBackup> coletarAlteracoes(Sqlite& db, const QString& estacionamentoId,
                                             quint64 desde) {
    // Nothing and an empty package mean different things: a known `desde` with no later writes
    // still returns a package, with empty lists.
    if (!db.diario().conhece(desde))
        return std::nullopt;
    const Parametros lote{estacionamentoId};
    const QString doLote = QStringLiteral("\"estacionamento_id\" = ?");
    return db.transacao([&] {
        DadosBackup d;
        d.estacionamentoId = estacionamentoId;
        // The lot's own row is matched by its `id`; the other tables point to it through
        // `estacionamento_id`.
        d.estacionamentos = alteradas<Estacionamento>(db, desde, QStringLiteral("\"id\" = ?"), lote);
        d.usuarios = alteradas<Usuario>(db, desde, doLote, lote);
        d.vagas = alteradas<Vaga>(db, desde, doLote, lote);
        d.tabelasPreco = alteradas<TabelaPreco>(db, desde, doLote, lote);
        // Bands hold no lot column here, so the lot is reached through their price table. The
        // subquery looks at all the lot's tables, so a changed band is carried even when its table
        // did not change.
        d.faixasPreco = alteradas<FaixaPreco>(
            db, desde,
            QStringLiteral("\"tabela_preco_id\" IN (SELECT \"id\" FROM \"tabelas_preco\" "
                           "WHERE \"estacionamento_id\" = ?)"),
            lote);
        d.movimentacoes = alteradas<Movimentacao>(db, desde, doLote, lote);
        d.mensalistas = alteradas<Mensalista>(db, desde, doLote, lote);
        d.pagamentosMensalidade = alteradas<PagamentoMensalidade>(
            db, desde,
            QStringLiteral("\"mensalista_id\" IN (SELECT \"id\" FROM \"mensalistas\" "
                           "WHERE \"estacionamento_id\" = ?)"),
            lote);
        d.turnos = alteradas<Turno>(db, desde, doLote, lote);
        d.contagens = alteradas<Contagem>(db, desde, doLote, lote);
        d.reservas = alteradas<ReservaVaga>(db, desde, doLote, lote);

        // A vehicle is tied to the lot only by its movements. EXISTS yields a vehicle once however
        // many movements it has, and those movements need not have changed themselves.
        d.veiculos = alteradas<Veiculo>(
            db, desde,
            QStringLiteral("EXISTS (SELECT 1 FROM \"movimentacoes\" AS m WHERE m.\"veiculo_id\" = "
                           "\"veiculos\".\"id\" AND m.\"estacionamento_id\" = ?)"),
            lote);
        // Second pass: vehicles that did not change but are referenced by a carried movement.
        // `vistos` starts with the vehicles already taken and grows along the way, so no id is
        // fetched twice. With A already taken and movements of A, B and B, `faltam` ends up as
        // just B.
        QSet<QString> vistos;
        for (const Veiculo& v : std::as_const(d.veiculos))
            vistos.insert(v.id);
        QStringList faltam;
        for (const Movimentacao& m : std::as_const(d.movimentacoes)) {
            if (!vistos.contains(m.veiculoId)) {
                vistos.insert(m.veiculoId);
                faltam << m.veiculoId;
            }
        }
        // These are looked up by id, not through the diary, because they were not among the
        // changed rows. They are appended after the first pass, so `veiculos` as a whole is not in
        // id order.
        for (const QStringList& fatia : BackupDao::_lotes(faltam)) {
            Parametros p;
            for (const QString& id : fatia)
                p.emplace_back(id);
            for (auto& v : selecionar<Veiculo>(
                     db, QStringLiteral("WHERE \"id\" IN (%1) ORDER BY \"id\"").arg(marcas(fatia.size())),
                     p))
                d.veiculos.append(std::move(v));
        }

        // With an empty condition only the rowids filter, so the extras must be empty too: there
        // is no mark left to bind them to.
        d.eventosAuditoria = alteradas<EventoAuditoria>(db, desde, QString(), {});
        // The slices arrive ordered by id, so the time order has to be made here over the whole
        // list. The id breaks ties between events of the same instant, which keeps the order the
        // same from run to run.
        std::sort(d.eventosAuditoria.begin(), d.eventosAuditoria.end(),
                  [](const EventoAuditoria& a, const EventoAuditoria& b) {
                      if (a.ocorridoEm != b.ocorridoEm)
                          return a.ocorridoEm.antesDe(b.ocorridoEm);
                      return a.id < b.id;
                  });
        return d;
    });
}

} // namespace vallora
