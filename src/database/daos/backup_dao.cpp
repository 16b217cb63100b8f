#include "database/daos/backup_dao.h"

#include "database/daos/dao_comum.h"
#include "database/daos/estacionamento_dao.h"
#include "database/escrita.h"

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

// The rows of the lot, in id order.
template <RegistroTabela R> QList<R> doLote(Sqlite& db, const QString& estacionamentoId) {
    return comoLista(selecionar<R>(
        db, QStringLiteral("WHERE \"estacionamento_id\" = ? ORDER BY \"id\""), {estacionamentoId}));
}

// The rows whose `coluna` is among `ids`, slice after slice, each slice in id
// order.
template <RegistroTabela R>
QList<R> porLotes(Sqlite& db, const QString& coluna, const QStringList& ids) {
    QList<R> lista;
    for (const QStringList& lote : BackupDao::_lotes(ids)) {
        const QString resto = QStringLiteral("WHERE %1 IN (%2) ORDER BY \"id\"")
                                  .arg(entreAspas(coluna), marcas(lote.size()));
        for (auto& r : selecionar<R>(db, resto, parametrosDe(lote)))
            lista.append(std::move(r));
    }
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

void BackupDao::Acumulador::inserido(const QString& rotulo) {
    for (auto& [r, n] : inseridos)
        if (r == rotulo) {
            ++n;
            return;
        }
    inseridos.append({rotulo, 1});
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

DadosBackup BackupDao::coletar(Sqlite& db, const QString& estacionamentoId) const {
    // In its own transaction: the secret stays stored even if a read below
    // fails, and the lot row read afterwards always carries it.
    db.transacao([&] { _banco->estacionamentoDao().garantirSegredoSync(db, estacionamentoId); });

    // Every read in one transaction, so a price version or an entry saved by
    // another job cannot land between two lists (a movement naming a price
    // table the package does not carry).
    return db.transacao([&] {
        DadosBackup d;
        d.estacionamentoId = estacionamentoId;
        d.tabelasPreco = doLote<TabelaPreco>(db, estacionamentoId);
        d.movimentacoes = doLote<Movimentacao>(db, estacionamentoId);

        QStringList tabelas;
        tabelas.reserve(d.tabelasPreco.size());
        for (const auto& t : std::as_const(d.tabelasPreco))
            tabelas << t.id;
        d.faixasPreco = porLotes<FaixaPreco>(db, QStringLiteral("tabela_preco_id"), tabelas);

        QStringList veiculos;
        QSet<QString> vistos;
        for (const auto& m : std::as_const(d.movimentacoes))
            if (!vistos.contains(m.veiculoId)) {
                vistos.insert(m.veiculoId);
                veiculos << m.veiculoId;
            }
        d.veiculos = porLotes<Veiculo>(db, QStringLiteral("id"), veiculos);

        d.mensalistas = doLote<Mensalista>(db, estacionamentoId);
        QStringList mensalistas;
        mensalistas.reserve(d.mensalistas.size());
        for (const auto& m : std::as_const(d.mensalistas))
            mensalistas << m.id;
        d.pagamentosMensalidade =
            porLotes<PagamentoMensalidade>(db, QStringLiteral("mensalista_id"), mensalistas);

        d.reservas = doLote<ReservaVaga>(db, estacionamentoId);
        d.contagens = doLote<Contagem>(db, estacionamentoId);
        d.turnos = doLote<Turno>(db, estacionamentoId);
        d.estacionamentos = comoLista(
            selecionar<Estacionamento>(db, QStringLiteral("WHERE \"id\" = ?"), {estacionamentoId}));
        d.usuarios = doLote<Usuario>(db, estacionamentoId);
        d.vagas = doLote<Vaga>(db, estacionamentoId);
        d.eventosAuditoria = comoLista(selecionar<EventoAuditoria>(
            db, QStringLiteral("ORDER BY \"ocorrido_em\" ASC, \"id\" ASC")));
        return d;
    });
}

QFuture<DadosBackup> BackupDao::coletar(const QString& estacionamentoId) const {
    return _banco->executar([self = *this, estacionamentoId](Sqlite& db) {
        return self.coletar(db, estacionamentoId);
    });
}

// ---- live lists ------------------------------------------------------------------

QList<ConflitoMesclagem> BackupDao::conflitosPendentes(Sqlite& db) const {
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
    return _banco->observar<QList<BackupImportacao>>(
        contexto, {QString::fromLatin1(BackupsImportacao::nomeSql)},
        [self = *this](Sqlite& db) { return self.historico(db); }, std::move(aoResultado),
        std::move(aoErro));
}

} // namespace vallora
