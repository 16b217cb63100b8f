/*
 * Tests how the rows of one lot are collected into a backup package and how the package becomes
 * JSON. Most cases store rows, collect lot "e1" and compare the result with what was stored. Some
 * also trace the SQL on the connection, to check how many queries run, with how many parameters
 * and in which transactions. Collecting can write: a lot without a sync secret gets one before the
 * lists are read.
 */
#include "dao_teste.h"
#include "database/escrita_json.h"
#include "mesclagem_teste.h"

#include <sqlite3.h>

namespace vallora {
namespace {

using namespace teste;
using namespace pacote_teste;

class Coleta : public BancoTeste {
protected:
    BackupDao dao{banco};
};

// Keeps the order of the list, so comparing the result checks the sorting as well as the content.
QStringList idsDe(const auto& lista) {
    QStringList ids;
    for (const auto& r : lista)
        ids << r.id;
    return ids;
}

TEST(LotesIds, FatiasDeAte500NaOrdem) {
    // The sizes sit around the limit: 0 ids give no slice at all rather than an empty one, 500
    // fill exactly one, 501 leave one over, and 1201 split into 500 + 500 + 201.
    const struct {
        qsizetype ids;
        QList<qsizetype> fatias;
    } casos[] = {{0, {}}, {1, {1}}, {500, {500}}, {501, {500, 1}}, {1201, {500, 500, 201}}};
    for (const auto& caso : casos) {
        QStringList ids;
        for (qsizetype i = 0; i < caso.ids; ++i)
            ids << QString::number(i);
        QList<qsizetype> tamanhos;
        QStringList juntos;
        for (const QStringList& fatia : BackupDao::_lotes(ids)) {
            tamanhos << fatia.size();
            juntos << fatia;
        }
        EXPECT_EQ(tamanhos, caso.fatias) << caso.ids;
        // Joined again, the slices must give the input: nothing lost, repeated or moved.
        EXPECT_EQ(juntos, ids) << caso.ids;
        EXPECT_EQ(BackupDao::_lotes(ids).quantidade(), caso.fatias.size());
    }
}

TEST_F(Coleta, TodasAsListasDoLoteEOutroLoteFicaDeFora) {
    // The lot in this package must already hold a secret. Otherwise collecting would add one and
    // the result would differ from what was stored.
    DadosBackup d = pacoteCompleto();
    // Removed, inactive, cancelled and annulled rows travel too.
    d.vagas[0].removida = true;
    d.usuarios << usuario(QStringLiteral("u2"));
    // Index 1 is the user just added, which relies on pacoteCompleto bringing exactly one.
    d.usuarios[1].ativo = false;
    d.reservas[0].cancelada = true;
    d.pagamentosMensalidade[0].anulado = true;
    sql([&](Sqlite& db) {
        gravar(db, d);
        // A second lot on the device: none of its rows belongs to the package,
        // but the audit trail (which has no lot column) is taken whole.
        DadosBackup outro;
        outro.estacionamentos = {lote(QStringLiteral("e2"))};
        outro.usuarios = {usuario(QStringLiteral("u9"), QStringLiteral("e2"))};
        outro.vagas = {vaga(QStringLiteral("g9"), QStringLiteral("B1"), QStringLiteral("e2"))};
        outro.veiculos = {veiculo(QStringLiteral("v9"), QStringLiteral("OUT0A00"))};
        outro.tabelasPreco = {tabelaPreco(QStringLiteral("t9"), QStringLiteral("e2"))};
        // The price band is tied to "e2" only through its table "t9", as the payment further down
        // is through "c9". Leaving them out means following those ids back to the lot.
        outro.faixasPreco = {faixaPreco(QStringLiteral("f9"), QStringLiteral("t9"))};
        auto m = movimentacao(QStringLiteral("m9"), QStringLiteral("g9"), QStringLiteral("v9"), P0,
                              QStringLiteral("e2"));
        m.tabelaPrecoId = QStringLiteral("t9");
        outro.movimentacoes = {m};
        outro.mensalistas = {mensalista(QStringLiteral("c9"), QStringLiteral("e2"))};
        outro.pagamentosMensalidade = {pagamento(QStringLiteral("p9"), QStringLiteral("c9"))};
        outro.turnos = {turno(QStringLiteral("s9"), QStringLiteral("e2"))};
        outro.contagens = {contagem(QStringLiteral("k9"), QStringLiteral("e2"))};
        auto r = reserva(QStringLiteral("r9"), QStringLiteral("e2"));
        r.vagaId = QStringLiteral("g9");
        outro.reservas = {r};
        // One hour before P0, so it sorts ahead of the events of the package. That is why it is
        // put at the front of the expected list.
        outro.eventosAuditoria = {evento(QStringLiteral("ev0"), P0 - std::chrono::hours(1))};
        gravar(db, outro);
    });

    const DadosBackup c = esperar(dao.coletar(QStringLiteral("e1")));
    DadosBackup esperado = d;
    esperado.eventosAuditoria.prepend(evento(QStringLiteral("ev0"), P0 - std::chrono::hours(1)));
    EXPECT_EQ(c, esperado);
    EXPECT_EQ(c.estacionamentoId, QStringLiteral("e1"));
}

// The statements a collection runs, each with its number of parameters.
struct Comandos {
    QList<QPair<QString, int>> lista;

    // One entry per statement that reads the table, so the length of the list is the number of
    // queries and each value the number of parameters. The closing quote in the pattern keeps a
    // table whose name merely starts the same from matching.
    QList<int> parametrosDe(const QString& tabela) const {
        QList<int> n;
        for (const auto& [sql, p] : lista)
            if (sql.contains(QStringLiteral("FROM \"%1\"").arg(tabela)))
                n << p;
        return n;
    }
};

DadosBackup coletarContando(const AppDatabase& banco, Comandos& comandos) {
    // Tracing belongs to one connection, so switching it on, collecting and switching it off
    // happen in the same job. coletar gets this db and runs right here, within the traced stretch.
    return esperar(banco.executar([&](Sqlite& db) {
        sqlite3_trace_v2(
            db.bruto(), SQLITE_TRACE_STMT,
            [](unsigned, void* ctx, void* p, void*) -> int {
                auto* stmt = static_cast<sqlite3_stmt*>(p);
                static_cast<Comandos*>(ctx)->lista.append(
                    {QString::fromUtf8(sqlite3_sql(stmt)), sqlite3_bind_parameter_count(stmt)});
                return 0;
            },
            &comandos);
        DadosBackup d = BackupDao(banco).coletar(db, QStringLiteral("e1"));
        // Has to come before the job ends: comandos belongs to the caller, and a later statement
        // on this connection must not write to it.
        sqlite3_trace_v2(db.bruto(), 0, nullptr, nullptr);
        return d;
    }));
}

TEST_F(Coleta, LoteSemMovimentosNemPrecosNaoPerguntaPorVeiculosNemFaixas) {
    sql([&](Sqlite& db) { inserir(db, lote()); });
    Comandos comandos;
    const DadosBackup c = coletarContando(banco, comandos);
    EXPECT_EQ(c.estacionamentos.size(), 1);
    EXPECT_TRUE(c.veiculos.isEmpty());
    EXPECT_TRUE(c.faixasPreco.isEmpty());
    EXPECT_TRUE(c.movimentacoes.isEmpty());
    // Without ids to look up, the query is skipped altogether rather than sent with an empty list.
    // The same holds for price bands without tables and payments without subscribers.
    EXPECT_TRUE(comandos.parametrosDe(QStringLiteral("veiculos")).isEmpty());
    EXPECT_TRUE(comandos.parametrosDe(QStringLiteral("faixas_preco")).isEmpty());
    EXPECT_TRUE(comandos.parametrosDe(QStringLiteral("pagamentos_mensalidade")).isEmpty());
    // The movements are read twice: their vehicles' ids first (the vehicles
    // come before the movements in the package), then the rows.
    EXPECT_EQ(comandos.parametrosDe(QStringLiteral("movimentacoes")), (QList<int>{1, 1}));
}

// The secret is stored in a transaction of its own; every list is then read
// in one transaction, so no write of another job can fall between two lists.
TEST_F(Coleta, SegredoPrimeiroDepoisTudoNumaSoTransacaoDeLeitura) {
    auto semSegredo = lote();
    semSegredo.segredoSync = std::nullopt;
    sql([&](Sqlite& db) { inserir(db, semSegredo); });
    Comandos comandos;
    coletarContando(banco, comandos);
    QStringList passos;
    // SELECTs in a row are folded into one step, so the expected list does not change with the
    // number of tables read. A SELECT after a BEGIN or an UPDATE starts a new step, which keeps
    // the two transactions apart.
    for (const auto& [texto, n] : comandos.lista) {
        if (texto.startsWith(QStringLiteral("BEGIN")) || texto == QStringLiteral("COMMIT"))
            passos << texto;
        else if (texto.startsWith(QStringLiteral("UPDATE")))
            passos << QStringLiteral("UPDATE");
        else if (texto.startsWith(QStringLiteral("SELECT")) &&
                 (passos.isEmpty() || passos.back() != QStringLiteral("SELECT")))
            passos << QStringLiteral("SELECT");
    }
    // The UPDATE is there because the lot was stored without a secret. The second transaction
    // holds nothing but reads.
    EXPECT_EQ(passos, (QStringList{"BEGIN IMMEDIATE", "SELECT", "UPDATE", "COMMIT",
                                   "BEGIN IMMEDIATE", "SELECT", "COMMIT"}));
}

TEST_F(Coleta, VeiculosDe1201MovimentosUmaVezCadaEDeUmSoQuandoRepetido) {
    sql([&](Sqlite& db) {
        inserir(db, lote());
        inserir(db, usuario());
        inserir(db, vaga());
        inserir(db, tabelaPreco());
        for (int i = 0; i < 1201; ++i) {
            // Four digits with leading zeros make the text order equal to the numeric one: "v0002"
            // sorts before "v0010", and without the zeros "v10" would come before "v2".
            const QString n = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
            inserir(db, veiculo(QStringLiteral("v") + n, QStringLiteral("AAA") + n));
            inserir(db, movimentacao(QStringLiteral("m") + n, QStringLiteral("g1"),
                                     QStringLiteral("v") + n, em(i)));
        }
        // A second stay of the first vehicle.
        inserir(db, movimentacao(QStringLiteral("m9999"), QStringLiteral("g1"),
                                 QStringLiteral("v0000"), em(5000)));
    });
    Comandos comandos;
    const DadosBackup c = coletarContando(banco, comandos);
    // There are 1202 movements but 1201 different vehicles. Had the ids not been made unique
    // first, the last slice would have 202 parameters.
    EXPECT_EQ(comandos.parametrosDe(QStringLiteral("veiculos")), (QList<int>{500, 500, 201}));
    EXPECT_EQ(c.movimentacoes.size(), 1202);
    ASSERT_EQ(c.veiculos.size(), 1201);
    QStringList esperado;
    for (int i = 0; i < 1201; ++i)
        esperado << QStringLiteral("v%1").arg(i, 4, 10, QLatin1Char('0'));
    EXPECT_EQ(idsDe(c.veiculos), esperado);
}

TEST_F(Coleta, EventosDeTodosOsLotesDoMaisAntigo) {
    sql([&](Sqlite& db) {
        inserir(db, lote());
        inserir(db, evento(QStringLiteral("ev3"), em(30)));
        inserir(db, evento(QStringLiteral("ev1"), em(10)));
        auto outroLote = evento(QStringLiteral("ev2"), em(20));
        // Points to an entity that is not in this database, so the event can only be collected if
        // events are not filtered by lot.
        outroLote.entidadeId = QStringLiteral("g-de-outro-lote");
        inserir(db, outroLote);
        // Same time: by id.
        inserir(db, evento(QStringLiteral("ev0b"), em(10)));
    });
    const DadosBackup c = esperar(dao.coletar(QStringLiteral("e1")));
    // Written as ev3, ev1, ev2, ev0b and read back by time. ev0b and ev1 share em(10), so the id
    // decides between them.
    EXPECT_EQ(idsDe(c.eventosAuditoria), (QStringList{"ev0b", "ev1", "ev2", "ev3"}));
}

TEST_F(Coleta, GuardaOSegredoAntesSemMudarAlteradoEm) {
    auto semSegredo = lote();
    semSegredo.segredoSync = std::nullopt;
    sql([&](Sqlite& db) { inserir(db, semSegredo); });

    const DadosBackup c = esperar(dao.coletar(QStringLiteral("e1")));
    ASSERT_EQ(c.estacionamentos.size(), 1);
    const auto& e = c.estacionamentos.front();
    ASSERT_TRUE(e.segredoSync.has_value());
    // The secret is kept as Base64 text, so its length is checked on the decoded bytes: 32 bytes
    // take 44 characters.
    EXPECT_EQ(QByteArray::fromBase64(e.segredoSync->toLatin1()).size(), 32);
    // Storing the secret does not count as an edit of the lot: both the time and the author of the
    // last change stay as they were.
    EXPECT_EQ(e.alteradoEm, P0);
    EXPECT_EQ(e.autorId, semSegredo.autorId);
    // Stored, and the same at the next collection.
    const DadosBackup deNovo = esperar(dao.coletar(QStringLiteral("e1")));
    // The secret is created once. A new one at each collection would make two packages of an
    // unchanged lot differ.
    EXPECT_EQ(deNovo.estacionamentos.front().segredoSync, e.segredoSync);
}

TEST_F(Coleta, LoteInexistenteFalhaSemEscreverNada) {
    // The whole content of the database is compared, since the step that stores the secret comes
    // first and could have written before the missing lot was noticed.
    const std::string antes = despejo(banco);
    EXPECT_THROW(esperar(dao.coletar(QStringLiteral("nada"))), ErroLinhaAusente);
    EXPECT_EQ(despejo(banco), antes);
}

// The lists come in id order, not in the order the rows were written, so two
// devices that hold the same rows give the same bytes.
TEST_F(Coleta, MesmasLinhasEmOutraOrdemDaoOMesmoPacote) {
    AppDatabase outro{AppDatabase::abrirConexao(QStringLiteral(":memory:"))};
    DadosBackup d = pacoteCompleto();
    d.vagas << vaga(QStringLiteral("g0"), QStringLiteral("A0"))
            << vaga(QStringLiteral("g2"), QStringLiteral("A2"));
    // Only the order of writing of the spots differs between the two databases. The records
    // themselves are equal.
    DadosBackup invertido = d;
    std::reverse(invertido.vagas.begin(), invertido.vagas.end());
    sql([&](Sqlite& db) { gravar(db, d); });
    esperar(outro.executar([&](Sqlite& db) { gravar(db, invertido); }));

    const DadosBackup a = esperar(dao.coletar(QStringLiteral("e1")));
    const DadosBackup b = esperar(BackupDao(outro).coletar(QStringLiteral("e1")));
    EXPECT_EQ(idsDe(a.vagas), (QStringList{"g0", "g1", "g2"}));
    EXPECT_EQ(hashDe(a), hashDe(b));
}

// The package's JSON, written straight from the rows, is byte for byte the
// JSON of the records read from them, whatever a text column holds: what
// reads the same through UTF-16 is copied, what does not takes the record's
// way, and a value no record can hold fails with the same message.
TEST_F(Coleta, JsonDasLinhasIgualAoDosRegistros) {
    const struct {
        const char* caso;
        // Each value is an SQL expression. CAST from a blob to TEXT keeps the bytes as they are,
        // so the column can hold text that is not valid UTF-8. The char(0) of the first case puts
        // a zero byte inside the text, and a reader that stops there would lose the rest.
        const char* valor; // SQL
        bool falha;
    } casos[] = {
        {"acentos, aspas e controles",
         "'Pátio \"A\" \\ ' || char(0, 1, 9, 10, 31, 127, 233, 8232, 128663)", false},
        {"vazio", "''", false},
        {"UTF-8 cortado", "CAST(X'41C3' AS TEXT)", false},
        {"forma longa", "CAST(X'C0AF' AS TEXT)", false},
        {"metade de um par UTF-16", "CAST(X'EDA080' AS TEXT)", false},
        {"além de U+10FFFF", "CAST(X'F4908080' AS TEXT)", false},
        {"marca de ordem na frente", "CAST(X'EFBBBF41' AS TEXT)", false},
        {"marca de ordem no meio", "CAST(X'41EFBBBF' AS TEXT)", false},
        {"bytes soltos", "CAST(X'80FF22' AS TEXT)", false},
        {"blob", "X'0041'", true},
    };
    sql([&](Sqlite& db) { gravar(db, pacoteCompleto()); });
    for (const auto& caso : casos) {
        const QString valor = QString::fromUtf8(caso.valor);
        sql([&](Sqlite& db) {
            // The expression is pasted into the statement and not bound, because a QString holds
            // UTF-16 and could not carry the broken bytes. With no WHERE, every row takes the
            // value, replacing that of the case before.
            db.executar(QStringLiteral("UPDATE estacionamentos SET endereco = %1").arg(valor));
            db.executar(QStringLiteral("UPDATE usuarios SET nome = %1").arg(valor));
        });
        // Runs the same collection in one of two ways: the rows go straight to the writer, or they
        // first become records that are then sent to it. Both end in the same kind of writer, so a
        // difference in the bytes comes from the way taken.
        const auto json = [&](bool dasLinhas) {
            QByteArray bytes;
            SaidaEmMemoria saida(bytes);
            EscritorJson escritor(saida, 256);
            EscritorDados dados(escritor);
            try {
                sql([&](Sqlite& db) {
                    dao.coletar(db, QStringLiteral("e1"), [&](const BackupDao::Coleta& coleta) {
                        if (dasLinhas) {
                            coleta(dados);
                        } else {
                            DestinoDados registros;
                            coleta(registros);
                            enviarDados(registros.dados, dados);
                        }
                    });
                });
            } catch (const ErroBancoDados& e) {
                // A failure becomes text as well, so two runs that fail are equal only if their
                // messages are. The JSON written up to then is discarded.
                return "falha: " + e.mensagem().toStdString();
            }
            // Flushed before bytes is read, or the end still held by the writer would be missing.
            escritor.descarregar();
            return bytes.toStdString();
        };
        const std::string dasLinhas = json(true);
        EXPECT_EQ(dasLinhas, json(false)) << caso.caso;
        // Equality alone would also pass if both ways failed alike on a text that must work, so
        // the kind of outcome is checked too.
        EXPECT_EQ(dasLinhas.starts_with("falha: "), caso.falha) << caso.caso << ": " << dasLinhas;
    }
}

} // namespace
} // namespace vallora
