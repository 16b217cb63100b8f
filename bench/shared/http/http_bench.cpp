// One POST over loopback through the HTTP layer: the client's upload, the
// server's capped body reading and a small answer, for bodies up to the 64 MiB
// limit.

#include "shared/http/cliente_http.h"
#include "shared/http/servidor_http.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <benchmark/benchmark.h>

namespace vallora {
namespace {

template <typename T> T esperar(QFuture<T> f) {
    if (!f.isFinished()) {
        QEventLoop loop;
        QFutureWatcher<T> w;
        QObject::connect(&w, &QFutureWatcher<T>::finished, &loop, &QEventLoop::quit);
        w.setFuture(f);
        if (!f.isFinished()) {
            loop.exec();
        }
    }
    return f.result();
}

void BM_PostLoopback(benchmark::State& state) {
    ServidorHttp servidor([](const RequisicaoHttp& r) {
        r.lerCorpo().then(
            [r](const QByteArray& corpo) { r.responder(200, QByteArray::number(corpo.size())); });
    });
    servidor.ouvir(QHostAddress::LocalHost, 0);
    QUrl url(QStringLiteral("http://127.0.0.1/sync"));
    url.setPort(servidor.porta());
    const QByteArray corpo(state.range(0), 'x');
    for (auto _ : state) {
        RespostaHttp r = esperar(ClienteHttp::post(
            url, corpo, {{"Content-Type", "application/octet-stream"}}, OpcoesClienteHttp{}));
        if (r.status != 200) {
            state.SkipWithError("a troca falhou");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_PostLoopback)
    ->Arg(64 * 1024)
    ->Arg(8 * 1024 * 1024)
    ->Arg(limiteCorpoHttp)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace vallora
