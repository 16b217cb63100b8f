// Start-up: from the launch of a process to its first frame on screen, for
// the app (the Linux launcher, which loads the app library, restores the
// session and shows the splash) against a bare QML window built the same
// way (janela_nua), interleaved: each round starts both, in turns of order,
// so that the machine's load falls on both alike. Reports the medians
// ("app_ms", "nua_ms"), their ratio ("razao") and, for the app, how much of
// it came before its entry point ("antes_da_entrada_ms": loading the library
// and its dependencies).
//
// The app runs over a data folder of its own, made by a first run that is
// not counted (a device that has already been opened); both programs get a
// first, uncounted run each so that their files are in the page cache. The
// window system is the one of the environment (run under xvfb-run for xcb),
// or the offscreen platform when there is no display. VALLORA_BENCH_RODADAS
// sets the number of rounds (10 by default).

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

#ifndef VALLORA_APP_EXECUTAVEL
#error "VALLORA_APP_EXECUTAVEL: the app launcher's path"
#endif
#ifndef VALLORA_JANELA_NUA
#error "VALLORA_JANELA_NUA: the bare window's path"
#endif

namespace vallora {
namespace {

qint64 agoraNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Medida {
    double ateQuadroMs = -1; // launch to first frame
    double entradaMs = -1;   // the app's entry point to its first frame
};

// Reads "chave=valor" lines.
QString valorDe(const QByteArray& texto, const QByteArray& chave) {
    for (const QByteArray& linha : texto.split('\n'))
        if (linha.startsWith(chave + '='))
            return QString::fromUtf8(linha.mid(chave.size() + 1));
    return {};
}

// Launches `programa` with the report file in its environment and waits for
// it to end after its first frame.
Medida medir(const QString& programa, QProcessEnvironment ambiente, const QString& relatorio) {
    QFile::remove(relatorio);
    ambiente.insert(QStringLiteral("VALLORA_RELATORIO_INICIO"), relatorio);
    ambiente.insert(QStringLiteral("VALLORA_SAIR_NO_PRIMEIRO_QUADRO"), QStringLiteral("1"));
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo.setStandardOutputFile(QProcess::nullDevice());
    const qint64 inicio = agoraNs();
    processo.start(programa, {});
    // A guard against a hang, not a measure.
    if (!processo.waitForFinished(60'000)) {
        processo.kill();
        processo.waitForFinished();
        return {};
    }
    QFile arquivo(relatorio);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    const QByteArray texto = arquivo.readAll();
    bool ok = false;
    const qint64 quadro = valorDe(texto, "primeiroQuadroMonotonicoNs").toLongLong(&ok);
    if (!ok || quadro <= inicio)
        return {};
    Medida m;
    m.ateQuadroMs = double(quadro - inicio) / 1e6;
    const QString entrada = valorDe(texto, "inicioAoPrimeiroQuadroMs");
    if (!entrada.isEmpty())
        m.entradaMs = entrada.toDouble();
    return m;
}

double mediana(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_InicioAteOPrimeiroQuadro(benchmark::State& state) {
    QTemporaryDir pasta;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    if (!ambiente.contains(QStringLiteral("QT_QPA_PLATFORM")) &&
        ambiente.value(QStringLiteral("DISPLAY")).isEmpty() &&
        ambiente.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty())
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ambiente.insert(QStringLiteral("VALLORA_DADOS"), pasta.filePath(QStringLiteral("dados")));
    const QString relatorio = pasta.filePath(QStringLiteral("relatorio.txt"));
    const QString app = QStringLiteral(VALLORA_APP_EXECUTAVEL);
    const QString nua = QStringLiteral(VALLORA_JANELA_NUA);

    // Uncounted: the app's data folder is made, both programs' files cached.
    if (medir(app, ambiente, relatorio).ateQuadroMs < 0 ||
        medir(nua, ambiente, relatorio).ateQuadroMs < 0) {
        state.SkipWithError("a program did not report its first frame");
        return;
    }
    std::vector<double> tempoApp, tempoNua, antes;
    bool appPrimeiro = false;
    for (auto _ : state) {
        appPrimeiro = !appPrimeiro;
        Medida a, n;
        if (appPrimeiro) {
            a = medir(app, ambiente, relatorio);
            n = medir(nua, ambiente, relatorio);
        } else {
            n = medir(nua, ambiente, relatorio);
            a = medir(app, ambiente, relatorio);
        }
        if (a.ateQuadroMs < 0 || n.ateQuadroMs < 0) {
            state.SkipWithError("a program did not report its first frame");
            return;
        }
        state.SetIterationTime(a.ateQuadroMs / 1000.0);
        tempoApp.push_back(a.ateQuadroMs);
        tempoNua.push_back(n.ateQuadroMs);
        if (a.entradaMs >= 0)
            antes.push_back(a.ateQuadroMs - a.entradaMs);
    }
    const double mApp = mediana(tempoApp);
    const double mNua = mediana(tempoNua);
    state.counters["app_ms"] = mApp;
    state.counters["nua_ms"] = mNua;
    state.counters["razao"] = mNua > 0 ? mApp / mNua : 0;
    state.counters["antes_da_entrada_ms"] = mediana(antes);
}

int rodadas() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("VALLORA_BENCH_RODADAS", &ok);
    return ok && n > 0 ? n : 10;
}

const bool registrado = [] {
    benchmark::RegisterBenchmark("InicioAteOPrimeiroQuadro", BM_InicioAteOPrimeiroQuadro)
        ->Iterations(rodadas())
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
} // namespace vallora
