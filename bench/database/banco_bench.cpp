// The storage under a large yard history: one million movements written in
// batches (one transaction per batch), the live query of the open movements
// re-run after a write, and the first opening of that file.

#include "database/app_database.h"
#include "database/escrita.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace vallora {
namespace {

// The benchmarks share one SQLite file in a temporary folder: the insert benchmark, registered
// first, deletes it and fills it through semear() and movimentacao(), and the live-query and
// opening benchmarks then open the same path with an AppDatabase of their own. Those two therefore
// need the insert benchmark to have run earlier in the same process. Work is handed to the
// database as lambdas and comes back as futures, or, for the live query, as callbacks that arrive
// while the event loop is pumped.
constexpr int totalMovimentacoes = 1'000'000;
// Must divide totalMovimentacoes exactly: 1 000 000 / 10 000 gives 100 transactions, and the inner
// loop has no clamp, so a remainder would make the last batch write past the total.
constexpr int lote = 10'000;
constexpr int abertas = 500; // the last ones stay in the yard

const Instante T0 = Instante::utc(QDate(2025, 1, 1), QTime(8, 0));

// A function-local static, so the folder is made on first use and lasts until the process exits,
// across the benchmarks.
QTemporaryDir& pasta() {
    static QTemporaryDir d;
    return d;
}

QString caminho() {
    return pasta().filePath(QStringLiteral("db.sqlite"));
}

void semear(Sqlite& db) {
    const QString u = QStringLiteral("u1");
    inserir(db, Estacionamento{.id = "e1",
                               .criadoEm = T0,
                               .alteradoEm = T0,
                               .autorId = u,
                               .nome = "Pátio",
                               .endereco = std::nullopt,
                               .segredoSync = std::nullopt});
    // The ids g0 to g49 and, below, v0 to v999 are the ones movimentacao() computes with % 50 and
    // % 1000; change a count here and there together, or movements will point to rows that don't
    // exist.
    for (int i = 0; i < 50; ++i)
        inserir(db, Vaga{.id = QStringLiteral("g%1").arg(i),
                         .criadoEm = T0,
                         .alteradoEm = T0,
                         .autorId = u,
                         .estacionamentoId = "e1",
                         .identificador = QStringLiteral("A%1").arg(i),
                         .tipo = TipoVeiculo::carro,
                         .x = 0,
                         .y = 0,
                         .largura = 60,
                         .altura = 120});
    for (int i = 0; i < 1000; ++i)
        inserir(db, Veiculo{.id = QStringLiteral("v%1").arg(i),
                            .criadoEm = T0,
                            .alteradoEm = T0,
                            .autorId = u,
                            .placa = QStringLiteral("ABC%1").arg(i, 4, 10, QLatin1Char('0')),
                            .tipo = TipoVeiculo::carro,
                            .formatoPlaca = FormatoPlaca::antigo});
}

// Everything but the id follows from i. For i = 1234 the entry is T0 + 1234 min, the spot g34, the
// vehicle v234 and the exit 90 minutes later.
Movimentacao movimentacao(int i) {
    const Instante entrada = T0 + std::chrono::minutes(i);
    // The first open movement is i = 999 500; 999 499 is still closed. The 500 open ones fall on
    // v500 to v999, one each, and ten on every spot.
    const bool aberta = i >= totalMovimentacoes - abertas;
    const std::optional<Instante> saida =
        aberta ? std::nullopt : std::optional(entrada + std::chrono::minutes(90));
    // The two exit times, the amount and the exit's author all depend on `aberta`, so a row has
    // all four or none. abertasDoLote() looks only at the registered exit time.
    return Movimentacao{.id = novoId(),
                        .criadoEm = entrada,
                        .alteradoEm = entrada,
                        .autorId = "u1",
                        .estacionamentoId = "e1",
                        .vagaId = QStringLiteral("g%1").arg(i % 50),
                        .veiculoId = QStringLiteral("v%1").arg(i % 1000),
                        .entradaInformadaEm = entrada,
                        .entradaRegistradaEm = entrada,
                        .saidaInformadaEm = saida,
                        .saidaRegistradaEm = saida,
                        .valorCobrado = aberta ? std::nullopt : std::optional<qint64>(1500),
                        .tabelaPrecoId = std::nullopt,
                        .origemEntrada = OrigemEntrada::manual,
                        .autorEntradaId = "u1",
                        .autorSaidaId = aberta ? std::nullopt : std::optional(QStringLiteral("u1")),
                        .cor = CorVeiculo::prata};
}

std::vector<Movimentacao> abertasDoLote(Sqlite& db) {
    return selecionar<Movimentacao>(
        db, QStringLiteral("WHERE estacionamento_id = ? AND saida_registrada_em IS NULL"),
        {QStringLiteral("e1")});
}

// Writes the million movements; every later benchmark reads this file.
void BM_InserirMilhaoEmLotes(benchmark::State& state) {
    for (auto _ : state) {
        // Has to come before the connection is opened. With no file yet, remove() just returns
        // false, which is fine here.
        QFile::remove(caminho());
        AppDatabase banco(AppDatabase::abrirConexao(caminho()));
        // Waits for the lot, spots and vehicles to be committed before any movement that refers to
        // them is queued.
        banco.transacao([](Sqlite& db) { semear(db); }).waitForFinished();
        // All 100 transactions are queued before the first wait. `inicio` is captured by value
        // because a batch may run after the loop has moved on.
        std::vector<QFuture<void>> lotes;
        for (int inicio = 0; inicio < totalMovimentacoes; inicio += lote)
            lotes.push_back(banco.transacao([inicio](Sqlite& db) {
                for (int i = inicio; i < inicio + lote; ++i)
                    inserir(db, movimentacao(i));
            }));
        // Inside the timed loop, so the writing itself is measured and `banco` outlives the
        // batches.
        for (auto& l : lotes)
            l.waitForFinished();
    }
    state.SetItemsProcessed(state.iterations() * totalMovimentacoes);
}
// One iteration, as each would rewrite the whole file. Real time, because the calling thread
// mostly waits on futures and its CPU time would miss the work.
BENCHMARK(BM_InserirMilhaoEmLotes)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The app's share of one insert: the column map, the integrity check, the
// statement text and the bound values (no SQL runs).
void BM_PrepararInsercao(benchmark::State& state) {
    // Index 1 is a closed movement, so the exit fields have values to map and bind. Built once
    // outside the loop, which keeps the id generation out of the measure.
    const Movimentacao m = movimentacao(1);
    for (auto _ : state) {
        const MapaColunas mapa = detalhe::validarParaInsercao(m);
        benchmark::DoNotOptimize(detalhe::sqlInsercao<Movimentacao>(mapa));
        benchmark::DoNotOptimize(detalhe::valoresDe(mapa));
    }
}
BENCHMARK(BM_PrepararInsercao)->Unit(benchmark::kMicrosecond);

// A write to the movements, then the live query of the open movements runs
// again and its result reaches the event loop.
void BM_ConsultaVivaDasAbertas(benchmark::State& state) {
    AppDatabase banco(AppDatabase::abrirConexao(caminho()));
    QObject contexto;
    size_t entregas = 0, tamanho = 0;
    // Declared after the counters that its callback writes by reference, so it is destroyed before
    // them.
    auto inscricao = banco.observar<std::vector<Movimentacao>>(
        &contexto, {QStringLiteral("movimentacoes")}, abertasDoLote,
        [&](const std::vector<Movimentacao>& r) {
            ++entregas;
            tamanho = r.size();
        });
    // Deliveries come through this thread's event loop, so it has to keep pumping; a blocking wait
    // would hold them back. There is no timeout: it returns only once `n` deliveries have arrived.
    auto esperar = [&](size_t n) {
        while (entregas < n)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    // The first delivery is the initial result, consumed here so that it is neither timed nor
    // taken for the answer to a write.
    esperar(1);
    int i = 0;
    for (auto _ : state) {
        const size_t antes = entregas;
        const QString id = QStringLiteral("x%1").arg(i++);
        // Assigns the column its own value, so the iterations don't drift the data, yet it is
        // still a write to the watched table. The future is dropped because the delivery awaited
        // below already proves the write was done.
        banco.executar([id](Sqlite& db) {
            db.executar(QStringLiteral("UPDATE movimentacoes SET alterado_em = alterado_em "
                                       "WHERE id = (SELECT id FROM movimentacoes LIMIT 1)"));
        });
        esperar(antes + 1);
    }
    state.counters["abertas"] = double(tamanho);
}
BENCHMARK(BM_ConsultaVivaDasAbertas)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first statement against the existing file: open, version check,
// triggers, foreign keys, then one count.
void BM_PrimeiraAbertura(benchmark::State& state) {
    // The database object is built and destroyed in each iteration, so every pass pays for the
    // opening again. The system's file cache may already be warm: what is first is the connection,
    // not the disk read.
    for (auto _ : state) {
        AppDatabase banco(AppDatabase::abrirConexao(caminho()));
        const qint64 n =
            banco
                .executar([](Sqlite& db) {
                    // Dereferenced without a check because count(*) without GROUP BY gives one row
                    // even for an empty table.
                    return *db.consultarUm(
                                  QStringLiteral("SELECT count(*) AS n FROM movimentacoes"))
                                ->inteiro(QStringLiteral("n"));
                })
                .result();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_PrimeiraAbertura)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace vallora
