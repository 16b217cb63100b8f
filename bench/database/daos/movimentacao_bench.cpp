// The yard's data access under a long history: one million movements in the
// file (60 spots, 5 000 vehicles, 40 vehicles in the yard). The time of an
// entry, of an exit, of the history search without criteria and with a plate
// fragment, and of one re-run of the open-movements stream after a write.
//
// The file is written once per process (before the first benchmark, not
// timed) in a temporary folder, without ANALYZE: the app never runs it, so
// SQLite plans every real file without statistics.

#include "database/app_database.h"
#include "database/daos/movimentacao_dao.h"
#include "database/daos/tabela_preco_dao.h"
#include "database/escrita.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace vallora {
namespace {

constexpr int totalMovimentacoes = 1'000'000;
constexpr int totalVagas = 60;
constexpr int vagasOcupadas = 40; // the last movements of g0..g39 are open
constexpr int totalVeiculos = 5'000;
constexpr int porTransacao = 10'000;

const QString E = QStringLiteral("e1");
const QString U = QStringLiteral("u1");

// Far enough in the past that the last entry is an hour ago.
const Instante T0 = Instante::agoraSistema() - std::chrono::minutes(totalMovimentacoes + 60);

QString placa(int v) {
    return QStringLiteral("ABC%1").arg(v, 4, 10, QLatin1Char('0'));
}

void semear(Sqlite& db) {
    inserir(db, Estacionamento{
                    .id = E, .criadoEm = T0, .alteradoEm = T0, .autorId = U, .nome = "Pátio"});
    for (const auto& [id, nome] : {std::pair{U, "Ana"}, std::pair{QStringLiteral("u2"), "Bia"}})
        inserir(db, Usuario{.id = id,
                            .criadoEm = T0,
                            .alteradoEm = T0,
                            .autorId = U,
                            .nome = nome,
                            .papel = PapelUsuario::dono,
                            .estacionamentoId = E,
                            .ativo = true});
    for (int i = 0; i < totalVagas; ++i)
        inserir(db, Vaga{.id = QStringLiteral("g%1").arg(i),
                         .criadoEm = T0,
                         .alteradoEm = T0,
                         .autorId = U,
                         .estacionamentoId = E,
                         .identificador = QStringLiteral("A%1").arg(i),
                         .tipo = TipoVeiculo::carro,
                         .x = 0,
                         .y = 0,
                         .largura = 60,
                         .altura = 120});
    for (int i = 0; i < totalVeiculos; ++i)
        inserir(db, Veiculo{.id = QStringLiteral("v%1").arg(i),
                            .criadoEm = T0,
                            .alteradoEm = T0,
                            .autorId = U,
                            .placa = placa(i),
                            .tipo = TipoVeiculo::carro,
                            .formatoPlaca = FormatoPlaca::antigo});
}

// Spot i % 60 gets a movement every hour, 50 minutes long; the last one of
// each of the first 40 spots is still open.
Movimentacao movimentacao(int i) {
    const Instante entrada = T0 + std::chrono::minutes(i);
    const bool aberta = i >= totalMovimentacoes - totalVagas && i % totalVagas < vagasOcupadas;
    const std::optional<Instante> saida =
        aberta ? std::nullopt : std::optional(entrada + std::chrono::minutes(50));
    return Movimentacao{.id = novoId(),
                        .criadoEm = entrada,
                        .alteradoEm = entrada,
                        .autorId = U,
                        .estacionamentoId = E,
                        .vagaId = QStringLiteral("g%1").arg(i % totalVagas),
                        .veiculoId = QStringLiteral("v%1").arg(i % totalVeiculos),
                        .entradaInformadaEm = entrada,
                        .entradaRegistradaEm = entrada,
                        .saidaInformadaEm = saida,
                        .saidaRegistradaEm = saida,
                        .valorCobrado = aberta ? std::nullopt : std::optional<qint64>(1500),
                        .tabelaPrecoId = std::nullopt,
                        .origemEntrada = OrigemEntrada::manual,
                        .autorEntradaId = U,
                        .autorSaidaId = aberta ? std::nullopt : std::optional(U),
                        .cor = std::nullopt};
}

struct Ambiente {
    QTemporaryDir pasta;
    std::unique_ptr<AppDatabase> banco;
    std::unique_ptr<MovimentacaoDao> dao;

    Ambiente() {
        // VALLORA_BENCH_MANTER=1 keeps the file (its path is printed) for a
        // look at the query plans.
        pasta.setAutoRemove(qEnvironmentVariableIntValue("VALLORA_BENCH_MANTER") != 1);
        const QString caminho = pasta.filePath(QStringLiteral("db.sqlite"));
        std::fprintf(stderr, "file: %s\n", qPrintable(caminho));
        QElapsedTimer relogio;
        relogio.start();
        banco = std::make_unique<AppDatabase>(AppDatabase::abrirConexao(caminho));
        banco->transacao([](Sqlite& db) { semear(db); }).waitForFinished();
        std::vector<QFuture<void>> lotes;
        for (int inicio = 0; inicio < totalMovimentacoes; inicio += porTransacao)
            lotes.push_back(banco->transacao([inicio](Sqlite& db) {
                for (int i = inicio; i < inicio + porTransacao; ++i)
                    inserir(db, movimentacao(i));
            }));
        for (auto& l : lotes)
            l.waitForFinished();
        ConfiguracaoPreco c;
        c.valorFixo = 1500;
        TabelaPrecoDao(*banco).salvarNovaVersao(E, c, U).waitForFinished();
        dao = std::make_unique<MovimentacaoDao>(*banco);
        std::fprintf(stderr, "file with %d movements written in %.1f s\n", totalMovimentacoes,
                     double(relogio.elapsed()) / 1000.0);
    }
};

Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

// An entry of a vehicle not in the yard into one of the 20 free spots.
NovaEntrada entrada(int k) {
    return NovaEntrada{.autorId = U,
                       .entradaInformadaEm = Instante::agoraSistema(),
                       .estacionamentoId = E,
                       .origem = OrigemEntrada::manual,
                       .placa = *Placa::validar(placa(k % 4000)),
                       .tipo = TipoVeiculo::carro,
                       .vagaId = QStringLiteral("g%1").arg(vagasOcupadas + k % 20)};
}

void BM_RegistrarEntrada(benchmark::State& state) {
    auto& a = ambiente();
    int k = 0;
    for (auto _ : state) {
        const Movimentacao m = a.dao->registrarEntrada(entrada(k++)).result();
        state.PauseTiming();
        a.dao->registrarSaida(U, m.id, Instante::agoraSistema(), std::nullopt, 0).waitForFinished();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RegistrarEntrada)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RegistrarSaida(benchmark::State& state) {
    auto& a = ambiente();
    int k = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        const Movimentacao m = a.dao->registrarEntrada(entrada(k++)).result();
        state.ResumeTiming();
        a.dao->registrarSaida(U, m.id, Instante::agoraSistema(), std::nullopt, 1250)
            .waitForFinished();
    }
}
BENCHMARK(BM_RegistrarSaida)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuscarHistorico(benchmark::State& state, FiltroHistorico filtro) {
    auto& a = ambiente();
    qsizetype n = 0;
    for (auto _ : state)
        n = a.dao->buscarHistorico(E, filtro).result().size();
    state.counters["linhas"] = double(n);
}
BENCHMARK_CAPTURE(BM_BuscarHistorico, semFiltro, FiltroHistorico{})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// A fragment shared by 100 plates (ABC1200 to ABC1299: 20 000 movements).
BENCHMARK_CAPTURE(BM_BuscarHistorico, placaParcial,
                  FiltroHistorico{
                      .inicio = {}, .fim = {}, .placa = "c12", .vagaId = {}, .usuarioId = {}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// One whole plate (200 movements).
BENCHMARK_CAPTURE(BM_BuscarHistorico, placaInteira,
                  FiltroHistorico{
                      .inicio = {}, .fim = {}, .placa = "ABC-4321", .vagaId = {}, .usuarioId = {}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A committed write to a watched table (a user's row), then the open
// movements are read again and delivered on the event loop.
void BM_ReexecucaoDasAtivas(benchmark::State& state) {
    auto& a = ambiente();
    QObject contexto;
    size_t entregas = 0;
    qsizetype tamanho = 0;
    auto inscricao =
        a.dao->observarAtivas(&contexto, E, [&](const QList<MovimentacaoDetalhada>& l) {
            ++entregas;
            tamanho = l.size();
        });
    auto aguardar = [&](size_t n) {
        while (entregas < n)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    };
    aguardar(1);
    for (auto _ : state) {
        const size_t antes = entregas;
        a.banco->executar([](Sqlite& db) {
            db.executar(QStringLiteral("UPDATE usuarios SET nome = nome WHERE id = 'u2'"));
        });
        aguardar(antes + 1);
    }
    state.counters["abertas"] = double(tamanho);
}
BENCHMARK(BM_ReexecucaoDasAtivas)->Unit(benchmark::kMillisecond)->UseRealTime();

// The query of that stream alone, on the worker.
void BM_ListarAtivas(benchmark::State& state) {
    auto& a = ambiente();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            a.banco->executar([&a](Sqlite& db) { return a.dao->listarAtivas(db, E).size(); })
                .result());
}
BENCHMARK(BM_ListarAtivas)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace vallora
