// The management screens' reads on a file of years: the occupancy report of
// 90 days (both periods: one load of the view model, from its start to both
// reports published), the staff ranking of 90 days (one load, rows sorted),
// the audit trail's first page, and the audit live query's re-run when an
// entry is registered while the trail is open. Each against SQLite alone
// stepping the statements the operation ran, on the same file in the same
// iterations ("app_ms", "sqlite_ms", their ratio "razao").
//
// Every statement's plan is checked once per file: a plan that scans a big
// table (movements, audit events) without an index fails the benchmark
// ("varreduras" counts them).
//
// Files of 10 000 and 100 000 movements by default, or the sizes in
// VALLORA_BENCH_MOVIMENTOS (for example "1000000": 2 000 000 audit events),
// shaped as bench/support/lote_grande.h describes and never analysed. Each
// file is written before its first benchmark and deleted after its last one.
//
// A load of 90 days on a big file takes a tenth of a second or more, so half a
// second gives only two or three iterations: for figures that hold on a busy
// machine, repeat and read the medians, e.g.
//   VALLORA_BENCH_MOVIMENTOS=1000000 gestao_bench
//     --benchmark_filter='Relatorio90Dias|Ranking90Dias'
//     --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include "database/app_database.h"
#include "database/daos/auditoria_dao.h"
#include "database/daos/estacionamento_dao.h"
#include "database/daos/movimentacao_dao.h"
#include "database/daos/usuario_dao.h"
#include "database/daos/vaga_dao.h"
#include "database/utils/db_utils.h"
#include "domain/placa/placa.h"
#include "arquivo_lote.h"
#include "packages/view_model/ao_vivo.h"
#include "presentation/views/ranking/ranking_view_model.h"
#include "presentation/views/relatorios/relatorios_view_model.h"
#include "shared/my_preferences/my_preferences.h"
#include "shared/session/sessao.h"

#include <QCoreApplication>
#include <QMutex>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

namespace vallora::bancada {
namespace {

using Relogio = std::chrono::steady_clock;

double ms(Relogio::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The file, its database and the signed-in owner.
struct Arquivo : ArquivoLote {
    std::unique_ptr<MyPreferences> prefs;
    std::unique_ptr<UsuarioDao> usuarios;
    std::unique_ptr<EstacionamentoDao> estacionamentos;
    std::unique_ptr<MovimentacaoDao> movimentacoes;
    std::unique_ptr<VagaDao> vagas;
    std::unique_ptr<Sessao> sessao;
    int planosVistos = 0;
    // The next plate of `lote.livres` to enter: kept with the file, so that
    // a repetition never enters a vehicle an earlier one left in the yard.
    qsizetype proximaLivre = 0;
};

UmArquivoPorVez<Arquivo> arquivos;

// One minute after the last entry of the file.
Instante agora() {
    return arquivos.atual().lote.ultimaEntrada + std::chrono::minutes(1);
}

// The file's size and the share of it the index of the report period
// takes, on stderr.
void tamanhos(Arquivo& a) {
    sqlite3_stmt* s = nullptr;
    const auto mib = [&](const char* sql) {
        double v = 0;
        sqlite3_prepare_v2(a.bruto->db(), sql, -1, &s, nullptr);
        if (sqlite3_step(s) == SQLITE_ROW)
            v = double(sqlite3_column_int64(s, 0)) / (1024.0 * 1024.0);
        sqlite3_finalize(s);
        return v;
    };
    const double arquivo =
        mib("SELECT page_count * page_size FROM pragma_page_count, pragma_page_size");
    const double indice = mib("SELECT sum(pgsize) FROM dbstat WHERE name = 'idx_mov_periodo'");
    const double tabela = mib("SELECT sum(pgsize) FROM dbstat WHERE name = 'movimentacoes'");
    std::fprintf(stderr,
                 "%d movements: file %.1f MiB, movement table %.1f MiB, period index %.1f MiB "
                 "(%.1f%% of the file)\n",
                 a.lote.movimentacoes, arquivo, tabela, indice,
                 arquivo > 0 ? 100 * indice / arquivo : 0);
}

Arquivo& arquivo(int n) {
    return arquivos.de(n, [](Arquivo& a, int m) {
        a.criar(m);
        tamanhos(a);
        a.prefs = std::make_unique<MyPreferences>(
            std::make_shared<ArmazemPreferencias>(a.pasta.filePath(QStringLiteral("prefs"))));
        a.usuarios = std::make_unique<UsuarioDao>(*a.banco);
        a.estacionamentos = std::make_unique<EstacionamentoDao>(*a.banco);
        a.movimentacoes = std::make_unique<MovimentacaoDao>(*a.banco);
        a.vagas = std::make_unique<VagaDao>(*a.banco);
        a.sessao = std::make_unique<Sessao>(*a.usuarios, *a.estacionamentos, a.prefs->userId);
        const auto dono = a.usuarios->obter(a.lote.donoId).result();
        const auto lote = a.estacionamentos->obter(a.lote.estacionamentoId).result();
        a.sessao->iniciar(*dono, *lote).waitForFinished();
    });
}

void esperar(const QFuture<void>& f) {
    while (!f.isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

// Records every statement run on the worker until `parar`.
class Gravador {
public:
    explicit Gravador(AppDatabase& banco)
        : _banco(banco) {
        _banco
            .executar([this](Sqlite& db) {
                db.definirObservador([this](const QString& sql, const Parametros& p) {
                    QMutexLocker l(&_m);
                    _comandos.push_back({sql, p});
                });
            })
            .waitForFinished();
    }
    std::vector<Comando> parar() {
        _banco.executar([](Sqlite& db) { db.definirObservador({}); }).waitForFinished();
        QMutexLocker l(&_m);
        return _comandos;
    }

private:
    AppDatabase& _banco;
    QMutex _m;
    std::vector<Comando> _comandos;
};

// The plan of each read: a scan of a big table without an index is a
// failure of the benchmark.
int varredurasCompletas(Arquivo& a, const std::vector<Comando>& comandos) {
    int varreduras = 0;
    a.banco
        ->executar([&](Sqlite& db) {
            for (const Comando& c : comandos) {
                if (!c.sql.trimmed().startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive))
                    continue;
                QStringList plano;
                for (const auto& l :
                     db.consultar(QStringLiteral("EXPLAIN QUERY PLAN ") + c.sql, c.parametros))
                    plano << l.texto(QStringLiteral("detail")).value_or(QString());
                for (const QString& linha : plano) {
                    const bool grande = linha.contains(QStringLiteral("movimentacoes")) ||
                                        linha.contains(QStringLiteral("eventos_auditoria"));
                    if (grande && linha.startsWith(QStringLiteral("SCAN")) &&
                        !linha.contains(QStringLiteral("USING"))) {
                        ++varreduras;
                        std::fprintf(stderr, "full scan: %s\n  in %s\n", qPrintable(linha),
                                     qPrintable(c.sql));
                    }
                }
                if (a.planosVistos++ < 12)
                    std::fprintf(stderr, "plan of %s\n  %s\n", qPrintable(c.sql.left(160)),
                                 qPrintable(plano.join(QStringLiteral("\n  "))));
            }
        })
        .waitForFinished();
    return varreduras;
}

void relatar(benchmark::State& state, double app, double bruto, qint64 linhas, int varreduras) {
    const double n = double(state.iterations());
    state.counters["app_ms"] = app / n;
    state.counters["sqlite_ms"] = bruto / n;
    state.counters["razao"] = bruto > 0 ? app / bruto : 0;
    state.counters["linhas"] = double(linhas);
    state.counters["varreduras"] = varreduras;
    if (varreduras > 0)
        state.SkipWithError("a statement scans a big table without an index");
}

qint64 bruto(Arquivo& a, const std::vector<Comando>& comandos) {
    qint64 linhas = 0;
    for (const Comando& c : comandos)
        if (c.sql.trimmed().startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive))
            linhas += a.bruto->consultar(c.sql, c.parametros);
    return linhas;
}

// One load of 90 days by a view model (made by `criar`, its first load of
// 7 days awaited before), against the statements that load ran. Between
// iterations the view model goes back to 7 days, untimed.
template <typename VM, typename Criar> void carga(benchmark::State& state, Criar criar) {
    Arquivo& a = arquivo(int(state.range(0)));
    FusoHorario::Escopo fuso("America/Sao_Paulo");
    RelogioFixo relogio(agora());
    std::unique_ptr<VM> vm(criar(a));
    esperar(vm->carga());
    std::vector<Comando> comandos;
    {
        Gravador gravador(*a.banco);
        vm->definirDias(90);
        esperar(vm->carga());
        comandos = gravador.parar();
    }
    const int varreduras = varredurasCompletas(a, comandos);
    double app = 0, sqlite = 0;
    qint64 linhas = 0;
    for (auto _ : state) {
        vm->definirDias(7);
        esperar(vm->carga());
        const auto t0 = Relogio::now();
        vm->definirDias(90);
        esperar(vm->carga());
        const auto t1 = Relogio::now();
        linhas = bruto(a, comandos);
        const auto t2 = Relogio::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        app += ms(t1 - t0);
        sqlite += ms(t2 - t1);
    }
    relatar(state, app, sqlite, linhas, varreduras);
}

void BM_Relatorio90Dias(benchmark::State& state) {
    carga<RelatoriosViewModel>(state, [](Arquivo& a) {
        return new RelatoriosViewModel(EstadiasDao(*a.banco), *a.sessao, *a.vagas);
    });
}

void BM_Ranking90Dias(benchmark::State& state) {
    carga<RankingViewModel>(state, [](Arquivo& a) {
        return new RankingViewModel(EstadiasDao(*a.banco), *a.sessao, *a.usuarios);
    });
}

// The trail's first page (every kind), as its live query runs it.
void BM_AuditoriaPrimeiraPagina(benchmark::State& state) {
    Arquivo& a = arquivo(int(state.range(0)));
    std::vector<Comando> comandos;
    {
        Gravador gravador(*a.banco);
        a.banco->executar([&](Sqlite& db) { return AuditoriaDao(*a.banco).listar(db).size(); })
            .waitForFinished();
        comandos = gravador.parar();
    }
    const int varreduras = varredurasCompletas(a, comandos);
    double app = 0, sqlite = 0;
    qint64 linhas = 0;
    for (auto _ : state) {
        const auto t0 = Relogio::now();
        benchmark::DoNotOptimize(
            a.banco->executar([&](Sqlite& db) { return AuditoriaDao(*a.banco).listar(db).size(); })
                .result());
        const auto t1 = Relogio::now();
        linhas = bruto(a, comandos);
        const auto t2 = Relogio::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        app += ms(t1 - t0);
        sqlite += ms(t2 - t1);
    }
    relatar(state, app, sqlite, linhas, varreduras);
}

// With the trail open (its live query subscribed), a walk-in entry: from the
// entry's commit to the trail's new list on the UI thread ("reexecucao_ms"),
// against the page read alone ("pagina_ms") in the same iterations.
void BM_AuditoriaAoVivoNaEntrada(benchmark::State& state) {
    Arquivo& a = arquivo(int(state.range(0)));
    AuditoriaDao auditoria(*a.banco);
    const MovimentacaoDao& movimentacoes = *a.movimentacoes;
    QObject contexto;
    int entregas = 0;
    Relogio::time_point entregue;
    Inscricao inscricao = auditoria.observar(&contexto, {},
                                             [&](const QList<EventoAuditoriaDetalhado>&) {
                                                 ++entregas;
                                                 entregue = Relogio::now();
                                             });
    while (entregas == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    double reexecucao = 0, pagina = 0, entrada = 0;
    for (auto _ : state) {
        if (a.proximaLivre >= a.lote.livres.size()) {
            state.SkipWithError("every free vehicle of the file is already in the yard");
            break;
        }
        const int antes = entregas;
        RelogioFixo relogio(agora());
        const auto t0 = Relogio::now();
        QFuture<Movimentacao> f = movimentacoes.registrarEntradaAvulsa(
            NovaEntrada{.autorId = a.lote.donoId,
                        .entradaInformadaEm = agora(),
                        .estacionamentoId = a.lote.estacionamentoId,
                        .placa = *Placa::validar(a.lote.livres.at(a.proximaLivre++))});
        try {
            f.waitForFinished();
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        const auto t1 = Relogio::now();
        while (entregas == antes)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const auto t2 = entregue;
        a.banco->executar([&](Sqlite& db) { return auditoria.listar(db).size(); }).waitForFinished();
        const auto t3 = Relogio::now();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
        entrada += ms(t1 - t0);
        reexecucao += ms(t2 - t1);
        pagina += ms(t3 - (t2 > t1 ? t2 : t1));
    }
    const double n = double(state.iterations());
    state.counters["entrada_ms"] = entrada / n;
    state.counters["reexecucao_ms"] = reexecucao / n;
    state.counters["pagina_ms"] = pagina / n;
    state.counters["razao"] = pagina > 0 ? reexecucao / pagina : 0;
    inscricao.cancelar();
}

const bool registrados = [] {
    const std::pair<const char*, void (*)(benchmark::State&)> lista[] = {
        {"Relatorio90Dias", BM_Relatorio90Dias},
        {"Ranking90Dias", BM_Ranking90Dias},
        {"AuditoriaPrimeiraPagina", BM_AuditoriaPrimeiraPagina},
        {"AuditoriaAoVivoNaEntrada", BM_AuditoriaAoVivoNaEntrada},
    };
    for (const int n : tamanhosDeBancada())
        for (const auto& [nome, f] : lista) {
            auto* b = benchmark::RegisterBenchmark(nome, f)
                          ->Arg(n)
                          ->UseManualTime()
                          ->Unit(benchmark::kMillisecond);
            if (f == BM_AuditoriaAoVivoNaEntrada)
                b->Iterations(20);
            else
                b->MinTime(0.5);
        }
    return true;
}();

} // namespace
} // namespace vallora::bancada
