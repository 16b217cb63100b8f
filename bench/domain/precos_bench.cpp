// The amount of a long stay under an overnight rule: the exit screen
// recomputes it every 15 s and the dashboard for every vehicle in the yard.

#include "domain/precos/calculadora_preco.h"

#include <benchmark/benchmark.h>

using namespace vallora;
using namespace std::chrono_literals;

namespace {

ConfiguracaoPreco configuracaoCompleta() {
    ConfiguracaoPreco c;
    c.tolerancia = 10;
    c.faixas = {{60, 1000}, {120, 1800}, {180, 2400}};
    c.fracao = FracaoAdicional{30, 500};
    c.diaria = 6000;
    c.pernoite = Pernoite{22 * 60, 6 * 60, 240, 3000};
    return c;
}

void calcularTrintaDias(benchmark::State& state) {
    FusoHorario::Escopo sp("America/Sao_Paulo");
    const ConfiguracaoPreco c = configuracaoCompleta();
    const Instante entrada = Instante::local(QDate(2026, 1, 5), QTime(19, 30)).paraUtc();
    const Duracao permanencia = 30 * 24h + 5h + 17min + 3s;
    for (auto _ : state)
        benchmark::DoNotOptimize(CalculadoraPreco::calcular(c, permanencia, entrada));
}
BENCHMARK(calcularTrintaDias);

void calcularSemPernoite(benchmark::State& state) {
    ConfiguracaoPreco c = configuracaoCompleta();
    c.pernoite.reset();
    const Instante entrada = Instante::utc(QDate(2026, 1, 5), QTime(19, 30));
    const Duracao permanencia = 30 * 24h + 5h + 17min + 3s;
    for (auto _ : state)
        benchmark::DoNotOptimize(CalculadoraPreco::calcular(c, permanencia, entrada));
}
BENCHMARK(calcularSemPernoite);

} // namespace
