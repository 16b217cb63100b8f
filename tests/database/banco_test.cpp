/*
 * Tests the database on real SQLite files and in memory: the schema of a new file, upgrades of old
 * ones, failures while opening, transactions and column defaults. Work is given as lambdas to
 * `executar` or `transacao`, and the test reads the future with `result()` or `waitForFinished()`,
 * which also rethrow what the job threw. The file tests share the `Banco` fixture, so they can
 * close a database and open the same path again, or look at it with a bare `Sqlite`. The upgrade
 * tests write their old files with `criarArquivoVersao`, which follows the history of tables and
 * columns kept beside it.
 */
#include "banco_teste.h"
#include "database/impressao_registros.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "domain/impressao.h"

#include <QDir>
#include <QFile>
#include <thread>

namespace vallora {
namespace {

using namespace teste;

// Gives each test a folder of its own. An inner block that destroys one `AppDatabase` before
// `abrir` is called again stands for closing and restarting the application on the same file.
class Banco : public ::testing::Test {
protected:
    QString caminho() const { return _dir.filePath(QStringLiteral("db.sqlite")); }
    // `etapa` is called by the opening with the name of a step, such as `criar` or `versao 8`;
    // tests use it to count openings or to throw in the middle of one. A failure to open does not
    // appear here but in the future of a job.
    std::unique_ptr<AppDatabase> abrir(esquema::Etapa etapa = {}) {
        return std::make_unique<AppDatabase>(AppDatabase::abrirConexao(caminho(), etapa));
    }

    // Deletes the folder when the fixture goes. Databases that are locals of a test body are
    // closed before that, because the fixture outlives the body.
    QTemporaryDir _dir;
};

// One row of `sqlite_master`. Equality includes the SQL text, so even a change of spacing or of
// column order in a statement makes a comparison fail.
struct EntradaMestre {
    QString tipo, nome, sql;
    friend bool operator==(const EntradaMestre&, const EntradaMestre&) = default;
    // GoogleTest finds this by name and prints the failing entries as readable text instead of raw
    // bytes.
    friend void PrintTo(const EntradaMestre& e, std::ostream* os) {
        *os << e.tipo.toStdString() << " " << e.nome.toStdString() << ": " << e.sql.toStdString();
    }
};

// The indexes of the daily queries, as SQLite keeps their statements.
const char* const indicesConsulta[] = {
    "CREATE INDEX idx_mov_estacionamento_entrada ON movimentacoes (estacionamento_id, "
    "entrada_informada_em)",
    "CREATE INDEX idx_mov_estacionamento_registro ON movimentacoes (estacionamento_id, "
    "entrada_registrada_em)",
    "CREATE INDEX idx_mov_vaga_entrada ON movimentacoes (vaga_id, entrada_informada_em)",
    "CREATE INDEX idx_mov_periodo ON movimentacoes (estacionamento_id, saida_registrada_em, "
    "entrada_informada_em, entrada_registrada_em, saida_informada_em, valor_cobrado, "
    "autor_entrada_id, autor_saida_id, origem_entrada)",
    "CREATE INDEX idx_eventos_ocorrido ON eventos_auditoria (ocorrido_em, id)",
    "CREATE INDEX idx_eventos_entidade_ocorrido ON eventos_auditoria (entidade, ocorrido_em, id)",
    "CREATE INDEX idx_mov_vaga_aberta ON movimentacoes (vaga_id) WHERE saida_registrada_em IS "
    "NULL",
    "CREATE INDEX idx_mov_abertas ON movimentacoes (estacionamento_id, entrada_informada_em) "
    "WHERE saida_registrada_em IS NULL",
    "CREATE INDEX idx_turnos_abertos ON turnos (usuario_id) WHERE fechado_em IS NULL",
};

// The name is the third word: `section(u' ', 2, 2)` of `CREATE INDEX idx_mov_periodo ON ...` gives
// `idx_mov_periodo`. A `CREATE UNIQUE INDEX` would give `INDEX`, so the list above must hold plain
// indexes only.
QStringList nomesIndicesConsulta() {
    QStringList n;
    for (const char* i : indicesConsulta)
        n << QString::fromLatin1(i).section(u' ', 2, 2);
    return n;
}

// Ordering by rowid gives the order of creation, so comparing two of these lists also compares the
// order in which the objects were made. Names that begin with `sqlite_` are SQLite's own, such as
// the automatic indexes behind primary keys, and are left out.
std::vector<EntradaMestre> mestre(Sqlite& db) {
    std::vector<EntradaMestre> m;
    for (const auto& l :
         db.consultar(QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE name NOT "
                                     "LIKE 'sqlite_%' ORDER BY rowid")))
        m.push_back({*l.texto(QStringLiteral("type")), *l.texto(QStringLiteral("name")),
                     l.texto(QStringLiteral("sql")).value_or(QString())});
    return m;
}

QStringList colunasDe(Sqlite& db, const QString& tabela) {
    QStringList c;
    for (const auto& l :
         db.consultar(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {tabela}))
        c << *l.texto(QStringLiteral("name"));
    return c;
}

// Compares the whole of `sqlite_master` with an expected list. The statements of the tables come
// from `esquema::tabelas()`, so for them the test shows that the stored text is the generated one;
// indexes and triggers are spelled out here. The order counts too: tables, the schema's indexes,
// the two triggers, then the indexes of the daily queries.
TEST_F(Banco, ArquivoNovoTemOEsquemaExatoDaVersao12) {
    auto banco = abrir();
    const auto m = banco->executar([](Sqlite& db) { return mestre(db); }).result();
    const int versao =
        banco->executar([](Sqlite& db) { return esquema::versaoArmazenada(db); }).result();
    EXPECT_EQ(versao, 12);

    std::vector<EntradaMestre> esperado;
    for (const auto* t : esquema::tabelas()) {
        QString sql = t->sqlCriacao();
        // SQLite does not keep `IF NOT EXISTS` in the stored statement, so it is taken out of the
        // generated text before comparing.
        sql.replace(QStringLiteral("CREATE TABLE IF NOT EXISTS"), QStringLiteral("CREATE TABLE"));
        sql.chop(1); // SQLite keeps the text without the final ";"
        esperado.push_back({QStringLiteral("table"), t->nomeSql, sql});
    }
    const char* indices[] = {
        "CREATE INDEX idx_vagas_estacionamento ON vagas (estacionamento_id)",
        "CREATE INDEX idx_veiculos_placa ON veiculos (placa)",
        "CREATE INDEX idx_tabelas_preco_estacionamento ON tabelas_preco (estacionamento_id, "
        "versao)",
        "CREATE INDEX idx_faixas_preco_tabela ON faixas_preco (tabela_preco_id)",
        "CREATE INDEX idx_mov_estacionamento_saida ON movimentacoes (estacionamento_id, "
        "saida_registrada_em)",
        "CREATE INDEX idx_mov_vaga ON movimentacoes (vaga_id)",
        "CREATE INDEX idx_mov_veiculo ON movimentacoes (veiculo_id)",
        "CREATE INDEX idx_eventos_entidade ON eventos_auditoria (entidade, entidade_id)",
        "CREATE UNIQUE INDEX idx_backups_hash ON backups_importacao (hash_arquivo)",
        "CREATE INDEX idx_conflitos_status ON conflitos_mesclagem (status)",
        "CREATE INDEX idx_conflitos_entidade ON conflitos_mesclagem (tipo, entidade_id)",
        "CREATE INDEX idx_mensalistas_estacionamento ON mensalistas (estacionamento_id)",
        "CREATE INDEX idx_pagamentos_mensalista ON pagamentos_mensalidade (mensalista_id, "
        "competencia)",
        "CREATE INDEX idx_turnos_estacionamento ON turnos (estacionamento_id, aberto_em)",
        "CREATE INDEX idx_contagens_estacionamento ON contagens (estacionamento_id, contado_em)",
        "CREATE INDEX idx_reservas_estacionamento ON reservas_vaga (estacionamento_id, inicio)",
        "CREATE INDEX idx_reservas_vaga ON reservas_vaga (vaga_id)",
    };
    for (const char* i : indices) {
        const QString sql = QString::fromLatin1(i);
        // `UNIQUE` moves the name one word on: it is field 2 in `CREATE INDEX idx_mov_vaga ...`
        // and field 3 in `CREATE UNIQUE INDEX idx_backups_hash ...`.
        const QString nome = sql.section(u' ', sql.contains(QLatin1String("UNIQUE")) ? 3 : 2,
                                         sql.contains(QLatin1String("UNIQUE")) ? 3 : 2);
        esperado.push_back({QStringLiteral("index"), nome, sql});
    }
    // The operation goes in lower case into the name and in upper case into the event, so the
    // first entry reads `eventos_auditoria_bloqueia_update BEFORE UPDATE`. The trigger for update
    // must come first, as that is the order of creation.
    for (const char* op : {"update", "delete"})
        esperado.push_back(
            {QStringLiteral("trigger"),
             QStringLiteral("eventos_auditoria_bloqueia_") + QString::fromLatin1(op),
             QStringLiteral("CREATE TRIGGER eventos_auditoria_bloqueia_%1 BEFORE %2 ON "
                            "eventos_auditoria BEGIN SELECT RAISE(ABORT, 'eventos_auditoria é "
                            "imutável'); END")
                 .arg(QString::fromLatin1(op), QString::fromLatin1(op).toUpper())});
    // Then the indexes of the daily queries, which every opening makes.
    for (const char* i : indicesConsulta) {
        const QString sql = QString::fromLatin1(i);
        esperado.push_back({QStringLiteral("index"), sql.section(u' ', 2, 2), sql});
    }
    EXPECT_EQ(m, esperado);
    // 33 equals the 16 tables plus the 17 indexes spelled out above; the two triggers and the nine
    // indexes of the daily queries are not counted. A new table or index of the schema changes
    // this number.
    EXPECT_EQ(AppDatabase::allSchemaEntities().size(), 33);
    EXPECT_EQ(AppDatabase::allSchemaEntities().first(), "estacionamentos");
    EXPECT_EQ(AppDatabase::allSchemaEntities().last(), "idx_reservas_vaga");
}

// The inner block closes the first database, so the second one reads what the file really holds.
// Since the lists are compared with order and text, an index made twice or a rewritten statement
// would show, and the single spot shows that the seeded data is neither lost nor repeated.
TEST_F(Banco, ReaberturaNaoDuplicaNemAlteraNada) {
    std::vector<EntradaMestre> antes;
    {
        auto banco = abrir();
        antes = banco
                    ->transacao([](Sqlite& db) {
                        semear(db);
                        return mestre(db);
                    })
                    .result();
    }
    auto banco = abrir();
    const auto depois = banco->executar([](Sqlite& db) { return mestre(db); }).result();
    EXPECT_EQ(depois, antes);
    EXPECT_EQ(banco->executar([](Sqlite& db) { return selecionar<Vaga>(db); }).result(),
              std::vector<Vaga>{vaga()});
}

// A file of version 12 written before the daily queries' indexes existed
// gets them at its next opening, and nothing else changes.
TEST_F(Banco, ArquivoDaVersao12SemOsIndicesDasConsultasGanhaOsNaAbertura) {
    // Taken while the indexes still exist, so it can serve as the expected state after they are
    // dropped and made again.
    std::vector<EntradaMestre> completo;
    {
        auto banco = abrir();
        completo = banco
                       ->transacao([](Sqlite& db) {
                           semear(db);
                           return mestre(db);
                       })
                       .result();
        banco
            ->executar([](Sqlite& db) {
                // Dropping the nine indexes leaves the stored version at 12. The next opening
                // therefore has no upgrade to run and must add them by itself.
                for (const QString& nome : nomesIndicesConsulta())
                    db.executar(QStringLiteral("DROP INDEX %1").arg(nome));
            })
            .waitForFinished();
    }
    auto banco = abrir();
    // The order matches as well, because the dropped indexes were the last entries and are made
    // again in the same order.
    EXPECT_EQ(banco->executar([](Sqlite& db) { return mestre(db); }).result(), completo);
    EXPECT_EQ(banco->executar([](Sqlite& db) { return selecionar<Vaga>(db); }).result(),
              std::vector<Vaga>{vaga()});
}

TEST_F(Banco, AuditoriaImutavelEChavesEstrangeirasLigadas) {
    auto banco = abrir();
    // The row is needed for the statements below to fail: the triggers fire for each affected row,
    // so on an empty table both the UPDATE and the DELETE would pass.
    banco
        ->executar([](Sqlite& db) {
            inserir(db, EventosAuditoriaCompanion::insert({.id = QStringLiteral("a1"),
                                                           .entidade = QStringLiteral("vaga"),
                                                           .entidadeId = QStringLiteral("g1"),
                                                           .campo = QStringLiteral("registro"),
                                                           .valorAnterior = std::nullopt,
                                                           .valorNovo = std::nullopt,
                                                           .autorId = QStringLiteral("u1"),
                                                           .ocorridoEm = T0}));
        })
        .waitForFinished();
    for (const char* sql :
         {"UPDATE eventos_auditoria SET valor_novo = 'x'", "DELETE FROM eventos_auditoria"}) {
        try {
            banco->executar([sql](Sqlite& db) { db.executar(QString::fromLatin1(sql)); })
                .waitForFinished();
            // Reached only when the statement went through. Unlike `FAIL`, `ADD_FAILURE` does not
            // leave the test, so the second statement is tried even if the first was accepted.
            ADD_FAILURE() << sql;
        } catch (const ErroBancoDados& e) {
            // The text is the one given to `RAISE(ABORT, ...)` in the trigger, which arrives
            // unchanged as the message of the exception.
            EXPECT_EQ(e.mensagem(), "eventos_auditoria é imutável");
        }
    }
    const auto eventos =
        banco->executar([](Sqlite& db) { return selecionar<EventoAuditoria>(db); }).result();
    // The row is still there, so the DELETE had no effect, and its new value is still NULL and not
    // `x`, so the UPDATE had none either.
    ASSERT_EQ(eventos.size(), 1u);
    EXPECT_EQ(eventos[0].valorAnterior, std::nullopt);
    EXPECT_EQ(eventos[0].valorNovo, std::nullopt);

    // A user whose lot does not exist, a spot of a missing lot, a payment of
    // a missing customer.
    EXPECT_THROW(banco->executar([](Sqlite& db) { inserir(db, vaga()); }).waitForFinished(),
                 ErroBancoDados);
    EXPECT_THROW(banco
                     ->executar([](Sqlite& db) {
                         inserir(db, UsuariosCompanion::insert(
                                         {.id = QStringLiteral("u1"),
                                          .criadoEm = T0,
                                          .alteradoEm = T0,
                                          .autorId = QStringLiteral("u1"),
                                          .nome = QStringLiteral("Ana"),
                                          .papel = PapelUsuario::dono,
                                          .estacionamentoId = QStringLiteral("nenhum")}));
                     })
                     .waitForFinished(),
                 ErroBancoDados);
    // A shift whose user names nobody is accepted (no reference clause).
    EXPECT_NO_THROW(
        banco
            ->executar([](Sqlite& db) {
                // The lot goes in first, so the user `ninguem` is the only name in the shift that
                // leads nowhere.
                inserir(db, lote());
                inserir(db, TurnosCompanion::insert({.id = QStringLiteral("t1"),
                                                     .criadoEm = T0,
                                                     .alteradoEm = T0,
                                                     .autorId = QStringLiteral("u1"),
                                                     .estacionamentoId = QStringLiteral("e1"),
                                                     .usuarioId = QStringLiteral("ninguem"),
                                                     .abertoEm = T0}));
            })
            .waitForFinished());
}

// Takes rows through the write helpers and back: insertion that returns the row, replacement of a
// whole record, and update by a change set. The parts run in order on one database, and the later
// ones use rows that `semear` put there.
TEST_F(Banco, InsercaoSubstituicaoEAtualizacaoIdaEVolta) {
    auto banco = abrir();
    banco->transacao([](Sqlite& db) { semear(db); }).waitForFinished();

    // Defaults of the columns left absent.
    const Vaga lida =
        banco
            ->executar([](Sqlite& db) {
                // Answers with the row as stored, so the expectations below see the values that
                // the omitted columns received and not what the test passed in.
                return inserirRetornando(
                    db, VagasCompanion::insert({.id = QStringLiteral("g2"),
                                                .criadoEm = T0,
                                                .alteradoEm = T0,
                                                .autorId = QStringLiteral("u1"),
                                                .estacionamentoId = QStringLiteral("e1"),
                                                .identificador = QStringLiteral("B1"),
                                                .tipo = TipoVeiculo::moto,
                                                .x = 1,
                                                .y = 2,
                                                .largura = 34,
                                                .altura = 70}));
            })
            .result();
    EXPECT_EQ(lida.rotacao, 0.0);
    EXPECT_FALSE(lida.bloqueada);
    EXPECT_EQ(lida.categoria, CategoriaVaga::comum);
    EXPECT_FALSE(lida.removida);
    EXPECT_FALSE(lida.avulsa);

    // A nullable field: NULL, then a value, then NULL again.
    auto ler = [&] {
        // Reads the lot from the database anew at each call, so every comparison is with the
        // stored state. `at(0)` throws if the row is gone, which fails the test instead of reading
        // past the end.
        return banco
            ->executar([](Sqlite& db) {
                return selecionar<Estacionamento>(db, QStringLiteral("WHERE id = ?"),
                                                  {QStringLiteral("e1")})
                    .at(0);
            })
            .result();
    };
    EXPECT_EQ(ler().endereco, std::nullopt);
    const Estacionamento comEndereco =
        lote().copyWith({.endereco = std::optional<QString>(QStringLiteral("Rua A, 10"))});
    EXPECT_TRUE(banco->executar([=](Sqlite& db) { return substituir(db, comEndereco); }).result());
    EXPECT_EQ(ler().endereco, QStringLiteral("Rua A, 10"));
    // `lote()` has no address, and replacing writes the whole record, so the address must go back
    // to NULL. If empty fields were skipped, `Rua A, 10` would remain and the next comparison
    // would fail.
    EXPECT_TRUE(banco->executar([](Sqlite& db) { return substituir(db, lote()); }).result());
    EXPECT_EQ(ler(), lote());
    // Replacing never inserts: with an id that no row has, it answers false.
    EXPECT_FALSE(
        banco->executar([](Sqlite& db) { return substituir(db, lote("outro")); }).result());

    // A change set with only `tipo` present writes only that column.
    const auto [linhas, veiculoLido] =
        banco
            ->executar([](Sqlite& db) {
                // Gives the number of rows changed. The row is read in the same job, so no other
                // job can come between the update and the reading.
                const qint64 n = atualizar(db, VeiculosCompanion{.tipo = TipoVeiculo::moto},
                                           QStringLiteral("\"id\" = ?"), {QStringLiteral("v1")});
                return std::pair(n, selecionar<Veiculo>(db).at(0));
            })
            .result();
    EXPECT_EQ(linhas, 1);
    // The comparison takes in the whole record, so a change to any column other than `tipo`, the
    // time of alteration included, would show.
    EXPECT_EQ(veiculoLido, veiculo().copyWith({.tipo = TipoVeiculo::moto}));
    EXPECT_EQ(banco
                  ->executar([](Sqlite& db) {
                      // The condition `1` matches every row, so the 0 comes from the empty change
                      // set and not from finding nothing to update.
                      return atualizar(db, VeiculosCompanion{}, QStringLiteral("1"), {});
                  })
                  .result(),
              0);

    // An instant from the clock, stored and read back, is the same UTC value.
    const Instante agora = agoraUtc();
    // The instant comes from the clock and not from a round constant, so the equality below would
    // fail if storing it cut off part of its precision.
    const Movimentacao m = banco
                               ->executar([=](Sqlite& db) {
                                   auto c = entrada(QStringLiteral("m1"));
                                   c.entradaRegistradaEm = agora;
                                   return inserirRetornando(db, c);
                               })
                               .result();
    EXPECT_EQ(m.entradaRegistradaEm, agora);
    EXPECT_EQ(m.cor, std::nullopt);
    EXPECT_EQ(m.tabelaPrecoId, std::nullopt);
    // The row returned by the insertion and the one read by a later query must be the same record.
    EXPECT_EQ(
        banco->executar([](Sqlite& db) { return selecionar<Movimentacao>(db); }).result().at(0), m);

    // A plate of six characters fails before any SQL.
    Veiculo curto = veiculo(QStringLiteral("v2"));
    // The type of the exception matters: `ErroIntegridade` comes from the check made before the
    // statement is run, whereas what SQLite refuses arrives in these tests as `ErroBancoDados`.
    curto.placa = QStringLiteral("ABC123");
    EXPECT_THROW(banco->executar([=](Sqlite& db) { inserir(db, curto); }).waitForFinished(),
                 ErroIntegridade);
}

// Shows that a transaction inside another has no life of its own, and that an exception thrown by
// the job reaches the caller with its type and text intact after everything was undone.
TEST_F(Banco, TransacaoEhUmJobEDesfazTudoNaFalha) {
    auto banco = abrir();
    auto falha = banco->transacao([](Sqlite& db) {
        semear(db);
        // The inner call returns normally, but the throw on the next line must still discard its
        // vehicle: it has nothing committed by itself.
        db.transacao([&] { inserir(db, veiculo(QStringLiteral("v2"))); }); // joins
        throw RegraNegocioException(QStringLiteral("Não pode."));
    });
    try {
        // The call that created the future did not throw; the job's exception comes out here.
        falha.waitForFinished();
        FAIL();
    } catch (const RegraNegocioException& e) {
        EXPECT_EQ(e.mensagem(), "Não pode.");
    }
    // An empty table means that both the seeded vehicle and `v2` were undone. Had the inner
    // transaction committed alone, `v2` would remain.
    EXPECT_TRUE(
        banco->executar([](Sqlite& db) { return selecionar<Veiculo>(db); }).result().empty());
}

// Eight threads send the first commands of a new file at about the same time. The opening must run
// once, and each caller must still receive its own answer.
TEST_F(Banco, PrimeirosComandosSimultaneosAbremUmaVez) {
    int aberturas = 0;
    // The step `criar` belongs to the creation of a new file, so counting it counts how often the
    // file was set up.
    auto banco = abrir([&](const QString& etapa) {
        if (etapa == QLatin1String("criar"))
            ++aberturas;
    });
    std::vector<QFuture<int>> futuros;
    std::vector<std::thread> threads;
    std::mutex m;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            auto f = banco->executar([i](Sqlite& db) {
                // Sends the number through SQLite and back, so each job really uses the opened
                // connection and its answer can be told from the others.
                return int(db.consultarUm(QStringLiteral("SELECT ? AS n"), {qint64(i)})
                               ->inteiro(QStringLiteral("n"))
                               .value());
            });
            // Protects only the vector that the threads share; the call to `executar` is made
            // before it, unprotected, since that is what the test exercises.
            std::lock_guard lock(m);
            futuros.push_back(f);
        });
    // Every thread must have stored its future before the vector is read without the lock.
    for (auto& t : threads)
        t.join();
    int soma = 0;
    for (auto& f : futuros)
        soma += f.result();
    // 0 + 1 + ... + 7 = 28, so no answer was lost. The counter is read only after all the results
    // arrived, when the opening is long over.
    EXPECT_EQ(soma, 28);
    EXPECT_EQ(aberturas, 1);
}

// A database whose opening failed keeps that failure: later jobs receive the same message instead
// of a new attempt with another outcome.
TEST_F(Banco, FalhaDeAberturaEhLembradaParaTodos) {
    // An ordinary empty file called `arquivo`. The path `arquivo/db.sqlite` then cannot be created
    // on any platform, because its parent is not a folder.
    QFile bloqueio(_dir.filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    // The folder of the database would be an existing file.
    AppDatabase banco(
        AppDatabase::abrirConexao(_dir.filePath(QStringLiteral("arquivo/db.sqlite"))));
    QString primeira, segunda;
    try {
        banco.executar([](Sqlite&) {}).waitForFinished();
    } catch (const ErroBancoDados& e) {
        primeira = e.mensagem();
    }
    try {
        // This job returns a value and the first one returned nothing, so both kinds of future are
        // shown to carry the failure.
        banco.executar([](Sqlite&) { return 1; }).result();
    } catch (const ErroBancoDados& e) {
        segunda = e.mensagem();
    }
    // Needed beside the equality: if neither job threw, both texts would be empty and would
    // compare equal.
    EXPECT_FALSE(primeira.isEmpty());
    EXPECT_EQ(primeira, segunda);
}

// A file written by a newer version must be refused and left as it was. The check is on the bytes
// of the file, so it notices any write, even one that leaves tables and version the same.
TEST_F(Banco, VersaoMaisNovaEhRecusadaSemMexerNoArquivo) {
    {
        // Written with a bare `Sqlite`, so nothing of the application's schema is in it. Version
        // 13 is one above the 12 that this code knows, and the block closes the file before its
        // bytes are read.
        auto db = Sqlite::abrir(caminho());
        db->executar(QStringLiteral("CREATE TABLE futura (x)"));
        db->executar(QStringLiteral("PRAGMA user_version = 13"));
    }
    const QByteArray antes = [&] {
        QFile f(caminho());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    {
        // The inner block closes the database before the file is read again, so writes made while
        // closing would be noticed too.
        auto banco = abrir();
        try {
            banco->executar([](Sqlite&) {}).waitForFinished();
            FAIL();
        } catch (const ErroBancoDados& e) {
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("versão mais nova")));
        }
    }
    QFile f(caminho());
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), antes);
    auto db = Sqlite::abrir(caminho());
    EXPECT_EQ(esquema::versaoArmazenada(*db), 13);
    // The empty list means that there is no table `veiculos`: the refused opening did not begin to
    // create the schema.
    EXPECT_EQ(colunasDe(*db, QStringLiteral("veiculos")), QStringList());
}

// Creating the schema is all or nothing. A failure on the way must leave a file that the next
// opening still takes for a new one.
TEST_F(Banco, CriacaoInterrompidaNaoDeixaEsquemaPelaMetade) {
    {
        auto banco = abrir([](const QString& etapa) {
            if (etapa == QLatin1String("criar"))
                throw ErroBancoDados(QStringLiteral("disco cheio (simulado)"));
        });
        EXPECT_THROW(banco->executar([](Sqlite&) {}).waitForFinished(), ErroBancoDados);
    }
    {
        auto db = Sqlite::abrir(caminho());
        // 0 is the `user_version` of a file in which nobody set one, so the interrupted creation
        // left no mark of having begun.
        EXPECT_EQ(esquema::versaoArmazenada(*db), 0);
    }
    // A new object is needed for the second try, because an `AppDatabase` remembers its failed
    // opening.
    auto banco = abrir();
    // 35 is 16 tables, 17 indexes of the schema and 2 triggers; with the nine indexes of the daily
    // queries the file has 44 entries. A creation that found leftovers or stopped halfway would
    // give another number or fail.
    EXPECT_EQ(banco->executar([](Sqlite& db) { return mestre(db).size(); }).result(),
              35u + std::size(indicesConsulta));
}

// ---- upgrades of older files ---------------------------------------------------

// The tables of each version and the columns added later, as the schema's
// history describes them; the fixtures below are built from it.
struct Historia {
    int versao;
    QStringList tabelas;
};

// The order is the one in which the fixture creates the tables. `Versao11GanhaSoACor` depends on
// it: it expects `movimentacoes` at position 6, counted from 0.
const QStringList tabelasV1 = {"estacionamentos", "usuarios",          "vagas",
                               "veiculos",        "tabelas_preco",     "faixas_preco",
                               "movimentacoes",   "eventos_auditoria", "logs_acesso"};

// Adds up what each version brought. For 5 it gives the nine first tables plus
// `backups_importacao` and `conflitos_mesclagem`, 11 in all; for 3 or 4, which brought columns but
// no table, it gives the same list as for 2.
QStringList tabelasNaVersao(int v) {
    QStringList t = tabelasV1;
    if (v >= 2)
        t << "backups_importacao";
    if (v >= 5)
        t << "conflitos_mesclagem";
    if (v >= 6)
        t << "mensalistas"
          << "pagamentos_mensalidade";
    if (v >= 7)
        t << "turnos";
    if (v >= 8)
        t << "contagens";
    if (v >= 9)
        t << "reservas_vaga";
    return t;
}

// (table, column, version that added it)
const std::vector<std::tuple<QString, QString, int>> colunasAdicionadas = {
    {"usuarios", "ativo", 3},     {"usuarios", "pin_hash", 3},
    {"usuarios", "pin_sal", 3},   {"vagas", "categoria", 4},
    {"vagas", "avulsa", 10},      {"estacionamentos", "segredo_sync", 11},
    {"movimentacoes", "cor", 12},
};

// Writes a file as version `v` left it, with one lot, user, spot, vehicle and
// movement.
void criarArquivoVersao(const QString& caminho, int v) {
    // Uses a bare `Sqlite`, so none of the opening's steps run: the file gets tables and rows, but
    // no triggers and no indexes beyond those SQLite makes for itself.
    auto db = Sqlite::abrir(caminho);
    for (const QString& nome : tabelasNaVersao(v)) {
        // With a version as argument the statement has only the columns of that time. The loop
        // below verifies this against the list of added columns: for `v` = 4, `categoria` must be
        // there and `avulsa`, of version 10, must not.
        QString sql = esquema::tabela(nome).sqlCriacao(v);
        db->executar(sql);
    }
    // The fixture lacks exactly the columns added after `v`.
    for (const auto& [tabela, coluna, desde] : colunasAdicionadas)
        ASSERT_EQ(colunasDe(*db, tabela).contains(coluna), desde <= v) << tabela.toStdString();
    // The rows are written as plain SQL, so the times must already have the text form in which the
    // application stores them, or the upgraded file could not be read back.
    const QString t = textoDeData(teste::T0);
    // The columns are named and the later ones left out, so the same statement fits every version.
    // The rows go from the lot to the movement, so that each one finds the rows it refers to.
    db->executar("INSERT INTO estacionamentos (id, criado_em, alterado_em, autor_id, nome) "
                 "VALUES ('e1', ?, ?, 'u1', 'Pátio')",
                 {t, t});
    db->executar("INSERT INTO usuarios (id, criado_em, alterado_em, autor_id, nome, papel, "
                 "estacionamento_id) VALUES ('u1', ?, ?, 'u1', 'Ana', 'dono', 'e1')",
                 {t, t});
    db->executar("INSERT INTO vagas (id, criado_em, alterado_em, autor_id, estacionamento_id, "
                 "identificador, tipo, x, y, largura, altura) VALUES ('g1', ?, ?, 'u1', 'e1', "
                 "'A1', 'carro', 0, 0, 60, 120)",
                 {t, t});
    // Without a list of columns the statement needs exactly one value for each. That works for
    // every version because none of the added columns belongs to `veiculos`.
    db->executar("INSERT INTO veiculos VALUES ('v1', ?, ?, 'u1', 'ABC1234', 'carro', 'antigo')",
                 {t, t});
    db->executar("INSERT INTO movimentacoes (id, criado_em, alterado_em, autor_id, "
                 "estacionamento_id, vaga_id, veiculo_id, entrada_informada_em, "
                 "entrada_registrada_em, origem_entrada, autor_entrada_id) VALUES ('m1', ?, ?, "
                 "'u1', 'e1', 'g1', 'v1', ?, ?, 'manual', 'u1')",
                 {t, t, t, t});
    db->executar(QStringLiteral("PRAGMA user_version = %1").arg(v));
}

// Adds the number of the old version to the fixture, so one test body runs once for each version
// listed below.
class Atualizacao : public Banco, public ::testing::WithParamInterface<int> {};

// Upgrades a file of each listed version and checks the result as a whole: version, columns,
// indexes, triggers, and the old rows as the current types read them.
TEST_P(Atualizacao, ArquivoAntigoAbreComoVersao12) {
    const int v = GetParam();
    criarArquivoVersao(caminho(), v);
    auto banco = abrir();
    // Everything is read in one job and carried out in this struct, so the expectations run on the
    // test's thread and all see the same state.
    struct Resultado {
        int versao;
        std::vector<EntradaMestre> mestre;
        std::vector<Usuario> usuarios;
        std::vector<Vaga> vagas;
        std::vector<Movimentacao> movimentacoes;
        std::vector<Estacionamento> lotes;
        QStringList colunas[16];
    };
    const Resultado r = banco
                            ->executar([](Sqlite& db) {
                                Resultado r;
                                r.versao = esquema::versaoArmazenada(db);
                                r.mestre = mestre(db);
                                r.usuarios = selecionar<Usuario>(db);
                                r.vagas = selecionar<Vaga>(db);
                                r.movimentacoes = selecionar<Movimentacao>(db);
                                r.lotes = selecionar<Estacionamento>(db);
                                // The 16 tables of version 12, in the order of
                                // `esquema::tabelas()`; the same position links the columns read
                                // here with the definitions compared below.
                                for (size_t i = 0; i < 16; ++i)
                                    r.colunas[i] = colunasDe(db, esquema::tabelas()[i]->nomeSql);
                                return r;
                            })
                            .result();
    EXPECT_EQ(r.versao, 12);
    // Every table with every current column (added columns come last on
    // disk; rows are read by name).
    for (size_t i = 0; i < 16; ++i) {
        QStringList esperadas;
        for (const auto& c : esquema::tabelas()[i]->colunas)
            esperadas << c.nomeSql;
        QStringList lidas = r.colunas[i];
        // Both lists are sorted because only the set of columns counts: SQLite appends an added
        // column at the end, wherever the current definition has it.
        lidas.sort();
        esperadas.sort();
        EXPECT_EQ(lidas, esperadas);
    }
    // The upgrade creates none of the schema's indexes; the opening adds
    // those of the daily queries; the triggers are there.
    QStringList indices, gatilhos;
    for (const auto& e : r.mestre) {
        if (e.tipo == QLatin1String("index"))
            indices << e.nome;
        if (e.tipo == QLatin1String("trigger"))
            gatilhos << e.nome;
    }
    // The comparison is exact, so an index of the schema such as `idx_mov_vaga` would make it
    // fail. It holds because the fixture creates no indexes.
    EXPECT_EQ(indices, nomesIndicesConsulta());
    EXPECT_EQ(gatilhos, (QStringList{"eventos_auditoria_bloqueia_update",
                                     "eventos_auditoria_bloqueia_delete"}));
    // Existing rows take the added columns' defaults.
    ASSERT_EQ(r.usuarios.size(), 1u);
    // Versions 1 and 2 had no `ativo` column, so there the value comes from the upgrade. In the
    // later files the column was already present and took its default when the row was inserted.
    EXPECT_TRUE(r.usuarios[0].ativo);
    EXPECT_EQ(r.usuarios[0].pinHash, std::nullopt);
    ASSERT_EQ(r.vagas.size(), 1u);
    EXPECT_EQ(r.vagas[0].categoria, CategoriaVaga::comum);
    EXPECT_FALSE(r.vagas[0].avulsa);
    ASSERT_EQ(r.movimentacoes.size(), 1u);
    EXPECT_EQ(r.movimentacoes[0].cor, std::nullopt);
    EXPECT_EQ(r.lotes.at(0).segredoSync, std::nullopt);
    // The new tables work without their indexes.
    EXPECT_NO_THROW(
        banco
            ->executar([](Sqlite& db) {
                // `reservas_vaga` came with version 9, so for files of 1, 2 and 5 this row goes
                // into a table that the upgrade made. Its lot and spot are the ones from the old
                // file.
                inserir(db, ReservasVagaCompanion::insert({.id = QStringLiteral("r1"),
                                                           .criadoEm = T0,
                                                           .alteradoEm = T0,
                                                           .autorId = QStringLiteral("u1"),
                                                           .estacionamentoId = QStringLiteral("e1"),
                                                           .vagaId = QStringLiteral("g1"),
                                                           .nome = QStringLiteral("Bia"),
                                                           .inicio = T0}));
            })
            .waitForFinished());
}

// Version 1 goes through every step and version 11 through the last one only. The others start
// right after a table arrived: `backups_importacao` in 2, `conflitos_mesclagem` in 5 and
// `reservas_vaga` in 9.
INSTANTIATE_TEST_SUITE_P(Versoes, Atualizacao, ::testing::Values(1, 2, 5, 9, 11));

TEST_F(Banco, Versao11GanhaSoACor) {
    criarArquivoVersao(caminho(), 11);
    // The names as the fixture left them, read before `AppDatabase` touches the file.
    QStringList antes;
    {
        auto db = Sqlite::abrir(caminho());
        for (const auto& e : mestre(*db))
            antes << e.nome;
    }
    auto banco = abrir();
    const auto depois = banco->executar([](Sqlite& db) { return mestre(db); }).result();
    QStringList nomes;
    for (const auto& e : depois)
        nomes << e.nome;
    // The old tables must keep their order at the head of the list, followed only by the two
    // triggers and the indexes of the daily queries. No table was added, and none was dropped and
    // created again at the end.
    EXPECT_EQ(nomes, (antes +
                      QStringList{"eventos_auditoria_bloqueia_update",
                                  "eventos_auditoria_bloqueia_delete"} +
                      nomesIndicesConsulta()));
    // SQLite rewrites the stored statement when a column is added, so the new column shows in the
    // text of entry 6, which is `movimentacoes`.
    EXPECT_TRUE(depois[6].sql.contains(QStringLiteral("\"cor\" TEXT NULL")));
}

// An upgrade over several versions is one unit: if a later step fails, the earlier ones are undone
// as well, and a new opening can start over from the old version.
TEST_F(Banco, AtualizacaoQueFalhaDeixaOArquivoComoEstavaEPodeSerRepetida) {
    criarArquivoVersao(caminho(), 5);
    {
        auto banco = abrir([](const QString& etapa) {
            // On the way from 5 to 12 this fails at version 8, past versions 6 and 7, so there is
            // earlier work to undo.
            if (etapa == QLatin1String("versao 8"))
                throw ErroBancoDados(QStringLiteral("falha simulada"));
        });
        EXPECT_THROW(banco->executar([](Sqlite&) {}).waitForFinished(), ErroBancoDados);
    }
    {
        auto db = Sqlite::abrir(caminho());
        // The version is still 5 and `mensalistas`, which version 6 brings, is missing. A file
        // left with the new tables but the old number would trip over them at the next attempt.
        EXPECT_EQ(esquema::versaoArmazenada(*db), 5);
        EXPECT_TRUE(colunasDe(*db, QStringLiteral("mensalistas")).isEmpty());
        EXPECT_FALSE(colunasDe(*db, QStringLiteral("vagas")).contains(QStringLiteral("avulsa")));
    }
    // Opened without the failing callback, the same file goes from 5 to 12 in one run.
    auto banco = abrir();
    EXPECT_EQ(banco->executar([](Sqlite& db) { return esquema::versaoArmazenada(db); }).result(),
              12);
}

} // namespace
} // namespace vallora

namespace vallora {
namespace {

using namespace teste;

// No write path can change an audit row: whole-record replacement and
// change-set updates do not accept the table.
template <typename R>
concept Substituivel = requires(Sqlite& db, const R& r) {
    // The concept holds when this call compiles for the type; nothing is run.
    substituir(db, r);
};
template <typename C>
concept Atualizavel = requires(Sqlite& db, const C& c) {
    atualizar(db, c, QString(), Parametros());
};
// Checked while compiling: an overload that let the audit table into either helper would break the
// build here, before any test runs. The triggers of the database guard the same rule for SQL
// written by hand.
static_assert(!Substituivel<EventoAuditoria>);
static_assert(!Atualizavel<EventosAuditoriaCompanion>);
// Shows that the concepts can be true at all. If a helper were renamed or its parameters changed,
// both would be false for every type and the two checks above would hold for no good reason.
static_assert(Substituivel<Vaga> && Atualizavel<VagasCompanion>);

// Covers the import history and the merge conflicts: default values, the single entry per package
// hash, and a decision that leaves the rest of the conflict alone.
TEST(Importacao, HistoricoEConflitosComSeusPadroes) {
    // An in-memory database lasts as long as its connection, so the test needs no folder and
    // leaves nothing behind.
    AppDatabase banco(AppDatabase::abrirConexao(QStringLiteral(":memory:")));
    // The summary `{não` is not well-formed JSON, so reading it back unchanged shows that the
    // column is neither parsed nor checked.
    const auto historico = BackupsImportacaoCompanion::insert({.id = QStringLiteral("b1"),
                                                               .hashArquivo = QStringLiteral("ab"),
                                                               .origem = OrigemImportacao::wifi,
                                                               .importadoEm = T0,
                                                               .resumo = QStringLiteral("{não"),
                                                               .autorId = QStringLiteral("u1")});
    const auto [lido, conflito] =
        banco
            .executar([=](Sqlite& db) {
                const auto h = inserirRetornando(db, historico);
                // The status and the two decision fields are left out; the expectations below find
                // the conflict pending and undecided.
                const auto c = inserirRetornando(db, ConflitosMesclagemCompanion::insert(
                                                         {.id = QStringLiteral("c1"),
                                                          .tipo = QStringLiteral("vaga"),
                                                          .entidadeId = QStringLiteral("g1"),
                                                          .descricao = QStringLiteral("Vaga A1"),
                                                          .versaoAtual = QStringLiteral("{}"),
                                                          .versaoAlternativa = QStringLiteral("{}"),
                                                          .origem = OrigemImportacao::arquivo,
                                                          .criadoEm = T0}));
                return std::pair(h, c);
            })
            .result();
    EXPECT_EQ(lido.resumo, "{não"); // plain text, stored as given
    EXPECT_EQ(lido.origem, OrigemImportacao::wifi);
    EXPECT_EQ(conflito.status, StatusConflito::pendente);
    EXPECT_EQ(conflito.decididoEm, std::nullopt);
    EXPECT_EQ(conflito.decididoPor, std::nullopt);

    // One history row per package hash on a new file.
    auto outro = historico;
    // Only the id differs from the stored row, so the refusal must come from the unique index on
    // `hash_arquivo`. A file upgraded from an older version does not get that index.
    outro.id = QStringLiteral("b2");
    EXPECT_THROW(banco.executar([=](Sqlite& db) { inserir(db, outro); }).waitForFinished(),
                 ErroBancoDados);

    // Deciding writes only the decision columns.
    const auto decidido = banco
                              .executar([](Sqlite& db) {
                                  atualizar(db,
                                            ConflitosMesclagemCompanion{
                                                .status = StatusConflito::trocada,
                                                .decididoEm = std::optional(T0),
                                                .decididoPor = std::optional(QStringLiteral("u1"))},
                                            QStringLiteral("\"id\" = ?"), {QStringLiteral("c1")});
                                  return selecionar<ConflitoMesclagem>(db).at(0);
                              })
                              .result();
    // Compared with the conflict as it was first read: apart from the three decision fields, every
    // column must still have its old value.
    EXPECT_EQ(decidido, conflito.copyWith({.status = StatusConflito::trocada,
                                           .decididoEm = std::optional(T0),
                                           .decididoPor = std::optional(QStringLiteral("u1"))}));
}

} // namespace
} // namespace vallora

namespace vallora {
namespace {

using namespace teste;

// Inserts one row of each table with the optional columns left out and checks what they hold
// afterwards. On the way it also shows which repetitions the tables accept.
TEST(Tabelas, PadroesDasColunasAusentesNaInsercao) {
    AppDatabase banco(AppDatabase::abrirConexao(QStringLiteral(":memory:")));
    const QString u = QStringLiteral("u1"), e = QStringLiteral("e1");
    // Carries the rows out of the transaction, so the expectations run after it has been
    // committed.
    struct Lidos {
        Usuario usuario;
        Mensalista mensalista;
        PagamentoMensalidade pagamento;
        Turno turno;
        TabelaPreco tabela;
        FaixaPreco faixa;
        ReservaVaga reserva;
        std::vector<Veiculo> mesmaPlaca;
    };
    const Lidos l =
        banco
            .transacao([&](Sqlite& db) {
                // Brings the lot `e1`, the spot `g1` and the vehicle `v1` that the rows below
                // refer to, but no user, which is why one is inserted next.
                semear(db);
                Lidos l;
                l.usuario =
                    inserirRetornando(db, UsuariosCompanion::insert({.id = u,
                                                                     .criadoEm = T0,
                                                                     .alteradoEm = T0,
                                                                     .autorId = u,
                                                                     .nome = QStringLiteral("Ana"),
                                                                     .papel = PapelUsuario::dono,
                                                                     .estacionamentoId = e}));
                // Phone, plate and spot are given as explicit NULLs. The column under test is the
                // omitted `ativo`, which must come out true.
                l.mensalista = inserirRetornando(
                    db, MensalistasCompanion::insert({.id = QStringLiteral("c1"),
                                                      .criadoEm = T0,
                                                      .alteradoEm = T0,
                                                      .autorId = u,
                                                      .estacionamentoId = e,
                                                      .nome = QStringLiteral("Bia"),
                                                      .telefone = std::optional<QString>(),
                                                      .placa = std::optional<QString>(),
                                                      .vagaId = std::optional<QString>(),
                                                      .valorMensal = 25000,
                                                      .diaVencimento = 10}));
                const auto pagamento = PagamentosMensalidadeCompanion::insert(
                    {.id = QStringLiteral("p1"),
                     .criadoEm = T0,
                     .alteradoEm = T0,
                     .autorId = u,
                     .mensalistaId = QStringLiteral("c1"),
                     .competencia = QStringLiteral("2026-01"),
                     .valor = 25000,
                     .pagoEm = T0});
                // Read before the reversal below, so `anulado` in this copy still shows the
                // default, false.
                l.pagamento = inserirRetornando(db, pagamento);
                // A reversed payment and a new one of the same month.
                substituir(db, l.pagamento.copyWith({.anulado = true}));
                // A copy that differs only in its id: same customer, same month. The index on
                // these two columns is not unique, so the database accepts it; a rule about paying
                // a month twice would have to be applied elsewhere.
                auto segundo = pagamento;
                segundo.id = QStringLiteral("p2");
                inserir(db, segundo);
                l.turno = inserirRetornando(db, TurnosCompanion::insert({.id = QStringLiteral("t1"),
                                                                         .criadoEm = T0,
                                                                         .alteradoEm = T0,
                                                                         .autorId = u,
                                                                         .estacionamentoId = e,
                                                                         .usuarioId = u,
                                                                         .abertoEm = T0}));
                l.tabela = inserirRetornando(
                    db, TabelasPrecoCompanion::insert({.id = QStringLiteral("tp1"),
                                                       .criadoEm = T0,
                                                       .alteradoEm = T0,
                                                       .autorId = u,
                                                       .estacionamentoId = e,
                                                       .versao = 1,
                                                       .vigenteDesde = T0}));
                // A second price table with the same lot and the same version number. It is
                // accepted because the index on that pair is not unique either.
                auto outraVersao1 = TabelasPrecoCompanion::insert({.id = QStringLiteral("tp2"),
                                                                   .criadoEm = T0,
                                                                   .alteradoEm = T0,
                                                                   .autorId = u,
                                                                   .estacionamentoId = e,
                                                                   .versao = 1,
                                                                   .vigenteDesde = T0});
                inserir(db, outraVersao1);
                // Built as a bare companion and not through `insert`, with `minutoInicial` left
                // out, so that its default of 0 can be seen.
                l.faixa = inserirRetornando(
                    db, FaixasPrecoCompanion{.id = QStringLiteral("f1"),
                                             .criadoEm = T0,
                                             .alteradoEm = T0,
                                             .autorId = u,
                                             .tabelaPrecoId = QStringLiteral("tp1"),
                                             .ordem = 0,
                                             .tipo = TipoFaixaPreco::fixo,
                                             .minutoFinal = std::optional<qint64>(),
                                             .intervaloMinutos = std::optional<qint64>(),
                                             .valor = 1000});
                l.reserva = inserirRetornando(
                    db, ReservasVagaCompanion::insert({.id = QStringLiteral("r1"),
                                                       .criadoEm = T0,
                                                       .alteradoEm = T0,
                                                       .autorId = u,
                                                       .estacionamentoId = e,
                                                       .vagaId = QStringLiteral("g1"),
                                                       .nome = QStringLiteral("Caio"),
                                                       .inicio = T0}));
                // Two rows of one plate both stay.
                Veiculo outro = veiculo(QStringLiteral("v2"));
                // One hour later than the base time, so that ordering by creation is definite and
                // `v1` comes first.
                outro.criadoEm = T0 + std::chrono::hours(1);
                inserir(db, outro);
                l.mesmaPlaca = selecionar<Veiculo>(db,
                                                   QStringLiteral("WHERE placa = ? ORDER BY "
                                                                  "criado_em"),
                                                   {QStringLiteral("ABC1D23")});
                return l;
            })
            .result();
    EXPECT_TRUE(l.usuario.ativo);
    EXPECT_EQ(l.usuario.pinHash, std::nullopt);
    EXPECT_EQ(l.usuario.pinSal, std::nullopt);
    EXPECT_TRUE(l.mensalista.ativo);
    EXPECT_FALSE(l.pagamento.anulado);
    // A shift just opened has NULL in everything that belongs to its closing. NULL and not 0 keeps
    // "not yet counted" apart from a count of zero.
    EXPECT_EQ(l.turno.fechadoEm, std::nullopt);
    EXPECT_EQ(l.turno.fechadoPorId, std::nullopt);
    EXPECT_EQ(l.turno.totalEntradas, std::nullopt);
    EXPECT_EQ(l.turno.totalSaidas, std::nullopt);
    EXPECT_EQ(l.turno.totalCobrado, std::nullopt);
    EXPECT_EQ(l.turno.valorInformado, std::nullopt);
    EXPECT_EQ(l.turno.observacao, std::nullopt);
    EXPECT_EQ(l.tabela.toleranciaMinutos, 0);
    EXPECT_EQ(l.faixa.minutoInicial, 0);
    EXPECT_FALSE(l.reserva.cancelada);
    ASSERT_EQ(l.mesmaPlaca.size(), 2u);
    EXPECT_EQ(l.mesmaPlaca[0].id, "v1");

    // A reservation named with 81 characters never reaches SQL.
    auto longa = paraCompanion(l.reserva);
    longa.id = QStringLiteral("r2");
    longa.nome = QString(81, u'x');
    EXPECT_THROW(banco.executar([=](Sqlite& db) { inserir(db, longa); }).waitForFinished(),
                 ErroIntegridade);
}

// An alias lets a query join the users under another name and still turn the result into a typed
// record. The first part checks the identity of alias objects, the second uses one in a real
// query.
TEST(Tabelas, AliasesNumaConsultaComJuncao) {
    AppDatabase banco(AppDatabase::abrirConexao(QStringLiteral(":memory:")));
    const UsuariosTable autores = banco.usuarios.createAlias(QStringLiteral("autor_entrada"));
    EXPECT_EQ(autores.aliasNome(), "autor_entrada");
    EXPECT_EQ(autores.nomeSql(), "usuarios");
    // Equality takes the alias into account: the same table under its own name and under
    // `autor_entrada` are different, while two aliases made separately with the same name are
    // equal.
    EXPECT_FALSE(autores == banco.usuarios);
    EXPECT_TRUE(autores == banco.usuarios.createAlias(QStringLiteral("autor_entrada")));
    // Equal objects must have equal hashes, or a QHash or QSet would fail to find one by the
    // other.
    EXPECT_EQ(qHash(autores), qHash(banco.usuarios.createAlias(QStringLiteral("autor_entrada"))));
    // The same table without a database does not equal the one that belongs to `banco`.
    EXPECT_FALSE(banco.usuarios == UsuariosTable(nullptr));
    EXPECT_EQ(banco.usuarios.banco(), &banco);

    const auto [mov, autor] =
        banco
            .transacao([&](Sqlite& db) {
                semear(db);
                inserir(db, UsuariosCompanion::insert({.id = QStringLiteral("u1"),
                                                       .criadoEm = T0,
                                                       .alteradoEm = T0,
                                                       .autorId = QStringLiteral("u1"),
                                                       .nome = QStringLiteral("Ana"),
                                                       .papel = PapelUsuario::dono,
                                                       .estacionamentoId = QStringLiteral("e1")}));
                // This movement was entered by `u1`, the user inserted just above, so the join has
                // a name to find.
                inserir(db, entrada("m1"));
                // The alias in the SQL must be spelled like the name given to `createAlias`,
                // because the column list of `autores` refers to it. The LEFT JOIN keeps the
                // movement even if no user matches, so a wrong join shows in the author and not as
                // a missing row.
                const auto linha = db.consultarUm(
                    QStringLiteral("SELECT %1, %2 FROM movimentacoes LEFT JOIN usuarios AS "
                                   "autor_entrada ON autor_entrada.id = "
                                   "movimentacoes.autor_entrada_id")
                        .arg(banco.movimentacoes.selecao(), autores.selecao()));
                // Both tables have columns such as `id`, so each record is read by its own prefix:
                // the table's name for the movement and the alias for the user.
                return std::pair(banco.movimentacoes.map(*linha, QStringLiteral("movimentacoes")),
                                 autores.map(*linha, autores.aliasNome()));
            })
            .result();
    // `m1` and `Ana` come from different tables in one row; prefixes mixed up would put the values
    // of one into the other.
    EXPECT_EQ(mov.id, "m1");
    EXPECT_EQ(autor.nome, "Ana");
}

} // namespace
} // namespace vallora
