/*
 * Gathers the data of one lot for a package, keeps the tally of an import and serves the live
 * lists of conflicts and past imports. A collection first secures the lot's secret in one
 * transaction, then hands the caller's task a function that sends everything to a destination
 * inside a second one. That function walks the lists in a fixed order, each between an opening and
 * a closing call, and streams the rows; lists not selected by the lot itself are reached through
 * ids read from another table.
 */
#include "database/daos/backup_dao.h"

#include "database/daos/dao_comum.h"
#include "database/daos/estacionamento_dao.h"
#include "database/escrita.h"
#include "database/escrita_json.h"
#include "database/leitura.h"

#include <QSet>

namespace vallora {

namespace {

// "?, ?, ?" for a slice.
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

Parametros parametrosDe(const QStringList& ids) {
    Parametros p;
    p.reserve(static_cast<size_t>(ids.size()));
    for (const QString& id : ids)
        p.emplace_back(id);
    return p;
}

template <RegistroTabela R> QList<R> comoLista(std::vector<R> registros) {
    QList<R> lista;
    lista.reserve(static_cast<qsizetype>(registros.size()));
    for (auto& r : registros)
        lista.append(std::move(r));
    return lista;
}

} // namespace

const QStringList& BackupDao::rotulos() {
    static const QStringList r{
        QStringLiteral("Estacionamento"),
        QStringLiteral("Usuários"),
        QStringLiteral("Vagas"),
        QStringLiteral("Mensalistas"),
        QStringLiteral("Pagamentos de mensalidade"),
        QStringLiteral("Turnos"),
        QStringLiteral("Contagens"),
        QStringLiteral("Reservas"),
        QStringLiteral("Veículos"),
        QStringLiteral("Tabelas de preços"),
        QStringLiteral("Faixas de preço"),
        QStringLiteral("Movimentações"),
    };
    return r;
}

// Labels stand in the order of their first row, and one without rows is absent rather than zero:
// Vagas, Usuários, Vagas gives Vagas 2, Usuários 1.
void BackupDao::Acumulador::inserido(const QString& rotulo) {
    for (auto& [r, n] : inseridos)
        if (r == rotulo) {
            ++n;
            return;
        }
    inseridos.append({rotulo, 1});
}

// Widens, for each vagaId, the span of entry times written, and lists each vagaId once. Entries at
// 10:00, 08:00 and 09:00 leave de at 08:00 and ate at 10:00; the first sets both ends, so min and
// max need no empty case.
void BackupDao::Acumulador::movimentacaoEscrita(const Movimentacao& m) {
    const Instante& em = m.entradaInformadaEm;
    auto it = faixasEscritas.find(m.vagaId);
    if (it == faixasEscritas.end()) {
        vagasEscritas << m.vagaId;
        faixasEscritas.insert(m.vagaId, {em, em});
    } else {
        it->de = std::min(it->de, em);
        it->ate = std::max(it->ate, em);
    }
}

ResumoImportacao BackupDao::Acumulador::resumo() const {
    ResumoImportacao r;
    r.inseridos = inseridos;
    r.ignorados = ignorados;
    r.conflitosResolvidos = conflitosResolvidos;
    r.pendentesRevisao = pendentesRevisao;
    r.conflitosParaRever = conflitosParaRever;
    return r;
}

// ---- collecting ------------------------------------------------------------------

namespace {

// The lot's rows in id order are read along the primary key's index, which
// holds them in that order: the lot's own index would find the same rows
// in another order and sort them all, whole rows, in a temporary B-tree (a
// file holds one lot, or a few: the rows of another lot are passed over).
// The unary plus keeps the planner off the lot's index.
const QString doLoteEmOrdemDeId =
    QStringLiteral("WHERE +\"estacionamento_id\" = ? ORDER BY \"id\"");

// The rows of `sql` as records, streamed. A stream that writes the
// package's JSON text takes each row straight from the statement, with the
// same bytes, without the record being made.
template <RegistroTabela R>
void enviar(Sqlite& db, const QString& sql, const Parametros& parametros, DestinoPacote& destino) {
    if (auto* const json = dynamic_cast<EscritorDados*>(&destino)) {
        // The reader is built from the cursor at the first row and reused for the rest; a query
        // without rows builds none.
        std::optional<LeitorRegistro<R>> leitor;
        db.percorrer(sql, parametros, [&](const Cursor& c) {
            if (!leitor)
                leitor.emplace(c);
            json->linha(c, *leitor);
        });
        return;
    }
    paraCadaRegistro<R>(db, sql, parametros, [&](R&& r) { destino.registro(r); });
}

// The rows of the lot, in id order, streamed.
template <RegistroTabela R>
void doLoteEm(Sqlite& db, const QString& estacionamentoId, DestinoPacote& destino) {
    static const QString sql = detalhe::selecaoDe<R>() + doLoteEmOrdemDeId;
    enviar<R>(db, sql, {estacionamentoId}, destino);
}

// The rows whose `coluna` is among `ids`, slice after slice, each slice in id
// order, streamed.
template <RegistroTabela R>
void porLotesEm(Sqlite& db, const QString& coluna, const QStringList& ids, DestinoPacote& destino) {
    // Order holds within a slice only, and an id that falls in two slices would send its row
    // twice, so callers pass ids without repeats.
    for (const QStringList& lote : BackupDao::_lotes(ids)) {
        const QString sql =
            detalhe::selecaoDe<R>() + QStringLiteral("WHERE %1 IN (%2) ORDER BY \"id\"")
                                          .arg(entreAspas(coluna), marcas(lote.size()));
        enviar<R>(db, sql, parametrosDe(lote), destino);
    }
}

// The list is opened and closed even when no row is sent, so the destination still hears of an
// empty list. An exception while sending leaves it unclosed.
template <RegistroTabela R>
void lista(DestinoPacote& destino, const std::function<void()>& enviar) {
    destino.abrir(listaDe<R>());
    enviar();
    destino.fechar(listaDe<R>());
}

// A column of the lot's rows in id order (the ids that select the rows of
// the lists that hang on them).
QStringList colunaDoLote(Sqlite& db, const QString& tabela, const QString& coluna,
                         const QString& estacionamentoId, bool distintos) {
    // The ids are gathered in full before any dependent row is read. With distintos, a, b, a gives
    // a, b in order of first appearance; the set takes its copy before the value is moved into the
    // list.
    QStringList r;
    QSet<QString> vistos;
    db.percorrer(QStringLiteral("SELECT %1 FROM %2 ").arg(entreAspas(coluna), entreAspas(tabela)) +
                     doLoteEmOrdemDeId,
                 {estacionamentoId}, [&](const Cursor& c) {
                     QString v = c.texto(0);
                     if (distintos) {
                         if (vistos.contains(v))
                             return;
                         vistos.insert(v);
                     }
                     r << std::move(v);
                 });
    return r;
}

} // namespace

void BackupDao::coletar(Sqlite& db, const QString& estacionamentoId,
                        const std::function<void(const Coleta&)>& tarefa) const {
    // A transaction of its own, ahead of the reading: when no outer one is open, what is written
    // here stays committed even if the task fails later, and the lot's row read below already
    // carries it.
    db.transacao([&] { _banco->estacionamentoDao().garantirSegredoSync(db, estacionamentoId); });
    db.transacao([&] {
        // The function refers to this call's locals, so the task must use it before returning and
        // not keep it. The transaction stays open for the whole task, which gives all the lists
        // one state of the database.
        const Coleta coleta = [&](DestinoPacote& destino) {
            _coletarNaTransacao(db, estacionamentoId, destino);
        };
        tarefa(coleta);
    });
}

void BackupDao::_coletarNaTransacao(Sqlite& db, const QString& estacionamentoId,
                                    DestinoPacote& d) const {
    const QString& E = estacionamentoId;
    d.inicio(E);
    // The lot's own row is found by its id, not by estacionamento_id; an unknown lot gives an
    // empty list here, not an error.
    lista<Estacionamento>(d, [&] {
        enviar<Estacionamento>(
            db, detalhe::selecaoDe<Estacionamento>() + QStringLiteral("WHERE \"id\" = ?"), {E}, d);
    });
    lista<Usuario>(d, [&] { doLoteEm<Usuario>(db, E, d); });
    lista<Vaga>(d, [&] { doLoteEm<Vaga>(db, E, d); });
    // The vehicles of the lot's movements, in the order their first movement
    // comes by id.
    lista<Veiculo>(d, [&] {
        // Several movements can share a vehicle, hence the distinct ids. If a slice held two, v9,
        // v2, v5 would be sent as v2, v9, v5: first use picks the slice, the id orders it.
        porLotesEm<Veiculo>(db, QStringLiteral("id"),
                            colunaDoLote(db, QStringLiteral("movimentacoes"),
                                         QStringLiteral("veiculo_id"), E, true),
                            d);
    });
    lista<TabelaPreco>(d, [&] { doLoteEm<TabelaPreco>(db, E, d); });
    lista<FaixaPreco>(d, [&] {
        porLotesEm<FaixaPreco>(
            db, QStringLiteral("tabela_preco_id"),
            colunaDoLote(db, QStringLiteral("tabelas_preco"), QStringLiteral("id"), E, false), d);
    });
    lista<Movimentacao>(d, [&] { doLoteEm<Movimentacao>(db, E, d); });
    // No condition on the lot: the whole trail is sent, oldest first, with the id settling equal
    // times.
    lista<EventoAuditoria>(d, [&] {
        static const QString sql = detalhe::selecaoDe<EventoAuditoria>() +
                                   QStringLiteral("ORDER BY \"ocorrido_em\" ASC, \"id\" ASC");
        enviar<EventoAuditoria>(db, sql, {}, d);
    });
    lista<Mensalista>(d, [&] { doLoteEm<Mensalista>(db, E, d); });
    lista<PagamentoMensalidade>(d, [&] {
        porLotesEm<PagamentoMensalidade>(
            db, QStringLiteral("mensalista_id"),
            colunaDoLote(db, QStringLiteral("mensalistas"), QStringLiteral("id"), E, false), d);
    });
    lista<Turno>(d, [&] { doLoteEm<Turno>(db, E, d); });
    lista<Contagem>(d, [&] { doLoteEm<Contagem>(db, E, d); });
    lista<ReservaVaga>(d, [&] { doLoteEm<ReservaVaga>(db, E, d); });
    // Reached only when every list went through; an exception from a query or the destination
    // skips it.
    d.fim();
}

DadosBackup BackupDao::coletar(Sqlite& db, const QString& estacionamentoId) const {
    DestinoDados destino;
    coletar(db, estacionamentoId, [&](const Coleta& coleta) { coleta(destino); });
    // A member of a local is not moved implicitly; without the move the collected data would be
    // copied.
    return std::move(destino.dados);
}

QFuture<DadosBackup> BackupDao::coletar(const QString& estacionamentoId) const {
    // Uses executar, not transacao: an outer transaction would take in both of coletar's, and a
    // failure would then undo the first as well.
    return _banco->executar([self = *this, estacionamentoId](Sqlite& db) {
        return self.coletar(db, estacionamentoId);
    });
}

QFuture<void> BackupDao::coletar(QString estacionamentoId,
                                 std::function<void(const Coleta&)> tarefa) const {
    // The task runs on the worker and holds up the other jobs until it ends, so it must not wait
    // for one of them.
    return _banco->executar(
        [self = *this, estacionamentoId = std::move(estacionamentoId),
         tarefa = std::move(tarefa)](Sqlite& db) { self.coletar(db, estacionamentoId, tarefa); });
}

// ---- live lists ------------------------------------------------------------------

QList<ConflitoMesclagem> BackupDao::conflitosPendentes(Sqlite& db) const {
    // A decided conflict drops out, since resolverConflito moves its status off pendente; the id
    // orders those created at the same time.
    return comoLista(selecionar<ConflitoMesclagem>(
        db,
        QStringLiteral("WHERE \"status\" IS NOT NULL AND \"status\" = ? "
                       "ORDER BY \"criado_em\" DESC, \"id\" DESC"),
        {nomeDe(StatusConflito::pendente)}));
}

QList<BackupImportacao> BackupDao::historico(Sqlite& db) const {
    return comoLista(selecionar<BackupImportacao>(
        db, QStringLiteral("ORDER BY \"importado_em\" DESC, \"id\" DESC")));
}

Inscricao BackupDao::observarConflitosPendentes(
    QObject* contexto, std::function<void(const QList<ConflitoMesclagem>&)> aoResultado,
    std::function<void(const QString&)> aoErro) const {
    return _banco->observar<QList<ConflitoMesclagem>>(
        contexto, {QString::fromLatin1(ConflitosMesclagem::nomeSql)},
        [self = *this](Sqlite& db) { return self.conflitosPendentes(db); }, std::move(aoResultado),
        std::move(aoErro));
}

Inscricao
BackupDao::observarHistorico(QObject* contexto,
                             std::function<void(const QList<BackupImportacao>&)> aoResultado,
                             std::function<void(const QString&)> aoErro) const {
    // The caller has to keep the returned handle: destroying it ends the deliveries.
    return _banco->observar<QList<BackupImportacao>>(
        contexto, {QString::fromLatin1(BackupsImportacao::nomeSql)},
        [self = *this](Sqlite& db) { return self.historico(db); }, std::move(aoResultado),
        std::move(aoErro));
}

} // namespace vallora
