// Export and import of a backup of a lot with 100 000 movements: the
// package's serialisation and hash, PBKDF2 (150 000 iterations), AES-256-GCM
// and the reading back into records. Reports the file size and the process's
// peak resident memory so far.

#include "shared/backup/backup_service.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace vallora {
namespace {

// A fixed instant keeps the generated records equal from run to run. It is also the time passed to
// each export.
const Instante T0 = Instante::utc(QDate(2026, 1, 5), QTime(8, 0));

// Builds one lot with the given number of closed movements, all derived from the index, without
// randomness. The remaining members of the package keep their defaults.
DadosBackup lote(int movimentos) {
    DadosBackup d;
    d.estacionamentoId = QStringLiteral("0190a1b2-0000-7000-8000-000000000001");
    d.estacionamentos = {{.id = d.estacionamentoId,
                          .criadoEm = T0,
                          .alteradoEm = T0,
                          .autorId = QStringLiteral("u1"),
                          .nome = QStringLiteral("Estacionamento São João"),
                          .endereco = std::nullopt,
                          .segredoSync = QStringLiteral("c2VncmVkbw==")}};
    d.movimentacoes.reserve(movimentos);
    for (int i = 0; i < movimentos; ++i) {
        // Entries are one minute apart and each stay lasts two hours: movement 0 runs from 08:00
        // to 10:00, and 100 000 of them spread over about 69 days.
        const Instante entrada = T0 + std::chrono::minutes(i);
        // The index goes into the id in hexadecimal, padded to at least four digits: 255 gives
        // `00ff` and 99 999 gives `1869f`, so the ids stay distinct. The amount cycles from 1500
        // to 2399.
        d.movimentacoes.append(Movimentacao{
            .id = QStringLiteral("0190a1b2-%1-7000-8000-000000000000").arg(i, 4, 16, QChar('0')),
            .criadoEm = entrada,
            .alteradoEm = entrada + std::chrono::hours(2),
            .autorId = QStringLiteral("u1"),
            .estacionamentoId = d.estacionamentoId,
            .vagaId = QStringLiteral("vaga-%1").arg(i % 40),
            .veiculoId = QStringLiteral("veiculo-%1").arg(i % 5000),
            .entradaInformadaEm = entrada,
            .entradaRegistradaEm = entrada,
            .saidaInformadaEm = entrada + std::chrono::hours(2),
            .saidaRegistradaEm = entrada + std::chrono::hours(2),
            .valorCobrado = 1500 + i % 900,
            .tabelaPrecoId = QStringLiteral("tabela-1"),
            .origemEntrada = OrigemEntrada::manual,
            .autorEntradaId = QStringLiteral("u1"),
            .autorSaidaId = QStringLiteral("u1"),
            .cor = std::nullopt});
    }
    return d;
}

// Takes the database out of the measurement: collecting returns a ready copy of `dados`, and
// merging drops what it receives and answers with an empty summary. `dados` is public because the
// benchmarks also read the lot and its id from it.
class RepositorioEmMemoria : public RepositorioBackup {
public:
    explicit RepositorioEmMemoria(DadosBackup d)
        : dados(std::move(d)) {}
    DadosBackup dados;
    QFuture<DadosBackup> coletar(QString) override { return QtFuture::makeReadyFuture(dados); }
    QFuture<ResumoImportacao> mesclar(DadosBackup, QString, QString, QString, OrigemImportacao,
                                      bool) override {
        return QtFuture::makeReadyFuture(ResumoImportacao{});
    }
};

// Keeps the event loop turning while it waits, so work that needs this thread can still run. The
// signal is connected before `setFuture`, so the finish cannot be missed, and the second check
// avoids entering the loop for a future that ended meanwhile.
template <typename T> T esperar(QFuture<T> f) {
    if (!f.isFinished()) {
        QEventLoop loop;
        QFutureWatcher<T> w;
        QObject::connect(&w, &QFutureWatcher<T>::finished, &loop, &QEventLoop::quit);
        w.setFuture(f);
        if (!f.isFinished()) {
            loop.exec();
        }
    }
    return f.result();
}

// On Linux `ru_maxrss` is in KiB, so 524 288 becomes 512 MiB. It is the high-water mark of the
// whole process and never falls between benchmarks.
double picoMiB() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_maxrss) / 1024.0;
}

// The id and the lot id match those written by `lote`, so the exporting user belongs to the
// exported lot.
Usuario autor() {
    return Usuario{.id = QStringLiteral("u1"),
                   .criadoEm = T0,
                   .alteradoEm = T0,
                   .autorId = QStringLiteral("u1"),
                   .nome = QStringLiteral("Ana"),
                   .papel = PapelUsuario::dono,
                   .estacionamentoId = QStringLiteral("0190a1b2-0000-7000-8000-000000000001"),
                   .ativo = true,
                   .pinHash = std::nullopt,
                   .pinSal = std::nullopt};
}

void BM_ExportarBackup(benchmark::State& state) {
    // The data is generated before the timed loop, and the repository is declared before the
    // service that is built on it, so it also outlives it.
    RepositorioEmMemoria repositorio(lote(static_cast<int>(state.range(0))));
    BackupService servico(repositorio);
    QByteArray arquivo;
    for (auto _ : state) {
        arquivo = esperar(servico.exportar(T0, autor(), repositorio.dados.estacionamentos[0],
                                           QStringLiteral("senha-forte")));
        benchmark::DoNotOptimize(arquivo.data());
    }
    // Size of the last file exported, which is why `arquivo` is declared outside the loop.
    state.counters["arquivo_MiB"] = static_cast<double>(arquivo.size()) / (1024.0 * 1024.0);
    state.counters["pico_rss_MiB"] = picoMiB();
}

void BM_ImportarBackup(benchmark::State& state) {
    RepositorioEmMemoria repositorio(lote(static_cast<int>(state.range(0))));
    BackupService servico(repositorio);
    // The file is made once, outside the timed loop, and must use the same password as the import
    // below.
    const QByteArray arquivo = esperar(servico.exportar(
        T0, autor(), repositorio.dados.estacionamentos[0], QStringLiteral("senha-forte")));
    for (auto _ : state) {
        // Merging ends in the in-memory repository, so this time contains no writing of records to
        // a database.
        ResumoImportacao r = esperar(servico.importar(arquivo, QStringLiteral("u1"),
                                                      repositorio.dados.estacionamentoId,
                                                      QStringLiteral("senha-forte")));
        benchmark::DoNotOptimize(&r);
    }
    state.counters["arquivo_MiB"] = static_cast<double>(arquivo.size()) / (1024.0 * 1024.0);
    state.counters["pico_rss_MiB"] = picoMiB();
}

BENCHMARK(BM_ExportarBackup)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
// Registered after the export, so in a full run the peak memory reported here also covers the
// export. Wall-clock time is used because this thread's CPU time would miss work done on others.
BENCHMARK(BM_ImportarBackup)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace vallora
