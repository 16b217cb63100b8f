// The occupancy report of a whole year with 100k stays (the reports screen
// computes it for the period and the period before).

#include "domain/relatorios/calculadora_ocupacao.h"

#include <benchmark/benchmark.h>
#include <random>

using namespace vallora;
using namespace std::chrono_literals;

namespace {

// The fixed seed gives the same stays on every run, so timings compare like with like. The list is
// in draw order, not sorted by entry.
QList<RegistroOcupacao> umAno(const Instante& inicio, int quantos) {
    std::mt19937_64 gerador(42);
    std::uniform_int_distribution<qint64> quando(0, 365LL * 24 * 3600 - 1);
    // The distribution takes a rate, the inverse of the mean: stays average three hours before the
    // minute added below.
    std::exponential_distribution<double> duracao(1.0 / (3 * 3600.0));
    QList<RegistroOcupacao> registros;
    registros.reserve(quantos);
    for (int i = 0; i < quantos; ++i) {
        const Instante entrada = inicio + std::chrono::seconds(quando(gerador));
        // The cast drops the fraction and the added minute keeps very short draws from giving
        // empty stays: 0.4 s becomes 60 s.
        const auto segundos = static_cast<qint64>(duracao(gerador)) + 60;
        registros.append({entrada, entrada + std::chrono::seconds(segundos), 1500});
    }
    return registros;
}

void relatorioDeUmAno(benchmark::State& state) {
    FusoHorario::Escopo sp("America/Sao_Paulo");
    const Instante inicio = Instante::local(QDate(2025, 1, 1));
    const Instante fim = Instante::local(QDate(2026, 1, 1));
    // Built before the loop, so generating the stays is not timed.
    const auto registros = umAno(inicio, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            CalculadoraOcupacao::calcular(fim + 24h, fim, inicio, registros, 80));
    }
    // Counts stays, not reports, so the rate reads as stays per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(relatorioDeUmAno)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
