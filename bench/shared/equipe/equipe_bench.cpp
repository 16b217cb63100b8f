// The PIN hash runs on a worker: the thread that calls `definirPin` (the UI
// thread in the app) only starts it and keeps turning its event loop. These
// benchmarks put numbers on that: the hash alone on the calling thread, how
// long the call itself holds the caller, and the longest pause of the
// caller's event loop while a `definirPin` is under way.

#include "database/app_database.h"
#include "database/daos/estacionamento_dao.h"
#include "database/daos/usuario_dao.h"
#include "shared/equipe/equipe_service.h"
#include "shared/equipe/pin_hasher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace vallora {
namespace {

struct Ambiente {
    Ambiente() {
        auto r = banco.estacionamentoDao().criarComDono("", "Dono", "Pátio");
        r.waitForFinished();
        dono = r.result().dono;
        auto f = usuarios.criarFuncionario(dono.id, dono.estacionamentoId, std::nullopt, "Ana");
        f.waitForFinished();
        ana = f.result();
    }

    AppDatabase banco{AppDatabase::abrirConexao(QStringLiteral(":memory:"))};
    UsuarioDao usuarios{banco};
    EquipeService equipe{usuarios};
    Usuario dono, ana;
};

Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

// Turns the event loop until `f` is done; returns the longest time between
// two turns, measured by a zero-interval timer that fires on every turn.
template <typename T> double esperarMedindoPausas(const QFuture<T>& f, int* turnos) {
    QElapsedTimer relogio;
    relogio.start();
    qint64 ultimo = relogio.nsecsElapsed();
    qint64 maior = 0;
    int n = 0;
    QTimer tique;
    tique.setInterval(0);
    QObject::connect(&tique, &QTimer::timeout, [&] {
        const qint64 agora = relogio.nsecsElapsed();
        maior = std::max(maior, agora - ultimo);
        ultimo = agora;
        ++n;
    });
    tique.start();
    while (!f.isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    tique.stop();
    *turnos = n;
    return static_cast<double>(maior) / 1e6;
}

// The PBKDF2 itself, on the calling thread: what the UI would wait for if
// the hash ran there.
void BM_HashDoPinNaPropriaThread(benchmark::State& state) {
    const QString sal = PinHasher::novoSal();
    for (auto _ : state)
        benchmark::DoNotOptimize(PinHasher::calcular(QStringLiteral("2468"), sal));
}
BENCHMARK(BM_HashDoPinNaPropriaThread)->Unit(benchmark::kMillisecond);

double mediana(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// How long the call to `definirPin` holds its caller (the hash and the write
// are only started); the wait for completion is outside the measured time.
// The mean includes the odd slow call of a loaded machine; the counter gives
// the median.
void BM_DefinirPinTempoDaChamada(benchmark::State& state) {
    Ambiente& a = ambiente();
    std::vector<double> chamadas;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        QFuture<void> f = a.equipe.definirPin(a.ana, QStringLiteral("2468"), a.dono.id);
        const auto fim = std::chrono::steady_clock::now();
        const double segundos = std::chrono::duration<double>(fim - inicio).count();
        state.SetIterationTime(segundos);
        chamadas.push_back(segundos * 1e6);
        int turnos = 0;
        esperarMedindoPausas(f, &turnos);
        f.waitForFinished();
    }
    state.counters["mediana_chamada_us"] = mediana(chamadas);
}
BENCHMARK(BM_DefinirPinTempoDaChamada)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

// The whole `definirPin` (hash on a worker, then the write), awaited while
// the caller's event loop turns. Counters: the longest pause of that loop in
// a typical operation (median over the operations) and in the worst one (on
// a loaded machine the system's scheduler adds its own pauses), and the
// loop's turns per operation. Were the hash on the caller, the pause would be
// the whole hash (BM_HashDoPinNaPropriaThread) and the turns zero.
void BM_DefinirPinComLacoLivre(benchmark::State& state) {
    Ambiente& a = ambiente();
    std::vector<double> pausas;
    double turnosTotal = 0;
    for (auto _ : state) {
        QFuture<void> f = a.equipe.definirPin(a.ana, QStringLiteral("2468"), a.dono.id);
        int turnos = 0;
        pausas.push_back(esperarMedindoPausas(f, &turnos));
        turnosTotal += turnos;
        f.waitForFinished();
    }
    state.counters["pausa_mediana_ms"] = mediana(pausas);
    state.counters["pausa_pior_ms"] =
        pausas.empty() ? 0 : *std::max_element(pausas.begin(), pausas.end());
    state.counters["turnos_do_laco_por_op"] =
        benchmark::Counter(turnosTotal, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DefinirPinComLacoLivre)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vallora
