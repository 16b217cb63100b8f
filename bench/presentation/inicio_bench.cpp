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
// sets the number of rounds (10 by default). VALLORA_BENCH_APP_ANTES names
// another build's launcher (a copy of its host/linux folder) measured in the
// same rounds, in turns with the two others, to compare a change with what
// came before it ("antes_ms", "razao_antes" against the bare window and
// "antes_sobre_app").

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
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

    const QString antes = qEnvironmentVariable("VALLORA_BENCH_APP_ANTES");
    QStringList programas{app, nua};
    if (!antes.isEmpty())
        programas.append(antes);

    // Uncounted: the app's data folder is made, every program's files cached.
    for (const QString& programa : programas) {
        if (medir(programa, ambiente, relatorio).ateQuadroMs < 0) {
            state.SkipWithError("a program did not report its first frame");
            return;
        }
    }
    std::vector<std::vector<double>> tempos(programas.size());
    std::vector<double> antesDaEntrada;
    qsizetype primeiro = 0;
    for (auto _ : state) {
        // Each round starts with the next program, so that every one comes
        // first, in the middle and last alike.
        std::vector<Medida> medidas(programas.size());
        for (qsizetype k = 0; k < programas.size(); ++k) {
            const qsizetype i = (primeiro + k) % programas.size();
            medidas[size_t(i)] = medir(programas[i], ambiente, relatorio);
            if (medidas[size_t(i)].ateQuadroMs < 0) {
                state.SkipWithError("a program did not report its first frame");
                return;
            }
        }
        primeiro = (primeiro + 1) % programas.size();
        const Medida& a = medidas[0];
        state.SetIterationTime(a.ateQuadroMs / 1000.0);
        for (size_t i = 0; i < medidas.size(); ++i)
            tempos[i].push_back(medidas[i].ateQuadroMs);
        if (a.entradaMs >= 0)
            antesDaEntrada.push_back(a.ateQuadroMs - a.entradaMs);
    }
    const double mApp = mediana(tempos[0]);
    const double mNua = mediana(tempos[1]);
    state.counters["app_ms"] = mApp;
    state.counters["nua_ms"] = mNua;
    state.counters["razao"] = mNua > 0 ? mApp / mNua : 0;
    state.counters["antes_da_entrada_ms"] = mediana(antesDaEntrada);
    if (tempos.size() > 2) {
        const double mAntes = mediana(tempos[2]);
        state.counters["antes_ms"] = mAntes;
        state.counters["razao_antes"] = mNua > 0 ? mAntes / mNua : 0;
        state.counters["antes_sobre_app"] = mApp > 0 ? mAntes / mApp : 0;
    }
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
