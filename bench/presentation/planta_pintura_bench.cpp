// One paint of the floor plan: 300 spots with a vehicle in each (a few
// blocked, reserved or in long stay, all with labels), into a 1280 x 800
// surface the way the item on screen paints it: the whole plan framed, during
// an arrival and a departure, zoomed in at 4 (most spots off screen), and
// the whole 2000 x 1400 scene at 3 pixels per unit for comparison.

#include "presentation/app_qml.h"
#include "presentation/views/planta/calculos_planta.h"
#include "presentation/views/planta/geometria_planta.h"
#include "presentation/views/planta/planta_painter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace vallora {
namespace {

constexpr int totalVagas = 300;
const QSize viewport(1280, 800);

EntradasPlanta cenario() {
    EntradasPlanta e;
    e.esquema = AppTheme::claro().esquema;
    const auto centros = GeometriaPlanta::fileiras(totalVagas, {60, 120}, {1000, 700});
    for (int i = 0; i < totalVagas; ++i) {
        Vaga v;
        v.id = QStringLiteral("v%1").arg(i);
        v.identificador = QStringLiteral("A%1").arg(i + 1, 3, 10, QChar(u'0'));
        v.x = centros[i].x();
        v.y = centros[i].y();
        v.largura = 60;
        v.altura = 120;
        v.rotacao = (i % 7 == 0) ? 180 : 0;
        v.categoria = i % 25 == 0 ? CategoriaVaga::pcd : CategoriaVaga::comum;
        OcupacaoVaga o{v, EstadoVaga::ocupada, {}};
        MovimentacaoDetalhada m;
        m.movimentacao.id = QStringLiteral("m%1").arg(i);
        m.veiculo.placa = QStringLiteral("ABC%1").arg(i, 4, 10, QChar(u'0'));
        o.movimentacao = m;
        e.ocupacao << o;
        if (i % 30 == 0)
            e.reservadas << v.id;
        if (i % 40 == 0)
            e.emAlerta << v.id;
    }
    return e;
}

// The transform that frames all spots in the viewport.
QTransform enquadrado(const EntradasPlanta& e) {
    const auto q = CalculosPlanta::enquadramento(QSizeF(viewport), e.ocupacao, std::nullopt);
    QTransform t;
    t.translate(viewport.width() / 2.0 - q->ponto.x() * q->escala,
                viewport.height() / 2.0 - q->ponto.y() * q->escala);
    t.scale(q->escala, q->escala);
    return t;
}

void pintarNoViewport(benchmark::State& state, const EntradasPlanta& e, const QTransform& t) {
    QImage alvo(viewport, QImage::Format_ARGB32_Premultiplied);
    const PlantaPainter pintor(e);
    const QRectF visivel = t.inverted().mapRect(QRectF(QPointF(0, 0), QSizeF(viewport)));
    for (auto _ : state) {
        alvo.fill(Qt::transparent);
        QPainter p(&alvo);
        p.setTransform(t);
        pintor.paint(p, GeometriaPlanta::canvas, visivel);
        p.end();
        benchmark::DoNotOptimize(alvo.constBits());
    }
}

void planoEnquadrado(benchmark::State& state) {
    const EntradasPlanta e = cenario();
    pintarNoViewport(state, e, enquadrado(e));
}
BENCHMARK(planoEnquadrado)->Unit(benchmark::kMillisecond);

// The floor: per spot what the least drawing would be (a filled and
// outlined rounded rectangle, one picture of a vehicle, one label), with
// bare QPainter calls, on the same surface and transform.
void pisoQPainter(benchmark::State& state) {
    const EntradasPlanta e = cenario();
    const QTransform t = enquadrado(e);
    QImage alvo(viewport, QImage::Format_ARGB32_Premultiplied);
    QImage carro(48, 100, QImage::Format_ARGB32_Premultiplied);
    carro.fill(Qt::red);
    QFont fonte(QStringLiteral("Manrope"));
    fonte.setPixelSize(13);
    for (auto _ : state) {
        alvo.fill(Qt::transparent);
        QPainter p(&alvo);
        p.setRenderHint(QPainter::Antialiasing);
        p.setTransform(t);
        p.fillRect(QRectF(0, 0, 2000, 1400), QColor(0xE4, 0xE8, 0xEE));
        p.setFont(fonte);
        for (const OcupacaoVaga& o : e.ocupacao) {
            p.save();
            p.translate(o.vaga.x, o.vaga.y);
            p.rotate(o.vaga.rotacao);
            p.setPen(QPen(Qt::blue, 2));
            p.setBrush(Qt::white);
            p.drawRoundedRect(QRectF(-30, -60, 60, 120), 8, 8);
            p.drawImage(QPointF(-24, -50), carro);
            p.drawText(QPointF(-27, -45), o.vaga.identificador);
            p.restore();
        }
        p.end();
        benchmark::DoNotOptimize(alvo.constBits());
    }
}
BENCHMARK(pisoQPainter)->Unit(benchmark::kMillisecond);

// Mid-animation: one car arriving, one leaving (faded, so one layer).
void duranteUmaChegada(benchmark::State& state) {
    EntradasPlanta e = cenario();
    e.ocupacao[11].estado = EstadoVaga::livre;
    e.ocupacao[11].movimentacao.reset();
    e.transicao = {1,
                   {e.ocupacao[10].vaga.id},
                   {{e.ocupacao[11].vaga.id, {TipoVeiculo::carro, CorVeiculo::azul}}}};
    e.progresso = 0.75;
    pintarNoViewport(state, e, enquadrado(e));
}
BENCHMARK(duranteUmaChegada)->Unit(benchmark::kMillisecond);

// Zoomed in at 4 on the plan's middle: the spots off screen are skipped.
void ampliadoA4(benchmark::State& state) {
    const EntradasPlanta e = cenario();
    QTransform t;
    t.translate(viewport.width() / 2.0 - 1000 * 4, viewport.height() / 2.0 - 700 * 4);
    t.scale(4, 4);
    pintarNoViewport(state, e, t);
}
BENCHMARK(ampliadoA4)->Unit(benchmark::kMillisecond);

// The whole scene at 3 pixels per unit (6000 x 4200), as a surface the size
// of the canvas would be on a dense screen.
void cenaInteiraA3x(benchmark::State& state) {
    const EntradasPlanta e = cenario();
    QImage alvo(QSize(6000, 4200), QImage::Format_ARGB32_Premultiplied);
    const PlantaPainter pintor(e);
    for (auto _ : state) {
        alvo.fill(Qt::transparent);
        QPainter p(&alvo);
        p.scale(3, 3);
        pintor.paint(p);
        p.end();
        benchmark::DoNotOptimize(alvo.constBits());
    }
}
BENCHMARK(cenaInteiraA3x)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vallora

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    vallora::carregarFontes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
