// The history tab's first page on a file of years: the time from the view
// model's search call to its results being on the screen's list (the search
// on the database worker, the records handed back, the list model updated),
// for "Tudo" and for "Hoje" without other filters, against SQLite alone
// stepping the same statements on the same file in the same iterations
// ("app_ms", "sqlite_ms", their ratio "razao"; "dao_ms" is the data access's
// job alone, its records built, so the rest of app_ms is the hand-over and
// the list).
//
// Files of 10 000 and 100 000 movements by default, or the sizes in
// VALLORA_BENCH_MOVIMENTOS (for example "10000,1000000,1800000"). One lot of
// 60 spots and 5 000 vehicles, an entry every 150 s back from one hour before
// the pinned now (Wednesday 10 June 2026, 18:00 in São Paulo), each stay 50
// minutes. Never analysed (the app never runs ANALYZE); each file is written
// before its first benchmark and deleted after its last one.

#include "database/app_database.h"
#include "database/daos/auditoria_dao.h"
#include "database/daos/estacionamento_dao.h"
#include "database/daos/movimentacao_dao.h"
#include "database/daos/usuario_dao.h"
#include "database/daos/vaga_dao.h"
#include "database/escrita.h"
#include "arquivo_lote.h"
#include "database/utils/db_utils.h"
#include "packages/view_model/temporizadores.h"
#include "presentation/views/historico/historico_view_model.h"
#include "presentation/views/onboarding/apoio_telas.h"
#include "shared/my_preferences/my_preferences.h"
#include "shared/session/sessao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimeZone>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <sqlite3.h>

namespace vallora {
namespace {

using Relogio = std::chrono::steady_clock;

constexpr int totalVagas = 60;
constexpr int totalVeiculos = 5'000;
constexpr int porTransacao = 20'000;
constexpr auto intervalo = std::chrono::seconds(150);

const QString E = QStringLiteral("e1");
const QString U = QStringLiteral("u1");

// 18:00 in São Paulo (UTC−3).
const Instante agora = Instante::utc(QDate(2026, 6, 10), QTime(21, 0));

double ms(Relogio::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void semear(Sqlite& db) {
    const Instante t0 = agora - std::chrono::hours(24 * 365 * 10);
    inserir(db, Estacionamento{
                    .id = E, .criadoEm = t0, .alteradoEm = t0, .autorId = U, .nome = "Pátio"});
    for (const auto& [id, nome, papel] :
         {std::tuple{U, "Ana", PapelUsuario::dono},
          std::tuple{QStringLiteral("u2"), "Bia", PapelUsuario::funcionario}})
        inserir(db, Usuario{.id = id,
                            .criadoEm = t0,
                            .alteradoEm = t0,
                            .autorId = U,
                            .nome = nome,
                            .papel = papel,
                            .estacionamentoId = E,
                            .ativo = true});
    for (int i = 0; i < totalVagas; ++i)
        inserir(db, Vaga{.id = QStringLiteral("g%1").arg(i),
                         .criadoEm = t0,
                         .alteradoEm = t0,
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
                            .criadoEm = t0,
                            .alteradoEm = t0,
                            .autorId = U,
                            .placa = QStringLiteral("ABC%1").arg(i, 4, 10, QLatin1Char('0')),
                            .tipo = TipoVeiculo::carro,
                            .formatoPlaca = FormatoPlaca::antigo});
}

// Movement i of n: the newest (i = n − 1) entered one hour before now; those
// that entered within the last 50 minutes would still be open, and none is.
Movimentacao movimentacao(int i, int n) {
    const Instante entrada = agora - std::chrono::hours(1) - intervalo * (n - 1 - i);
    const Instante saida = entrada + std::chrono::minutes(50);
    const QString autor = i % 3 == 0 ? QStringLiteral("u2") : U;
    return Movimentacao{.id = novoId(),
                        .criadoEm = entrada,
                        .alteradoEm = saida,
                        .autorId = autor,
                        .estacionamentoId = E,
                        .vagaId = QStringLiteral("g%1").arg(i % totalVagas),
                        .veiculoId = QStringLiteral("v%1").arg(i % totalVeiculos),
                        .entradaInformadaEm = entrada,
                        .entradaRegistradaEm = entrada,
                        .saidaInformadaEm = std::nullopt,
                        .saidaRegistradaEm = saida,
                        .valorCobrado = 1500,
                        .tabelaPrecoId = std::nullopt,
                        .origemEntrada = OrigemEntrada::manual,
                        .autorEntradaId = autor,
                        .autorSaidaId = autor,
                        .cor = std::nullopt};
}

using Arquivo = bancada::ArquivoBancada;

bancada::UmArquivoPorVez<Arquivo> arquivos;

// The file of `n` movements, written on first use (the file of another size
// is deleted first).
Arquivo& arquivo(int n) {
    return arquivos.de(n, [](Arquivo& a, int m) {
        QElapsedTimer relogio;
        relogio.start();
        a.abrir();
        a.banco->transacao([](Sqlite& db) { semear(db); }).waitForFinished();
        for (int inicio = 0; inicio < m; inicio += porTransacao)
            a.banco
                ->transacao([inicio, m](Sqlite& db) {
                    for (int i = inicio; i < std::min(m, inicio + porTransacao); ++i)
                        inserir(db, movimentacao(i, m));
                })
                .waitForFinished();
        std::fprintf(stderr, "file of %d movements written in %.1f s\n", m,
                     double(relogio.elapsed()) / 1000.0);
    });
}

// The screen around the view model: the owner signed in, the navigator and
// the ads of the screen suites, the pinned clock and the zone.
struct Tela {
    explicit Tela(Arquivo& a)
        : usuarios(*a.banco)
        , estacionamentos(*a.banco)
        , vagas(*a.banco)
        , movimentacoes(*a.banco)
        , logAcesso(*a.banco)
        , sessao(usuarios, estacionamentos, prefs.userId) {
        const auto dono = usuarios.obter(U).result();
        const auto lote = estacionamentos.obter(E).result();
        sessao.iniciar(*dono, *lote).waitForFinished();
    }

    FusoHorario::Escopo fuso{"America/Sao_Paulo"};
    RelogioFixo relogio{agora};
    TemporizadoresManuais timers;
    UsarTemporizadores usarTimers{timers};
    QTemporaryDir pasta;
    MyPreferences prefs{std::make_shared<ArmazemPreferencias>(pasta.filePath("prefs"))};
    UsuarioDao usuarios;
    EstacionamentoDao estacionamentos;
    VagaDao vagas;
    MovimentacaoDao movimentacoes;
    LogAcessoDao logAcesso;
    Sessao sessao;
    QStringList caminhos;
    teste::AnunciosNulos anuncios;
    NavegadorComAnuncios navegador{std::make_unique<teste::RotasGravadas>(caminhos), anuncios};
};

void esperar(const QFuture<void>& f) {
    while (!f.isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

// From `buscar` to the results on the list, against the statements of that
// search run by SQLite alone.
void primeiraPagina(benchmark::State& state, PeriodoHistorico periodo) {
    Arquivo& a = arquivo(int(state.range(0)));
    Tela tela(a);
    HistoricoViewModel vm(tela.sessao, tela.navegador, tela.anuncios, tela.movimentacoes,
                          tela.vagas, tela.usuarios, tela.logAcesso);
    vm.periodo().definir(periodo);
    // The statements one search runs, captured on the worker.
    const FiltroHistorico filtro = vm.filtroAtual();
    const bancada::Comandos comandos = bancada::capturar(
        *a.banco, [&](Sqlite& db) { tela.movimentacoes.buscarHistorico(db, E, filtro); });
    esperar(vm.buscar());
    double app = 0, bruto = 0, dao = 0;
    qint64 linhas = 0;
    for (auto _ : state) {
        const auto t0 = Relogio::now();
        esperar(vm.buscar());
        const auto t1 = Relogio::now();
        linhas = bancada::consultarTodos(*a.bruto, comandos);
        const auto t2 = Relogio::now();
        // The data access alone: the same search as a job, its records built.
        benchmark::DoNotOptimize(a.banco
                                     ->executar([&](Sqlite& db) {
                                         return tela.movimentacoes.buscarHistorico(db, E, filtro)
                                             .size();
                                     })
                                     .result());
        const auto t3 = Relogio::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        app += ms(t1 - t0);
        bruto += ms(t2 - t1);
        dao += ms(t3 - t2);
    }
    const double n = double(state.iterations());
    state.counters["app_ms"] = app / n;
    state.counters["sqlite_ms"] = bruto / n;
    state.counters["razao"] = bruto > 0 ? app / bruto : 0;
    state.counters["dao_ms"] = dao / n;
    state.counters["linhas"] = double(vm.linhasResultados().quantidade());
    state.counters["linhas_sqlite"] = double(linhas);
    vm.dispose();
}

void BM_HistoricoTudo(benchmark::State& state) {
    primeiraPagina(state, PeriodoHistorico::tudo);
}
void BM_HistoricoHoje(benchmark::State& state) {
    primeiraPagina(state, PeriodoHistorico::hoje);
}

std::vector<int> tamanhos() {
    std::vector<int> lista;
    const QString texto = qEnvironmentVariable("VALLORA_BENCH_MOVIMENTOS");
    for (const QString& parte : texto.split(u',', Qt::SkipEmptyParts))
        if (const int n = parte.trimmed().toInt(); n > 0)
            lista.push_back(n);
    if (lista.empty())
        lista = {10'000, 100'000};
    return lista;
}

// Registered by size, so that every benchmark of a file runs before the
// next file is written.
const bool registrados = [] {
    for (const int n : tamanhos()) {
        using Funcao = void (*)(benchmark::State&);
        for (const auto& [nome, funcao] :
             {std::pair<const char*, Funcao>{"HistoricoTudo", BM_HistoricoTudo},
              std::pair<const char*, Funcao>{"HistoricoHoje", BM_HistoricoHoje}})
            benchmark::RegisterBenchmark(nome, funcao)
                ->Arg(n)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->MinTime(1.0);
    }
    return true;
}();

} // namespace
} // namespace vallora
