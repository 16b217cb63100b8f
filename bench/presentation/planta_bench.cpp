// The floor plan of a big lot, 300 spots with a vehicle in each: the hit test
// of one tap or drag start, and the screen's work for one delivery of the
// open movements (spot states, the change of occupants, the counts, the
// long-stay set and the spot list model), with one arrival in it.

#include "packages/view_model/modelo_lista.h"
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
    const auto centros = GeometriaPlanta::fileiras(
        quantas, {largura(TipoVeiculo::carro), altura(TipoVeiculo::carro)},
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

// What the view model does with one delivery, in its order.
void recalculo(benchmark::State& state) {
    Lote l = lote(int(state.range(0)));
    const auto inicial = Ocupacao::calcular(l.vagas, l.ativas);
    using L = LinhaVagaPlanta;
    ModeloLista<L> modelo([](const L& l) { return l.vagaId; },
                          {{"identificador",
                            [](const L& l) {
                                return QVariant(l.identificador);
                            }},
                           {"estado",
                            [](const L& l) {
                                return QVariant(int(l.estado));
                            }},
                           {"placa",
                            [](const L& l) {
                                return QVariant(l.placa);
                            }},
                           {"emAlerta", [](const L& l) {
                                return QVariant(l.emAlerta);
                            }}});
    // Alternately a new vehicle in spot 42 and the one before.
    const QString ids[2] = {l.ativas[42].movimentacao.id, QStringLiteral("mov-nova")};
    QList<OcupacaoVaga> antes = inicial;
    modelo.definir(CalculosPlanta::linhas(antes, {}, {}));
    int geracao = 0;
    int vez = 0;
    for (auto _ : state) {
        l.ativas[42].movimentacao.id = ids[++vez % 2];
        QList<OcupacaoVaga> depois = Ocupacao::calcular(l.vagas, l.ativas);
        benchmark::DoNotOptimize(depois == antes);
        if (auto t = CalculosPlanta::transicao(antes, depois, geracao))
            geracao = t->geracao;
        const auto resumo = Ocupacao::resumir(depois);
        const auto alerta = CalculosPlanta::emAlertaEm(depois, std::chrono::hours(4), agora);
        modelo.definir(CalculosPlanta::linhas(depois, {}, alerta));
        benchmark::DoNotOptimize(resumo);
        antes = std::move(depois);
    }
    state.counters["geracoes"] = geracao;
}
BENCHMARK(recalculo)->Arg(300)->Unit(benchmark::kMicrosecond);

} // namespace
// The recalculation's parts, to see where its time goes.
namespace {

void estadosDasVagas(benchmark::State& state) {
    const Lote l = lote(300);
    for (auto _ : state)
        benchmark::DoNotOptimize(Ocupacao::calcular(l.vagas, l.ativas));
}
BENCHMARK(estadosDasVagas)->Unit(benchmark::kMicrosecond);

void linhasDoModelo(benchmark::State& state) {
    const Lote l = lote(300);
    const auto ocupacao = Ocupacao::calcular(l.vagas, l.ativas);
    for (auto _ : state)
        benchmark::DoNotOptimize(CalculosPlanta::linhas(ocupacao, {}, {}));
}
BENCHMARK(linhasDoModelo)->Unit(benchmark::kMicrosecond);

// A list model given the same 300 rows again: nothing to move or change.
void modeloSemMudanca(benchmark::State& state) {
    const Lote l = lote(300);
    const auto linhas = CalculosPlanta::linhas(Ocupacao::calcular(l.vagas, l.ativas), {}, {});
    using L = LinhaVagaPlanta;
    ModeloLista<L> modelo([](const L& l) { return l.vagaId; },
                          {{"identificador", [](const L& l) {
                                return QVariant(l.identificador);
                            }}});
    modelo.definir(linhas);
    for (auto _ : state)
        modelo.definir(linhas);
}
BENCHMARK(modeloSemMudanca)->Unit(benchmark::kMicrosecond);

} // namespace
