/*
 * Turns the table descriptions and two lists of index rows into SQL, and brings a database file to
 * the schema version this program knows. `abrir` drives the rest: it reads the stored version,
 * sends a file at 0 through `criar` and an older one through `atualizar`, and leaves the version
 * of a current one alone. All three paths then run the trigger and query index statements, which
 * can be repeated without harm. `criar` and `atualizar` neither open a transaction nor store the
 * version; `abrir` does both around them.
 */
#include "database/esquema.h"

#include "database/tables/tabelas.h"

namespace vallora::esquema {

// The order counts twice: `criar` runs the statements in it and `entidades` reports the names in
// it. A table added here reaches new files only; existing ones also need a step in `atualizar`.
const std::vector<const DescricaoTabela*>& tabelas() {
    static const std::vector<const DescricaoTabela*> t{
        &Estacionamentos::descricao(),
        &Usuarios::descricao(),
        &Vagas::descricao(),
        &Veiculos::descricao(),
        &TabelasPreco::descricao(),
        &FaixasPreco::descricao(),
        &Movimentacoes::descricao(),
        &EventosAuditoria::descricao(),
        &LogsAcesso::descricao(),
        &BackupsImportacao::descricao(),
        &ConflitosMesclagem::descricao(),
        &Mensalistas::descricao(),
        &PagamentosMensalidade::descricao(),
        &Turnos::descricao(),
        &Contagens::descricao(),
        &ReservasVaga::descricao(),
    };
    return t;
}

// Compares the exact SQL name, case included. An unknown name throws, so a misspelt table in an
// upgrade step fails before its statement is run.
const DescricaoTabela& tabela(const QString& nomeSql) {
    for (const auto* t : tabelas())
        if (t->nomeSql == nomeSql)
            return *t;
    throw ErroBancoDados(QStringLiteral("Tabela desconhecida: %1").arg(nomeSql));
}

const std::vector<Indice>& indices() {
    static const std::vector<Indice> i = [] {
        // Each row holds the field name, the SQL name, and the table with its columns, which is
        // pasted after ON as it stands.
        const char* linhas[][3] = {
            {"idxVagasEstacionamento", "idx_vagas_estacionamento", "vagas (estacionamento_id)"},
            {"idxVeiculosPlaca", "idx_veiculos_placa", "veiculos (placa)"},
            {"idxTabelasPrecoEstacionamento", "idx_tabelas_preco_estacionamento",
             "tabelas_preco (estacionamento_id, versao)"},
            {"idxFaixasPrecoTabela", "idx_faixas_preco_tabela", "faixas_preco (tabela_preco_id)"},
            {"idxMovEstacionamentoSaida", "idx_mov_estacionamento_saida",
             "movimentacoes (estacionamento_id, saida_registrada_em)"},
            {"idxMovVaga", "idx_mov_vaga", "movimentacoes (vaga_id)"},
            {"idxMovVeiculo", "idx_mov_veiculo", "movimentacoes (veiculo_id)"},
            {"idxEventosEntidade", "idx_eventos_entidade",
             "eventos_auditoria (entidade, entidade_id)"},
            {"idxBackupsHash", "idx_backups_hash", "backups_importacao (hash_arquivo)"},
            {"idxConflitosStatus", "idx_conflitos_status", "conflitos_mesclagem (status)"},
            {"idxConflitosEntidade", "idx_conflitos_entidade",
             "conflitos_mesclagem (tipo, entidade_id)"},
            {"idxMensalistasEstacionamento", "idx_mensalistas_estacionamento",
             "mensalistas (estacionamento_id)"},
            {"idxPagamentosMensalista", "idx_pagamentos_mensalista",
             "pagamentos_mensalidade (mensalista_id, competencia)"},
            {"idxTurnosEstacionamento", "idx_turnos_estacionamento",
             "turnos (estacionamento_id, aberto_em)"},
            {"idxContagensEstacionamento", "idx_contagens_estacionamento",
             "contagens (estacionamento_id, contado_em)"},
            {"idxReservasEstacionamento", "idx_reservas_estacionamento",
             "reservas_vaga (estacionamento_id, inicio)"},
            {"idxReservasVaga", "idx_reservas_vaga", "reservas_vaga (vaga_id)"},
        };
        std::vector<Indice> v;
        for (const auto& l : linhas) {
            const QString nome = QString::fromLatin1(l[1]);
            // The one index that also enforces a rule: two backups cannot share a `hash_arquivo`.
            // Its row gives "CREATE UNIQUE INDEX idx_backups_hash ON ...", while for the others %1
            // is empty and leaves "CREATE INDEX ...". The match is by name, so renaming the row
            // without this literal would quietly drop the uniqueness.
            const bool unico = nome == QLatin1String("idx_backups_hash");
            v.push_back({QString::fromLatin1(l[0]), nome,
                         QStringLiteral("CREATE %1INDEX %2 ON %3")
                             .arg(unico ? QStringLiteral("UNIQUE ") : QString(), nome,
                                  QString::fromLatin1(l[2]))});
        }
        return v;
    }();
    return i;
}

const std::vector<Indice>& indicesConsulta() {
    static const std::vector<Indice> i = [] {
        // `abrir` runs these in row order, which the remark on partial indexes below depends on.
        const char* linhas[][3] = {
            // History pages newest first, and the start of a period.
            {"idxMovEstacionamentoEntrada", "idx_mov_estacionamento_entrada",
             "movimentacoes (estacionamento_id, entrada_informada_em)"},
            // Entries of a shift's window (by the time they were recorded).
            {"idxMovEstacionamentoRegistro", "idx_mov_estacionamento_registro",
             "movimentacoes (estacionamento_id, entrada_registrada_em)"},
            // A merge's search for the same vehicle entered twice in a spot.
            {"idxMovVagaEntrada", "idx_mov_vaga_entrada",
             "movimentacoes (vaga_id, entrada_informada_em)"},
            // A report's period by the exit time, holding every column the
            // occupancy reports and the staff ranking count, so months of
            // stays are read from the index alone.
            {"idxMovPeriodo", "idx_mov_periodo",
             "movimentacoes (estacionamento_id, saida_registrada_em, entrada_informada_em, "
             "entrada_registrada_em, saida_informada_em, valor_cobrado, autor_entrada_id, "
             "autor_saida_id, origem_entrada)"},
            // The audit trail newest first, all kinds and one kind.
            {"idxEventosOcorrido", "idx_eventos_ocorrido", "eventos_auditoria (ocorrido_em, id)"},
            {"idxEventosEntidadeOcorrido", "idx_eventos_entidade_ocorrido",
             "eventos_auditoria (entidade, ocorrido_em, id)"},
            // Partial indexes, holding only the open rows, come last: without
            // statistics SQLite takes the index made later of two that look
            // equal, and these are the small ones.
            // The spot's open movement at every entry.
            {"idxMovVagaAberta", "idx_mov_vaga_aberta",
             "movimentacoes (vaga_id) WHERE saida_registrada_em IS NULL"},
            // The yard in entry order: the dashboard's live list, a plate
            // already in the yard, a head count, the open end of a period.
            {"idxMovAbertas", "idx_mov_abertas",
             "movimentacoes (estacionamento_id, entrada_informada_em) WHERE saida_registrada_em "
             "IS NULL"},
            // The user's open shift, in any lot.
            {"idxTurnosAbertos", "idx_turnos_abertos",
             "turnos (usuario_id) WHERE fechado_em IS NULL"},
        };
        // IF NOT EXISTS looks at the name alone. Changing the columns of a row but not its name
        // would leave files that already have the index with the old definition.
        std::vector<Indice> v;
        for (const auto& l : linhas)
            v.push_back({QString::fromLatin1(l[0]), QString::fromLatin1(l[1]),
                         QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2")
                             .arg(QString::fromLatin1(l[1]), QString::fromLatin1(l[2]))});
        return v;
    }();
    return i;
}

// ABORT undoes the statement that fired the trigger; inserts stay free. A file opened before
// already carries both triggers while `atualizar` runs, so an upgrade step cannot change or delete
// audit rows while they stand.
QStringList gatilhosAuditoria() {
    QStringList g;
    for (const char* op : {"UPDATE", "DELETE"}) {
        const QString o = QString::fromLatin1(op);
        g << QStringLiteral("CREATE TRIGGER IF NOT EXISTS eventos_auditoria_bloqueia_%1 BEFORE %2 "
                            "ON eventos_auditoria BEGIN SELECT RAISE(ABORT, 'eventos_auditoria é "
                            "imutável'); END;")
                 .arg(o.toLower(), o);
    }
    return g;
}

// With sixteen tables, positions 0 to 15 are tables and 16 to 32 are indexes.
QStringList entidades() {
    QStringList e;
    for (const auto* t : tabelas())
        e << t->nomeSql;
    for (const auto& i : indices())
        e << i.nome;
    return e;
}

// SQLite reports 0 for a file that was never given a version. A missing row or a null also becomes
// 0, which `abrir` takes as a file still to be created.
int versaoArmazenada(Sqlite& db) {
    const auto linha = db.consultarUm(QStringLiteral("PRAGMA user_version;"));
    return linha ? int(linha->inteiro(QStringLiteral("user_version")).value_or(0)) : 0;
}

void criar(Sqlite& db, const Etapa& antes) {
    if (antes)
        antes(QStringLiteral("criar"));
    // Tables go first because SQLite refuses an index on a table that does not exist.
    for (const auto* t : tabelas())
        db.executar(t->sqlCriacao());
    for (const auto& i : indices())
        db.executar(i.sql);
}

void atualizar(Sqlite& db, int de, const Etapa& antes) {
    // The SQL comes from the table's present description, not from the one it had at that step. A
    // later step must therefore not add a column to a table created here by an earlier one, since
    // the column could already be there. The columns added below all belong to tables that no step
    // creates.
    auto criarTabela = [&](const QString& nome) {
        db.executar(tabela(nome).sqlCriacao());
    };
    auto adicionar = [&](const QString& t, const QString& c) {
        db.executar(tabela(t).sqlAdicionarColuna(c));
    };
    // True when the file is older than step `n`. The steps are separate ifs in rising order, so a
    // file runs each one it lacks: from 9, steps 2 to 9 are skipped and 10, 11 and 12 run. A new
    // step needs `versao` raised to its number, or files already at the current version never get
    // here.
    auto passo = [&](int n) {
        if (de >= n)
            return false;
        if (antes)
            antes(QStringLiteral("versao %1").arg(n));
        return true;
    };
    if (passo(2))
        criarTabela(QStringLiteral("backups_importacao"));
    if (passo(3)) {
        adicionar(QStringLiteral("usuarios"), QStringLiteral("ativo"));
        adicionar(QStringLiteral("usuarios"), QStringLiteral("pin_hash"));
        adicionar(QStringLiteral("usuarios"), QStringLiteral("pin_sal"));
    }
    if (passo(4))
        adicionar(QStringLiteral("vagas"), QStringLiteral("categoria"));
    if (passo(5))
        criarTabela(QStringLiteral("conflitos_mesclagem"));
    if (passo(6)) {
        criarTabela(QStringLiteral("mensalistas"));
        criarTabela(QStringLiteral("pagamentos_mensalidade"));
    }
    if (passo(7))
        criarTabela(QStringLiteral("turnos"));
    if (passo(8))
        criarTabela(QStringLiteral("contagens"));
    if (passo(9))
        criarTabela(QStringLiteral("reservas_vaga"));
    if (passo(10))
        adicionar(QStringLiteral("vagas"), QStringLiteral("avulsa"));
    if (passo(11))
        adicionar(QStringLiteral("estacionamentos"), QStringLiteral("segredo_sync"));
    if (passo(12))
        adicionar(QStringLiteral("movimentacoes"), QStringLiteral("cor"));
}

void abrir(Sqlite& db, const Etapa& antes) {
    const int armazenada = versaoArmazenada(db);
    if (armazenada > versao)
        throw ErroBancoDados(
            QStringLiteral("O banco de dados é de uma versão mais nova do aplicativo (esquema %1; "
                           "esta versão conhece até o %2).")
                .arg(armazenada)
                .arg(versao));
    // Has to come before the transaction: SQLite cannot switch to WAL inside one.
    db.consultar(QStringLiteral("PRAGMA journal_mode = WAL"));
    if (armazenada != versao) {
        db.transacao([&] {
            if (armazenada == 0)
                criar(db, antes);
            else
                atualizar(db, armazenada, antes);
            // Follows the creation or upgrade because triggers and indexes need their tables and
            // columns to exist.
            for (const QString& g : gatilhosAuditoria())
                db.executar(g);
            for (const Indice& i : indicesConsulta())
                db.executar(i.sql);
            db.executar(QStringLiteral("PRAGMA user_version = %1;").arg(versao));
        });
    } else {
        // No transaction here: each statement stands alone, and one whose trigger or index exists
        // changes nothing.
        for (const QString& g : gatilhosAuditoria())
            db.executar(g);
        // A file from before these indexes gets them at its first opening.
        for (const Indice& i : indicesConsulta())
            db.executar(i.sql);
    }
    // Outside any transaction: SQLite ignores this pragma inside one.
    db.executar(QStringLiteral("PRAGMA foreign_keys = ON"));
}

} // namespace vallora::esquema
