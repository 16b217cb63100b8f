// The data package of a large lot: 100 000 movements (each with its two audit
// events, entry and exit) on 50 spots and 5 000 vehicles. Collecting it,
// merging it into an empty database (as at first-run setup from a backup),
// and merging the same package again (the automatic synchronisation when
// nothing changed). Each benchmark reports the process's peak resident
// memory, before the timed runs ("antes_MB": the source lot written and, for
// the merges, the package collected) and after them ("pico_MB"); run them
// one per process (--benchmark_filter) to read each peak on its own.

#include "database/app_database.h"
#include "database/daos/backup_dao.h"
#include "database/escrita.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace vallora {
namespace {

// Measures the time and memory of collecting a lot's data package and of merging it. origem()
// writes the source database on first use and pacote() collects from it once; both are kept in
// statics, so whichever benchmark asks first pays, ahead of its timed loop. The merges read that
// one package by const reference and write to database files of their own, leaving the source as
// it was. Each benchmark must fetch its shared data before it reads "antes_MB", or the setup would
// count as growth of the measured work.
constexpr int totalMovimentacoes = 100'000;
// Also sets the spacing on a spot: with one entry a minute, a spot comes round every 50 minutes,
// which has to stay above the 45-minute stay for the visits not to overlap.
constexpr int totalVagas = 50;
constexpr int totalVeiculos = 5'000;

const Instante T0 = Instante::utc(QDate(2025, 1, 1), QTime(8, 0));
const QString U = QStringLiteral("u1");
const QString E = QStringLiteral("e1");

QTemporaryDir& pasta() {
    static QTemporaryDir d;
    return d;
}

// The kernel's figure is a high-water mark that never falls, so a later reading shows growth only
// where the earlier peak was passed. 524 288 KiB gives 512. `uso` starts zeroed, so a failed call
// would read as 0.
double picoMemoriaMb() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return static_cast<double>(uso.ru_maxrss) / 1024.0; // KiB on Linux
}

// Parents go in before the rows that name them: the lot, its user and the price table t1 first,
// then spots and vehicles, and last the movements, which refer to all of these.
void semear(Sqlite& db) {
    inserir(db, Estacionamento{.id = E,
                               .criadoEm = T0,
                               .alteradoEm = T0,
                               .autorId = U,
                               .nome = QStringLiteral("Pátio"),
                               .endereco = std::nullopt,
                               .segredoSync = std::nullopt});
    inserir(db, Usuario{.id = U,
                        .criadoEm = T0,
                        .alteradoEm = T0,
                        .autorId = U,
                        .nome = QStringLiteral("Ana"),
                        .papel = PapelUsuario::dono,
                        .estacionamentoId = E,
                        .ativo = true});
    inserir(db, TabelaPreco{.id = QStringLiteral("t1"),
                            .criadoEm = T0,
                            .alteradoEm = T0,
                            .autorId = U,
                            .estacionamentoId = E,
                            .versao = 1,
                            .toleranciaMinutos = 10,
                            .vigenteDesde = T0});
    for (int i = 0; i < totalVagas; ++i)
        inserir(db, Vaga{.id = QStringLiteral("g%1").arg(i),
                         .criadoEm = T0,
                         .alteradoEm = T0,
                         .autorId = U,
                         .estacionamentoId = E,
                         .identificador = QStringLiteral("A%1").arg(i),
                         .tipo = TipoVeiculo::carro,
                         .x = 0,
                         .y = 0,
                         .largura = 60,
                         .altura = 120});
    // Plates run from ABC0000 to ABC4999; the four-digit padding keeps them distinct and equally
    // long up to 10 000 vehicles. Each vehicle gets 100 000 / 5 000 = 20 movements.
    for (int i = 0; i < totalVeiculos; ++i)
        inserir(db, Veiculo{.id = QStringLiteral("v%1").arg(i),
                            .criadoEm = T0,
                            .alteradoEm = T0,
                            .autorId = U,
                            .placa = QStringLiteral("ABC%1").arg(i, 4, 10, QLatin1Char('0')),
                            .tipo = TipoVeiculo::carro,
                            .formatoPlaca = FormatoPlaca::antigo});
    for (int i = 0; i < totalMovimentacoes; ++i) {
        // Entries 50 minutes apart on each spot, so the duplicate check finds
        // nothing and only its cost is measured.
        const Instante entrada = T0 + std::chrono::minutes(i);
        // For example, movement 0 leaves g0 at T0 + 45 min and movement 50 enters it at T0 + 50
        // min, a gap of five minutes.
        const Instante saida = entrada + std::chrono::minutes(45);
        // Held in a variable because both audit events below must carry this same id in
        // `entidadeId`.
        const QString id = novoId();
        inserir(db, Movimentacao{.id = id,
                                 .criadoEm = entrada,
                                 .alteradoEm = saida,
                                 .autorId = U,
                                 .estacionamentoId = E,
                                 .vagaId = QStringLiteral("g%1").arg(i % totalVagas),
                                 .veiculoId = QStringLiteral("v%1").arg(i % totalVeiculos),
                                 .entradaInformadaEm = entrada,
                                 .entradaRegistradaEm = entrada,
                                 .saidaInformadaEm = saida,
                                 .saidaRegistradaEm = saida,
                                 .valorCobrado = 1500,
                                 .tabelaPrecoId = QStringLiteral("t1"),
                                 .origemEntrada = OrigemEntrada::manual,
                                 .autorEntradaId = U,
                                 .autorSaidaId = U});
        // Two passes, one event at the entry time and one at the exit time, so each movement adds
        // three rows in all: 300 000 over the loop.
        for (const auto& [campo, em] : {std::pair{QStringLiteral("registro"), entrada},
                                        std::pair{QStringLiteral("saida"), saida}})
            inserir(db, EventoAuditoria{.id = novoId(),
                                        .entidade = QStringLiteral("movimentacao"),
                                        .entidadeId = id,
                                        .campo = campo,
                                        .valorAnterior = std::nullopt,
                                        .valorNovo = QStringLiteral("ABC0001"),
                                        .autorId = U,
                                        .ocorridoEm = em});
    }
}

// The source lot, written once for every benchmark of the process.
const AppDatabase& origem() {
    // A raw pointer that nothing deletes, so the database stays open until the process ends and no
    // static destructor has to close it. The lambda runs once, on the first call.
    static AppDatabase* banco = [] {
        auto* b = new AppDatabase(
            AppDatabase::abrirConexao(pasta().filePath(QStringLiteral("origem.sqlite"))));
        // The whole lot is one transaction, and the wait means callers only ever see it fully
        // written.
        b->transacao([](Sqlite& db) { semear(db); }).waitForFinished();
        return b;
    }();
    return *banco;
}

// result() blocks until the collection is done; later calls return the same object, so both merges
// work on identical data.
const DadosBackup& pacote() {
    static const DadosBackup d = origem().backupDao().coletar(E).result();
    return d;
}

void BM_Coletar(benchmark::State& state) {
    // Called before the memory reading and the loop, so that seeding is neither timed nor counted
    // as growth.
    const AppDatabase& banco = origem();
    state.counters["antes_MB"] = picoMemoriaMb();
    qsizetype linhas = 0;
    for (auto _ : state) {
        // Local to the iteration, so one package is freed before the next is collected and the
        // peak doesn't add up over the iterations.
        DadosBackup d = banco.backupDao().coletar(E).result();
        // Counts movements and audit events only: 100 000 + 200 000 = 300 000 for the full lot.
        // Spots, vehicles and the rest are left out.
        linhas = d.movimentacoes.size() + d.eventosAuditoria.size();
        benchmark::DoNotOptimize(d);
    }
    state.counters["linhas"] = static_cast<double>(linhas);
    state.counters["pico_MB"] = picoMemoriaMb();
}

void BM_MesclarEmBancoVazio(benchmark::State& state) {
    const DadosBackup& d = pacote();
    state.counters["antes_MB"] = picoMemoriaMb();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The counter gives each iteration a new file (vazio-0, vazio-1), so no merge meets the
        // rows of the one before. A unique_ptr, because the database has to be closed at a chosen
        // point below.
        auto banco = std::make_unique<AppDatabase>(AppDatabase::abrirConexao(
            pasta().filePath(QStringLiteral("vazio-%1.sqlite").arg(n++))));
        // The empty job forces the opening to happen now, while the timer is paused; otherwise the
        // merge would be charged for creating the database.
        banco->executar([](Sqlite&) {}).waitForFinished(); // opened and created
        state.ResumeTiming();
        const ResumoImportacao r =
            banco->backupDao()
                .mesclar(d, U, E, QStringLiteral("h"), OrigemImportacao::arquivo, true)
                .result();
        benchmark::DoNotOptimize(r);
        state.PauseTiming();
        // Closing is kept out of the time. A plain local would be destroyed at the end of the
        // body, after the timer had resumed.
        banco.reset();
        state.ResumeTiming();
    }
    state.counters["pico_MB"] = picoMemoriaMb();
}

void BM_MesclarDeNovoSemNadaNovo(benchmark::State& state) {
    const DadosBackup& d = pacote();
    AppDatabase banco(AppDatabase::abrirConexao(pasta().filePath(QStringLiteral("cheio.sqlite"))));
    // The untimed first merge fills the file, so that each timed one finds every row already
    // there.
    banco.backupDao().mesclar(d, U, E, QString(), OrigemImportacao::wifi, false).waitForFinished();
    state.counters["antes_MB"] = picoMemoriaMb();
    for (auto _ : state) {
        const ResumoImportacao r =
            banco.backupDao().mesclar(d, U, E, QString(), OrigemImportacao::wifi, false).result();
        // Checks the premise of the measure: a merge that still inserts rows is not the case being
        // timed. SkipWithError marks the run as failed but doesn't leave the body, so the next
        // line still runs.
        if (r.totalInseridos() != 0)
            state.SkipWithError("the second merge inserted rows");
        benchmark::DoNotOptimize(r);
    }
    state.counters["pico_MB"] = picoMemoriaMb();
}

// With fixed iteration counts the library calls each function once per run instead of repeating it
// to find a count, which would redo the setup, such as the first merge into cheio.sqlite.
BENCHMARK(BM_Coletar)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MesclarEmBancoVazio)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_MesclarDeNovoSemNadaNovo)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace vallora
