// The home tab over a file of years with 500 vehicles in the yard: the first
// lists (from the view model's construction to the occupancy and the yard
// model holding every open movement), a committed entry until the yard model
// holds its row, one recalculation of the 30-second tick (every stay and
// amount), and a search by part of a plate. The data work is compared with
// SQLite alone stepping the same statements on the same file in the same
// iterations ("app_ms", "sqlite_ms", their ratio "razao"); the search, which
// narrows in memory, with a plain loop over the same plates.
//
// Files of 10 000 and 100 000 movements by default, or the sizes in
// VALLORA_BENCH_MOVIMENTOS (for example "10000,1000000"): the shared lot of
// years (bench/support), never analysed, plus walk-in entries until 500
// vehicles are in the yard. Each file is written before its first benchmark
// and deleted after its last one.

#include "database/app_database.h"
#include "database/daos/estacionamento_dao.h"
#include "database/daos/movimentacao_dao.h"
#include "database/daos/tabela_preco_dao.h"
#include "database/daos/usuario_dao.h"
#include "database/daos/vaga_dao.h"
#include "database/utils/db_utils.h"
#include "domain/placa/placa.h"
#include "arquivo_lote.h"
#include "packages/view_model/temporizadores.h"
#include "presentation/views/dashboard/dashboard_view_model.h"
#include "presentation/views/onboarding/apoio_telas.h"
#include "shared/alerta/alerta_permanencia.h"
#include "shared/equipe/equipe_service.h"
#include "shared/my_preferences/my_preferences.h"
#include "shared/session/sessao.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <sqlite3.h>

namespace vallora {
namespace {

using Relogio = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int noPatio = 500;

double ms(Relogio::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

template <typename F> void rodarAte(F condicao) {
    while (!condicao())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

template <typename T> T esperar(QFuture<T> f) {
    rodarAte([&] { return f.isFinished(); });
    if constexpr (!std::is_void_v<T>)
        return f.result();
}

using bancada::Comandos;
using bancada::capturar;
using bancada::consultarTodos;

// The shared lot of years, the walk-ins that fill the yard, and "now".
struct Arquivo : bancada::ArquivoLote {
    Instante agora;
    int noPatio = 0; // as the file holds it
};

bancada::UmArquivoPorVez<Arquivo> arquivos;

Arquivo& arquivo(int n) {
    return arquivos.de(n, [](Arquivo& a, int m) {
        a.criar(m);
        a.agora = a.lote.ultimaEntrada + 10min;
        // Walk-in entries of vehicles new to the lot until the yard holds 500,
        // over the last few hours.
        MovimentacaoDao movimentacoes(*a.banco);
        for (int i = a.lote.abertas; i < noPatio; ++i)
            esperar(movimentacoes.registrarEntradaAvulsa(NovaEntrada{
                .autorId = a.lote.donoId,
                .entradaInformadaEm = a.agora - std::chrono::minutes(noPatio - i),
                .estacionamentoId = a.lote.estacionamentoId,
                .placa = *Placa::validar(QStringLiteral("PAT%1").arg(i, 4, 10, QChar(u'0')))}));
        a.noPatio = int(esperar(a.banco->executar([&](Sqlite& db) {
                            return movimentacoes.listarAtivas(db, a.lote.estacionamentoId);
                        })).size());
        std::fprintf(stderr, "%d vehicles in the yard\n", a.noPatio);
    });
}

// The screen around the view model: the owner signed in, the shell's
// navigator and messenger, the clock pinned at ten minutes after the last
// entry (moved by the tick's benchmark), the zone, and hand-moved timers.
struct Tela {
    explicit Tela(Arquivo& a)
        : arquivo(a)
        , relogio([this] { return agora; })
        , usuarios(*a.banco)
        , estacionamentos(*a.banco)
        , vagas(*a.banco)
        , movimentacoes(*a.banco)
        , precos(*a.banco)
        , equipe(usuarios)
        , sessao(usuarios, estacionamentos, prefs.userId)
        , agora(a.agora) {
        const auto dono = esperar(usuarios.obter(a.lote.donoId));
        const auto lote = esperar(estacionamentos.obter(a.lote.estacionamentoId));
        esperar(sessao.iniciar(*dono, *lote));
        esperar(alerta.definir(4));
    }

    std::unique_ptr<DashboardViewModel> novo() {
        return std::make_unique<DashboardViewModel>(DashboardViewModel::Dependencias{
            sessao, casca.navigator, casca.messenger, alerta, equipe, movimentacoes, precos,
            vagas, [] {}, nullptr, nullptr});
    }
    // Until the first lists are on the screen.
    static void pronto(DashboardViewModel& vm, int linhas) {
        rodarAte([&] { return !vm.carregando().valor() && vm.patio().quantidade() == linhas; });
    }

    Arquivo& arquivo;
    FusoHorario::Escopo fuso{"America/Sao_Paulo"};
    RelogioFixo relogio;
    TemporizadoresManuais timers;
    UsarTemporizadores usarTimers{timers};
    QTemporaryDir pasta;
    MyPreferences prefs{std::make_shared<ArmazemPreferencias>(pasta.filePath("prefs"))};
    UsuarioDao usuarios;
    EstacionamentoDao estacionamentos;
    VagaDao vagas;
    MovimentacaoDao movimentacoes;
    TabelaPrecoDao precos;
    EquipeService equipe;
    Sessao sessao;
    AlertaPermanencia alerta{prefs.alertaPermanenciaHoras};
    teste::CascaTela casca;
    Instante agora;
};

// The first lists: the spots, the open movements and the price table in
// force, as the view model's live queries first run them.
Comandos comandosDaPrimeiraCarga(Tela& t) {
    const QString lote = t.arquivo.lote.estacionamentoId;
    return capturar(*t.arquivo.banco, [&](Sqlite& db) {
        t.vagas.listarPorEstacionamento(db, lote);
        const QList<MovimentacaoDetalhada> ativas = t.movimentacoes.listarAtivas(db, lote);
        const auto vigente = t.precos.vigente(db, lote);
        // The versions the yard entered under, other than the one in force.
        QSet<QString> versoes;
        for (const MovimentacaoDetalhada& m : ativas)
            if (m.movimentacao.tabelaPrecoId &&
                (!vigente || *m.movimentacao.tabelaPrecoId != vigente->tabela.id))
                versoes.insert(*m.movimentacao.tabelaPrecoId);
        for (const QString& id : versoes)
            t.precos.obter(db, id);
    });
}

void BM_PrimeirasListas(benchmark::State& state) {
    Arquivo& a = arquivo(int(state.range(0)));
    Tela t(a);
    const Comandos comandos = comandosDaPrimeiraCarga(t);
    double app = 0, bruto = 0;
    for (auto _ : state) {
        const auto t0 = Relogio::now();
        auto vm = t.novo();
        Tela::pronto(*vm, a.noPatio);
        const auto t1 = Relogio::now();
        benchmark::DoNotOptimize(consultarTodos(*a.bruto, comandos));
        const auto t2 = Relogio::now();
        state.PauseTiming();
        vm->dispose();
        vm.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        app += ms(t1 - t0);
        bruto += ms(t2 - t1);
    }
    const double n = double(state.iterations());
    state.counters["app_ms"] = app / n;
    state.counters["sqlite_ms"] = bruto / n;
    state.counters["razao"] = bruto > 0 ? app / bruto : 0;
    state.counters["no_patio"] = a.noPatio;
}

// From the commit of a walk-in entry to its row in the yard model (the
// open-movements query runs again, the rows are rebuilt and the model
// updated in place), against that query alone. The vehicle leaves again
// outside the timing.
void BM_EntradaAteOPatio(benchmark::State& state) {
    Arquivo& a = arquivo(int(state.range(0)));
    Tela t(a);
    auto vm = t.novo();
    Tela::pronto(*vm, a.noPatio);
    const QString lote = a.lote.estacionamentoId;
    const Comandos comandos =
        capturar(*a.banco, [&](Sqlite& db) { t.movimentacoes.listarAtivas(db, lote); });
    double app = 0, bruto = 0, escrita = 0;
    int i = 0;
    for (auto _ : state) {
        const QString placa = QStringLiteral("ENT%1").arg(i++ % 10'000, 4, 10, QChar(u'0'));
        const auto t0 = Relogio::now();
        QFuture<Movimentacao> f = t.movimentacoes.registrarEntradaAvulsa(
            NovaEntrada{.autorId = a.lote.donoId,
                        .entradaInformadaEm = t.agora,
                        .estacionamentoId = lote,
                        .placa = *Placa::validar(placa)});
        f.waitForFinished();
        const auto t1 = Relogio::now();
        const QString id = f.result().id; // a failed write stops here
        Tela::pronto(*vm, a.noPatio + 1);
        const auto t2 = Relogio::now();
        benchmark::DoNotOptimize(consultarTodos(*a.bruto, comandos));
        const auto t3 = Relogio::now();
        state.PauseTiming();
        esperar(t.movimentacoes.registrarSaida(a.lote.donoId, id, t.agora,
                                               std::nullopt, 0));
        Tela::pronto(*vm, a.noPatio);
        state.ResumeTiming();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
        escrita += ms(t1 - t0);
        app += ms(t2 - t1);
        bruto += ms(t3 - t2);
    }
    const double n = double(state.iterations());
    state.counters["app_ms"] = app / n;
    state.counters["sqlite_ms"] = bruto / n;
    state.counters["razao"] = bruto > 0 ? app / bruto : 0;
    state.counters["escrita_ms"] = escrita / n;
    vm->dispose();
}

// One tick of the 30-second clock: every row's stay and amount again.
void BM_Recalculo(benchmark::State& state) {
    Arquivo& a = arquivo(int(state.range(0)));
    Tela t(a);
    auto vm = t.novo();
    Tela::pronto(*vm, a.noPatio);
    double total = 0;
    for (auto _ : state) {
        const auto t0 = Relogio::now();
        t.agora = t.agora + 30s;
        t.timers.avancar(30s);
        total += ms(Relogio::now() - t0);
    }
    state.counters["linhas"] = double(vm->patio().quantidade());
    state.counters["us_por_linha"] = total * 1000.0 / (double(state.iterations()) * a.noPatio);
    vm->dispose();
}

// Typing a part of a plate narrows the yard (and a clear brings it back),
// against the same narrowing as a plain loop over the plates.
void BM_Busca(benchmark::State& state) {
    Arquivo& a = arquivo(int(state.range(0)));
    Tela t(a);
    auto vm = t.novo();
    Tela::pronto(*vm, a.noPatio);
    QStringList placas;
    for (int r = 0; r < vm->patio().quantidade(); ++r)
        placas << Placa::normalizar(vm->patio().valor(r, "placa").toString());
    double app = 0, laco = 0;
    int achadas = 0;
    for (auto _ : state) {
        const auto t0 = Relogio::now();
        vm->busca().definirTexto(QStringLiteral("1"));
        achadas = vm->patio().quantidade();
        vm->busca().definirTexto(QString());
        const auto t1 = Relogio::now();
        int n = 0;
        for (int vez = 0; vez < 2; ++vez) {
            QStringList visiveis;
            for (const QString& p : placas)
                if (vez == 1 || p.contains(Placa::normalizar(QStringLiteral("1"))))
                    visiveis << p;
            n += int(visiveis.size());
        }
        benchmark::DoNotOptimize(n);
        const auto t2 = Relogio::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        app += ms(t1 - t0);
        laco += ms(t2 - t1);
    }
    const double n = double(state.iterations());
    state.counters["app_ms"] = app / n;
    state.counters["laco_ms"] = laco / n;
    state.counters["razao"] = laco > 0 ? app / laco : 0;
    state.counters["achadas"] = achadas;
    vm->dispose();
}

// The last benchmark of a file deletes it.
void BM_Apagar(benchmark::State& state) {
    for (auto _ : state)
        arquivos.apagar();
}

const bool registrados = [] {
    for (const int n : bancada::tamanhosDeBancada()) {
        using Funcao = void (*)(benchmark::State&);
        for (const auto& [nome, funcao] :
             {std::pair<const char*, Funcao>{"PrimeirasListas", BM_PrimeirasListas},
              std::pair<const char*, Funcao>{"EntradaAteOPatio", BM_EntradaAteOPatio},
              std::pair<const char*, Funcao>{"Busca", BM_Busca}})
            benchmark::RegisterBenchmark(nome, funcao)
                ->Arg(n)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->MinTime(0.5);
        benchmark::RegisterBenchmark("Recalculo", BM_Recalculo)
            ->Arg(n)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.5);
        benchmark::RegisterBenchmark("ApagarArquivo", BM_Apagar)->Arg(n)->Iterations(1);
    }
    return true;
}();

} // namespace
} // namespace vallora
