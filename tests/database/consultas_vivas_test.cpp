/*
 * Tests queries that run again when a commit touches the tables they name, against in-memory
 * databases. Jobs run on the connection's worker and results are queued to the thread of a context
 * object, so a test writes, lets the write finish and then pumps events until the expected
 * deliveries are in. Failures, cancelling and a destroyed context are checked the same way. The
 * last case checks that a job cannot leave its transaction open for the next one.
 */
#include "banco_teste.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "database/impressao_registros.h"
#include "domain/impressao.h"

#include <future>

namespace vallora {
namespace {

using namespace teste;

class ConsultasVivas : public ::testing::Test {
protected:
    void SetUp() override {
        // Waiting here puts the seed before any observation, so the first delivery of a test
        // already counts one spot.
        banco.transacao([](Sqlite& db) { semear(db); }).waitForFinished();
    }

    // Counts the spots of the lot, recording every delivery.
    Inscricao contarVagas(std::vector<qint64>& entregas) {
        // entregas is captured by reference and must outlive the deliveries. The tests declare it
        // before the Inscricao, so it is destroyed after it.
        return banco.observar<qint64>(
            &contexto, {QStringLiteral("vagas")},
            [](Sqlite& db) {
                // A count without GROUP BY gives one row even for an empty table, so the result is
                // dereferenced without a check.
                return *db.consultarUm(QStringLiteral("SELECT count(*) AS n FROM vagas"))
                            ->inteiro(QStringLiteral("n"));
            },
            [&entregas](const qint64& n) { entregas.push_back(n); });
    }

    static void novaVaga(Sqlite& db, int i) {
        // Adding 100 keeps the ids clear of the seeded "g1": i = 0 gives "g100" and i = 7 gives
        // "g107". A test uses each i once.
        inserir(db, vaga(QStringLiteral("g%1").arg(i + 100)));
    }

    // Members are destroyed in reverse order, so contexto goes before banco and a delivery still
    // pending for it is dropped.
    AppDatabase banco{AppDatabase::abrirConexao(QStringLiteral(":memory:"))};
    QObject contexto;
};

TEST_F(ConsultasVivas, RodaDeNovoUmaVezPorTransacaoQueEscreveSuasTabelas) {
    std::vector<qint64> entregas;
    auto inscricao = contarVagas(entregas);
    // The first run has to arrive before the next write, or the number of deliveries checked below
    // would depend on timing.
    ASSERT_TRUE(aguardar([&] { return entregas.size() == 1; }));
    EXPECT_EQ(entregas[0], 1);

    // Three spots in one transaction: one new run.
    banco
        .transacao([](Sqlite& db) {
            for (int i = 0; i < 3; ++i)
                novaVaga(db, i);
        })
        .waitForFinished();
    ASSERT_TRUE(aguardar([&] { return entregas.size() == 2; }));
    // One seeded spot plus three. A run between two inserts would have shown 2 or 3 here.
    EXPECT_EQ(entregas[1], 4);

    // A statement outside a transaction commits by itself.
    banco.executar([](Sqlite& db) { novaVaga(db, 7); }).waitForFinished();
    ASSERT_TRUE(aguardar([&] { return entregas.size() == 3; }));
    EXPECT_EQ(entregas[2], 5);

    // Another table: nothing.
    banco.executar([](Sqlite& db) { inserir(db, veiculo(QStringLiteral("v2"))); })
        .waitForFinished();
    drenar();
    EXPECT_EQ(entregas.size(), 3u);
}

TEST_F(ConsultasVivas, TransacaoDesfeitaNaoAnunciaNada) {
    std::vector<qint64> entregas;
    QList<QSet<QString>> anuncios;
    auto inscricao = contarVagas(entregas);
    // An empty set of tables does not mean silence: this listener hears of every table, as the
    // last check shows with both vagas and veiculos.
    auto ouvinte = banco.conexao().observarTabelas(
        &contexto, {}, [&](const QSet<QString>& t) { anuncios.append(t); });
    ASSERT_TRUE(aguardar([&] { return entregas.size() == 1; }));

    auto falha = banco.transacao([](Sqlite& db) {
        // The spot is written before the throw, so there is a real change to undo and to keep
        // quiet about.
        novaVaga(db, 1);
        throw RegraNegocioException(QStringLiteral("Recusado."));
    });
    // The future carries the exception from the worker, and waitForFinished throws it again on
    // this thread.
    EXPECT_THROW(falha.waitForFinished(), RegraNegocioException);
    // A statement that fails on its own (foreign key) announces nothing either.
    EXPECT_THROW(banco
                     .executar([](Sqlite& db) {
                         inserir(db, vaga(QStringLiteral("gx"), QStringLiteral("sem-lote")));
                     })
                     .waitForFinished(),
                 ErroBancoDados);
    drenar();
    EXPECT_EQ(entregas.size(), 1u);
    EXPECT_TRUE(anuncios.isEmpty());

    // A commit after the two failures: had they left a table waiting to be announced, it would
    // show up as an extra entry or in this set.
    banco
        .transacao([](Sqlite& db) {
            novaVaga(db, 2);
            inserir(db, veiculo(QStringLiteral("v3")));
        })
        .waitForFinished();
    ASSERT_TRUE(aguardar([&] { return anuncios.size() == 1; }));
    EXPECT_EQ(anuncios[0], (QSet<QString>{QStringLiteral("vagas"), QStringLiteral("veiculos")}));
}

TEST_F(ConsultasVivas, EscritasEnquantoUmaExecucaoEsperaSaoAgrupadas) {
    std::vector<qint64> entregas;
    auto inscricao = contarVagas(entregas);
    ASSERT_TRUE(aguardar([&] { return entregas.size() == 1; }));

    // Hold the worker until five writes are queued behind it.
    std::promise<void> liberar;
    // share() keeps the lambda copyable, which capturing a plain std::future would prevent.
    auto bloqueio = banco.executar([f = liberar.get_future().share()](Sqlite&) { f.wait(); });
    std::vector<QFuture<void>> escritas;
    for (int i = 0; i < 5; ++i)
        escritas.push_back(banco.executar([i](Sqlite& db) { novaVaga(db, i); }));
    liberar.set_value();
    for (auto& e : escritas)
        e.waitForFinished();
    ASSERT_TRUE(aguardar([&] { return entregas.size() == 2; }));
    drenar();
    // The re-run asked for by the first write waits behind the other four, so it already counts 1
    // + 5 = 6. Values from 2 to 5 would mean that the writes were not grouped.
    EXPECT_EQ(entregas, (std::vector<qint64>{1, 6}));
}

TEST_F(ConsultasVivas, EntregasEmOrdemEParadaAoCancelar) {
    std::vector<qint64> entregas;
    auto inscricao = contarVagas(entregas);
    for (int i = 0; i < 20; ++i)
        banco.executar([i](Sqlite& db) { novaVaga(db, i); });
    banco.conexao().aguardarOcioso();
    // How many runs are merged depends on timing, so only the last value, 1 + 20 = 21, and the
    // order are checked, not the number of deliveries.
    ASSERT_TRUE(aguardar([&] { return !entregas.empty() && entregas.back() == 21; }));
    EXPECT_TRUE(std::is_sorted(entregas.begin(), entregas.end()));

    // A run already delivered but not yet received is dropped too.
    const size_t antes = entregas.size();
    banco.executar([](Sqlite& db) { novaVaga(db, 50); });
    // The first wait covers the insert and the second the re-run it causes. No event is processed
    // before cancelar, so the result is still in this thread's queue when the subscription ends.
    banco.conexao().aguardarOcioso();
    banco.conexao().aguardarOcioso(); // the re-run has been delivered
    inscricao.cancelar();
    EXPECT_FALSE(inscricao.ativa());
    drenar();
    EXPECT_EQ(entregas.size(), antes);
}

TEST_F(ConsultasVivas, FalhaDaConsultaChegaAoTratadorDeErro) {
    QStringList erros;
    auto inscricao = banco.observar<int>(
        &contexto, {QStringLiteral("vagas")},
        [](Sqlite& db) -> int {
            // The column does not exist, so SQLite refuses the statement with a message that names
            // it. The check on the text below relies on that.
            db.consultar(QStringLiteral("SELECT nada FROM vagas"));
            return 0;
        },
        [](const int&) {}, [&](const QString& e) { erros << e; });
    ASSERT_TRUE(aguardar([&] { return erros.size() == 1; }));
    EXPECT_TRUE(erros[0].contains(QStringLiteral("nada")));
}

TEST_F(ConsultasVivas, ContextoDestruidoNaoRecebeNada) {
    std::vector<qint64> entregas;
    auto outro = std::make_unique<QObject>();
    auto inscricao = banco.observar<qint64>(
        outro.get(), {QStringLiteral("vagas")}, [](Sqlite&) { return qint64(1); },
        [&](const qint64& n) { entregas.push_back(n); });
    // The run is over and its result is queued for outro before outro is destroyed, so this covers
    // a delivery already on its way, not just a run that never started.
    banco.conexao().aguardarOcioso();
    outro.reset();
    drenar();
    EXPECT_TRUE(entregas.empty());
}

} // namespace
} // namespace vallora

namespace vallora {
namespace {

using namespace teste;

TEST(Jobs, TransacaoDeixadaAbertaPorUmJobNaoContaminaOProximo) {
    AppDatabase banco(AppDatabase::abrirConexao(QStringLiteral(":memory:")));
    banco
        .executar([](Sqlite& db) {
            // A plain BEGIN goes around transacao, so nothing commits or undoes it when the
            // function returns.
            db.executar(QStringLiteral("BEGIN"));
            inserir(db, lote());
        })
        .waitForFinished();
    const bool emTransacao = banco.executar([](Sqlite& db) { return db.emTransacao(); }).result();
    EXPECT_FALSE(emTransacao);
    // No open transaction is not enough: the lot must be gone too, which shows that the leftover
    // work was undone and not committed.
    EXPECT_TRUE(
        banco.executar([](Sqlite& db) { return selecionar<Estacionamento>(db); }).result().empty());
}

} // namespace
} // namespace vallora
