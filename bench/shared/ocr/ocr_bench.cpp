#include "apoio_teste.h"
#include "foto_sintetica.h"
#include "shared/ocr/ocr_leitor_placa.h"
#include "shared/ocr/recorte_imagem.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace vallora;

QTemporaryDir& pasta() {
    static QTemporaryDir p;
    return p;
}

struct Foto {
    QString caminho;
    AreaLeitura area;
    QString placa;
};

Foto foto(FormatoPlaca formato, int largura) {
    teste::DescricaoFoto e;
    e.formato = formato;
    e.placa = teste::placaAleatoria(formato, 42);
    e.angulo = 2;
    e.ruido = 20;
    e.largura = largura;
    e.altura = largura * 3 / 4;
    const auto f = teste::desenharFoto(e);
    const QString caminho = pasta().filePath(
        QStringLiteral("foto-%1-%2.jpg").arg(static_cast<int>(formato)).arg(largura));
    f.imagem.save(caminho, "jpeg", 85);
    return {caminho, f.area, e.placa};
}

// One read as the capture screen asks for it, with the reader's engine warm.
void BM_LerFotoEnquadrada(benchmark::State& state) {
    const auto formato = static_cast<FormatoPlaca>(state.range(0));
    const Foto f = foto(formato, static_cast<int>(state.range(1)));
    OcrLeitorPlaca leitor;
    teste::esperar(leitor.ler(f.caminho, f.area));
    int certas = 0;
    for (auto _ : state) {
        const auto r = teste::esperar(leitor.ler(f.caminho, f.area));
        certas += r && r->texto == f.placa ? 1 : 0;
    }
    state.counters["exatas"] = benchmark::Counter(certas, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LerFotoEnquadrada)
    ->ArgsProduct({{static_cast<int>(FormatoPlaca::antigo),
                    static_cast<int>(FormatoPlaca::mercosul)},
                   {640, 1600}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Decoding, orienting, cropping and encoding the framed area.
void BM_RecortarSincrono(benchmark::State& state) {
    const Foto f = foto(FormatoPlaca::mercosul, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto r = RecorteImagem::recortarSincrono(f.caminho, f.area.comFolga());
        benchmark::DoNotOptimize(r);
    }
    QFile::remove(RecorteImagem::caminhoDoRecorte(f.caminho));
}
BENCHMARK(BM_RecortarSincrono)->Arg(640)->Arg(1600)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_EscolherMelhor(benchmark::State& state) {
    const QList<LinhaOcr> linhas{
        {"BRASIL", 20}, {"| ABC1D23 |", 80}, {"0BC1234", 60}, {"MERCOSUL", 12}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(OcrLeitorPlaca::escolherMelhor(linhas));
    }
}
BENCHMARK(BM_EscolherMelhor);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
