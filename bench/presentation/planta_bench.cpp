// The floor plan of a big lot, 300 spots with a vehicle in each: the hit test
// of one tap or drag start, and the work of one delivery of the open
// movements (spot states, the change of occupants, the counts and the
// long-stay set), with one arrival in it.

#include "presentation/views/planta/calculos_planta.h"
#include "presentation/views/planta/geometria_planta.h"

#include <benchmark/benchmark.h>
#include <random>

using namespace vallora;
using namespace std::chrono_literals;

namespace {

const Instante agora = Instante::utc(QDate(2025, 3, 10), QTime(12, 0));

// 300 spots in rows as bulk creation lays them out, every seventh one turned
// by an odd angle, and an open movement in each.
struct Lote {
    QList<Vaga> vagas;
    QList<MovimentacaoDetalhada> ativas;
};

Lote lote(int quantas) {
    Lote l;
    const auto centros =
        GeometriaPlanta::fileiras(quantas, {largura(TipoVeiculo::carro), altura(TipoVeiculo::carro)},
                                  GeometriaPlanta::centroCanvas);
    for (int i = 0; i < quantas; ++i) {
        Vaga v;
        v.id = QStringLiteral("vaga-%1").arg(i, 4, 10, QChar(u'0'));
        v.identificador = QStringLiteral("A%1").arg(i + 1, 2, 10, QChar(u'0'));
        v.tipo = TipoVeiculo::carro;
        v.x = centros[i].x();
        v.y = centros[i].y();
        v.largura = 60;
        v.altura = 120;
        v.rotacao = i % 7 == 0 ? 37.5 : 0;
        l.vagas.append(v);

        MovimentacaoDetalhada m;
        m.movimentacao.id = QStringLiteral("mov-%1").arg(i, 4, 10, QChar(u'0'));
        m.movimentacao.vagaId = v.id;
        m.movimentacao.entradaInformadaEm = agora - std::chrono::minutes(i * 3);
        m.veiculo.placa = QStringLiteral("ABC%1").arg(i, 4, 10, QChar(u'0'));
        m.vaga = v;
        l.ativas.append(m);
    }
    return l;
}

void hitTest(benchmark::State& state) {
    const Lote l = lote(int(state.range(0)));
    const auto ocupacao = Ocupacao::calcular(l.vagas, l.ativas);
    std::mt19937 gerador(7);
    std::uniform_real_distribution<double> x(0, 2000), y(0, 1400);
    std::vector<QPointF> pontos(1024);
    for (auto& p : pontos)
        p = {x(gerador), y(gerador)};
    std::optional<Vaga> rascunho = l.vagas[150];
    rascunho->x += 35;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            CalculosPlanta::vagaNoPonto(ocupacao, rascunho, pontos[i++ % pontos.size()]));
    }
}
BENCHMARK(hitTest)->Arg(300)->Unit(benchmark::kMicrosecond);

void recalculo(benchmark::State& state) {
    Lote l = lote(int(state.range(0)));
    const auto antes = Ocupacao::calcular(l.vagas, l.ativas);
    // A new vehicle in spot 42.
    l.ativas[42].movimentacao.id = QStringLiteral("mov-nova");
    int geracao = 0;
    for (auto _ : state) {
        const auto depois = Ocupacao::calcular(l.vagas, l.ativas);
        const auto transicao = CalculosPlanta::transicao(antes, depois, geracao);
        const auto resumo = Ocupacao::resumir(depois);
        const auto alerta = CalculosPlanta::emAlertaEm(depois, std::chrono::hours(4), agora);
        benchmark::DoNotOptimize(transicao);
        benchmark::DoNotOptimize(resumo);
        benchmark::DoNotOptimize(alerta);
    }
}
BENCHMARK(recalculo)->Arg(300)->Unit(benchmark::kMicrosecond);

} // namespace
