#include "apoio_teste.h"
#include "foto_sintetica.h"
#include "shared/ocr/ocr_leitor_placa.h"
#include "shared/ocr/reconhecedor_tesseract.h"
#include "shared/ocr/recorte_imagem.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <map>
#include <vector>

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

// The photos the timings are taken on: drawn like the accuracy tool's sets,
// from a seed of their own.
constexpr quint32 sementeDaAmostra = 3;
constexpr int tamanhoDaAmostra = 40;

const std::vector<Foto>& amostra(int largura) {
    static std::map<int, std::vector<Foto>> porLargura;
    auto& fotos = porLargura[largura];
    if (fotos.empty()) {
        int i = 0;
        for (const auto& e : teste::conjuntoVariado(sementeDaAmostra, tamanhoDaAmostra, largura)) {
            const auto f = teste::desenharFoto(e);
            const QString caminho =
                pasta().filePath(QStringLiteral("amostra-%1-%2.jpg").arg(largura).arg(i++));
            teste::salvarFoto(f, e, caminho);
            fotos.push_back({caminho, f.area, e.placa});
        }
    }
    return fotos;
}

double percentil(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const auto i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// The processor time of the whole process (every thread), in milliseconds.
double processador() {
    return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// One read as the capture screen asks for it (crop, recognition and choice),
// each iteration on the next photo of the sample, with the reader's engines
// warm. p50 and p95 are over the single reads, in milliseconds of real time;
// cpu_ms is the processor time of a read over all threads, which a busy
// machine disturbs far less.
void BM_LerFotoEnquadrada(benchmark::State& state) {
    const auto& fotos = amostra(static_cast<int>(state.range(0)));
    OcrLeitorPlaca leitor;
    teste::esperar(leitor.ler(fotos[0].caminho, fotos[0].area));
    std::vector<double> ms;
    int certas = 0;
    size_t i = 0;
    const double inicio = processador();
    for (auto _ : state) {
        const Foto& f = fotos[i++ % fotos.size()];
        QElapsedTimer relogio;
        relogio.start();
        const auto r = teste::esperar(leitor.ler(f.caminho, f.area));
        ms.push_back(static_cast<double>(relogio.nsecsElapsed()) / 1e6);
        certas += r && r->texto == f.placa ? 1 : 0;
    }
    state.counters["exatas"] = benchmark::Counter(certas, benchmark::Counter::kAvgIterations);
    state.counters["p50_ms"] = percentil(ms, 0.5);
    state.counters["p95_ms"] = percentil(ms, 0.95);
    state.counters["cpu_ms"] = (processador() - inicio) / static_cast<double>(ms.size());
}
BENCHMARK(BM_LerFotoEnquadrada)
    ->Arg(640)
    ->Arg(1280)
    ->Iterations(3 * tamanhoDaAmostra)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The recognition alone, on the crops of the sample.
void BM_Reconhecer(benchmark::State& state) {
    const auto& fotos = amostra(static_cast<int>(state.range(0)));
    std::vector<QString> recortes;
    for (const Foto& f : fotos) {
        if (const auto r = RecorteImagem::recortarSincrono(f.caminho, f.area.comFolga())) {
            const QString destino = f.caminho + QStringLiteral(".bench.jpg");
            QFile::remove(destino);
            QFile::rename(*r, destino);
            recortes.push_back(destino);
        }
    }
    ReconhecedorTesseract reconhecedor(OcrLeitorPlaca::configuracaoDoReconhecedor());
    teste::esperar(reconhecedor.processar(recortes[0]));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            teste::esperar(reconhecedor.processar(recortes[i++ % recortes.size()])));
    }
    for (const QString& r : recortes) {
        QFile::remove(r);
    }
}
BENCHMARK(BM_Reconhecer)
    ->Arg(640)
    ->Arg(1280)
    ->Iterations(2 * tamanhoDaAmostra)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Decoding, orienting, cropping and encoding the framed area.
void BM_RecortarSincrono(benchmark::State& state) {
    teste::DescricaoFoto e;
    e.placa = teste::placaAleatoria(FormatoPlaca::mercosul, 42);
    e.angulo = 2;
    e.ruido = 20;
    e.largura = static_cast<int>(state.range(0));
    e.altura = e.largura * 3 / 4;
    const auto f = teste::desenharFoto(e);
    const QString caminho = pasta().filePath(QStringLiteral("recorte-%1.jpg").arg(e.largura));
    teste::salvarFoto(f, e, caminho);
    for (auto _ : state) {
        const auto r = RecorteImagem::recortarSincrono(caminho, f.area.comFolga());
        benchmark::DoNotOptimize(r);
    }
    QFile::remove(RecorteImagem::caminhoDoRecorte(caminho));
}
BENCHMARK(BM_RecortarSincrono)->Arg(640)->Arg(1280)->Arg(4000)->Unit(benchmark::kMillisecond);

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
