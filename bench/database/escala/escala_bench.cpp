// The daily actions at the scale of years, each against bare SQLite running
// the same SQL on the same file in the same run.
//
// Files of 10 000 and 100 000 movements by default, or the sizes in
// VALLORA_BENCH_MOVIMENTOS (for example "10000,100000,1800000"), shaped as
// bench/support/lote_grande.h describes and never analysed. Each file is
// written before its first benchmark and deleted after its last one (one at
// a time: the big one takes a few GB).
//
// Every benchmark times the app's operation (the iteration time) and, in
// the same iterations, SQLite alone on the statements the operation ran,
// captured as it ran them: "app_ms", "sqlite_ms" and their ratio "razao".
// The floor of an entry or exit is the insert (or update) of the same row
// and its audit event, committed; the app's time runs from the call to the
// delivery of the dashboard's live query.

#include "database/app_database.h"
#include "database/daos/auditoria_dao.h"
#include "database/daos/mensalista_dao.h"
#include "database/daos/movimentacao_dao.h"
#include "database/daos/turno_dao.h"
#include "arquivo_lote.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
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

using Arquivo = ArquivoLote;

UmArquivoPorVez<Arquivo> arquivos;

// The file of `n` movements, written on first use.
Arquivo& arquivo(int n) {
    return arquivos.lote(n);
}

void relatar(benchmark::State& state, double app, double bruto, qint64 linhas) {
    const double n = double(state.iterations());
    state.counters["app_ms"] = app / n;
    state.counters["sqlite_ms"] = bruto / n;
    state.counters["razao"] = bruto > 0 ? app / bruto : 0;
    state.counters["linhas"] = double(linhas);
}

// A read: the app's job (its result built and handed back), against the
// same statements stepped by SQLite alone.
template <typename F> void leitura(benchmark::State& state, F consulta) {
    Arquivo& a = arquivo(int(state.range(0)));
    const auto comandos = capturar(*a.banco, [&](Sqlite& db) { consulta(db, a.lote); });
    double app = 0, bruto = 0;
    qint64 linhas = 0;
    for (auto _ : state) {
        const auto t0 = Relogio::now();
        const qint64 n =
            a.banco->executar([&](Sqlite& db) { return qint64(consulta(db, a.lote)); }).result();
        const auto t1 = Relogio::now();
        linhas = consultarTodos(*a.bruto, comandos);
        const auto t2 = Relogio::now();
        benchmark::DoNotOptimize(n);
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        app += ms(t1 - t0);
        bruto += ms(t2 - t1);
    }
    relatar(state, app, bruto, linhas);
}

Instante meiaNoiteLocal(int diasAtras) {
    const QDate hoje = Instante::agoraSistema().emFusoLocal().date();
    return Instante::local(hoje.addDays(-diasAtras));
}

FiltroHistorico periodo(std::optional<Instante> inicio, std::optional<Instante> fim,
                        QString placa = {}) {
    FiltroHistorico f;
    f.inicio = inicio;
    f.fim = fim;
    f.placa = std::move(placa);
    return f;
}

// ---- the yard's writes -----------------------------------------------------------

// An entry into a free spot of a vehicle not in the yard, then (untimed) its
// exit; the floor inserts the same movement row and its audit event and
// commits.
void BM_Entrada(benchmark::State& state) {
    Arquivo& a = arquivo(int(state.range(0)));
    MovimentacaoDao dao(*a.banco);
    QObject contexto;
    int entregas = 0;
    auto inscricao = dao.observarAtivas(&contexto, a.lote.estacionamentoId,
                                        [&](const QList<MovimentacaoDetalhada>&) { ++entregas; });
    const auto aguardar = [&](int n) {
        while (entregas < n)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    };
    aguardar(1);
    sqlite3_stmt* mov = nullptr;
    sqlite3_stmt* evt = nullptr;
    sqlite3_prepare_v2(a.bruto->db(),
                       "INSERT INTO movimentacoes (id, criado_em, alterado_em, autor_id, "
                       "estacionamento_id, vaga_id, veiculo_id, entrada_informada_em, "
                       "entrada_registrada_em, saida_informada_em, saida_registrada_em, "
                       "valor_cobrado, tabela_preco_id, origem_entrada, autor_entrada_id, "
                       "autor_saida_id, cor) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,NULL,'manual',?,?,"
                       "NULL)",
                       -1, &mov, nullptr);
    sqlite3_prepare_v2(a.bruto->db(),
                       "INSERT INTO eventos_auditoria VALUES (?,'movimentacao',?,'registro',NULL,"
                       "?,?,?)",
                       -1, &evt, nullptr);
    double app = 0, bruto = 0;
    int k = 0;
    const QByteArray E = a.lote.estacionamentoId.toUtf8();
    const QByteArray U = a.lote.donoId.toUtf8();
    for (auto _ : state) {
        // A spot among the 20 that stay free, a plate not in the yard.
        const QString vaga = a.lote.vagas[40 + k % 20];
        const QString placa = a.lote.livres[k % a.lote.livres.size()];
        ++k;
        const int antes = entregas;
        const auto t0 = Relogio::now();
        const Movimentacao m =
            dao.registrarEntrada(NovaEntrada{.autorId = a.lote.donoId,
                                             .cor = std::nullopt,
                                             .entradaInformadaEm = Instante::agoraSistema(),
                                             .estacionamentoId = a.lote.estacionamentoId,
                                             .origem = OrigemEntrada::manual,
                                             .placa = *Placa::validar(placa),
                                             .tipo = TipoVeiculo::carro,
                                             .vagaId = vaga})
                .result();
        aguardar(antes + 1);
        const auto t1 = Relogio::now();

        const QByteArray id = novoId().toUtf8();
        const QByteArray agora = textoDeData(Instante::agoraSistema()).toUtf8();
        const QByteArray v = vaga.toUtf8();
        const QByteArray veiculo = m.veiculoId.toUtf8();
        const auto t2 = Relogio::now();
        sqlite3_exec(a.bruto->db(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        int i = 1;
        for (const QByteArray* t :
             {&id, &agora, &agora, &U, &E, &v, &veiculo, &agora, &agora, &agora, &agora})
            sqlite3_bind_text(mov, i++, t->constData(), int(t->size()), SQLITE_STATIC);
        sqlite3_bind_int64(mov, 12, 0);
        sqlite3_bind_text(mov, 13, U.constData(), int(U.size()), SQLITE_STATIC);
        sqlite3_bind_text(mov, 14, U.constData(), int(U.size()), SQLITE_STATIC);
        sqlite3_step(mov);
        sqlite3_reset(mov);
        const QByteArray idEvento = novoId().toUtf8();
        const QByteArray texto =
            QStringLiteral("Entrada de %1 na vaga A1 (manual)").arg(placa).toUtf8();
        i = 1;
        for (const QByteArray* t : {&idEvento, &id, &texto, &U, &agora})
            sqlite3_bind_text(evt, i++, t->constData(), int(t->size()), SQLITE_STATIC);
        sqlite3_step(evt);
        sqlite3_reset(evt);
        sqlite3_exec(a.bruto->db(), "COMMIT", nullptr, nullptr, nullptr);
        const auto t3 = Relogio::now();

        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        app += ms(t1 - t0);
        bruto += ms(t3 - t2);
        state.PauseTiming();
        dao.registrarSaida(a.lote.donoId, m.id, Instante::agoraSistema(), std::nullopt, 0)
            .waitForFinished();
        aguardar(entregas + 1);
        state.ResumeTiming();
    }
    sqlite3_finalize(mov);
    sqlite3_finalize(evt);
    relatar(state, app, bruto, 1);
}

// An exit (the entry untimed); the floor updates the same row and inserts
// its audit event, committed.
void BM_Saida(benchmark::State& state) {
    Arquivo& a = arquivo(int(state.range(0)));
    MovimentacaoDao dao(*a.banco);
    QObject contexto;
    int entregas = 0;
    auto inscricao = dao.observarAtivas(&contexto, a.lote.estacionamentoId,
                                        [&](const QList<MovimentacaoDetalhada>&) { ++entregas; });
    const auto aguardar = [&](int n) {
        while (entregas < n)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    };
    aguardar(1);
    sqlite3_stmt* upd = nullptr;
    sqlite3_stmt* evt = nullptr;
    sqlite3_prepare_v2(a.bruto->db(),
                       "UPDATE movimentacoes SET saida_informada_em = ?, saida_registrada_em = ?, "
                       "valor_cobrado = 1250, autor_saida_id = ?, alterado_em = ?, autor_id = ? "
                       "WHERE id = ?",
                       -1, &upd, nullptr);
    sqlite3_prepare_v2(
        a.bruto->db(),
        "INSERT INTO eventos_auditoria VALUES (?,'movimentacao',?,'saida',NULL,?,?,?)", -1, &evt,
        nullptr);
    double app = 0, bruto = 0;
    int k = 1000;
    const QByteArray U = a.lote.donoId.toUtf8();
    for (auto _ : state) {
        state.PauseTiming();
        const QString vaga = a.lote.vagas[40 + k % 20];
        const QString placa = a.lote.livres[k % a.lote.livres.size()];
        ++k;
        const Movimentacao m =
            dao.registrarEntrada(NovaEntrada{.autorId = a.lote.donoId,
                                             .cor = std::nullopt,
                                             .entradaInformadaEm = Instante::agoraSistema(),
                                             .estacionamentoId = a.lote.estacionamentoId,
                                             .origem = OrigemEntrada::manual,
                                             .placa = *Placa::validar(placa),
                                             .tipo = TipoVeiculo::carro,
                                             .vagaId = vaga})
                .result();
        aguardar(entregas + 1);
        // The floor's row: one of the history's, already closed.
        const QByteArray alvo = m.id.toUtf8();
        state.ResumeTiming();
        const int antes = entregas;
        const auto t0 = Relogio::now();
        dao.registrarSaida(a.lote.donoId, m.id, Instante::agoraSistema(), std::nullopt, 1250)
            .waitForFinished();
        aguardar(antes + 1);
        const auto t1 = Relogio::now();
        const QByteArray agora = textoDeData(Instante::agoraSistema()).toUtf8();
        const QByteArray idEvento = novoId().toUtf8();
        const QByteArray texto =
            QStringLiteral("Saída de %1 da vaga A1, R$ 12,50").arg(placa).toUtf8();
        const auto t2 = Relogio::now();
        sqlite3_exec(a.bruto->db(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        int i = 1;
        for (const QByteArray* t : {&agora, &agora, &U, &agora, &U, &alvo})
            sqlite3_bind_text(upd, i++, t->constData(), int(t->size()), SQLITE_STATIC);
        sqlite3_step(upd);
        sqlite3_reset(upd);
        i = 1;
        for (const QByteArray* t : {&idEvento, &alvo, &texto, &U, &agora})
            sqlite3_bind_text(evt, i++, t->constData(), int(t->size()), SQLITE_STATIC);
        sqlite3_step(evt);
        sqlite3_reset(evt);
        sqlite3_exec(a.bruto->db(), "COMMIT", nullptr, nullptr, nullptr);
        const auto t3 = Relogio::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        app += ms(t1 - t0);
        bruto += ms(t3 - t2);
    }
    sqlite3_finalize(upd);
    sqlite3_finalize(evt);
    relatar(state, app, bruto, 1);
}

// ---- the screens' reads -------------------------------------------------------------

void BM_HistoricoTudo(benchmark::State& state) {
    leitura(state, [](Sqlite& db, const LoteGrande& l) {
        return MovimentacaoDao(*arquivos.atual().banco)
            .buscarHistorico(db, l.estacionamentoId, periodo({}, {}))
            .size();
    });
}

void BM_HistoricoHoje(benchmark::State& state) {
    leitura(state, [](Sqlite& db, const LoteGrande& l) {
        return MovimentacaoDao(*arquivos.atual().banco)
            .buscarHistorico(db, l.estacionamentoId, periodo(meiaNoiteLocal(0), meiaNoiteLocal(-1)))
            .size();
    });
}

void BM_Historico7Dias(benchmark::State& state) {
    leitura(state, [](Sqlite& db, const LoteGrande& l) {
        return MovimentacaoDao(*arquivos.atual().banco)
            .buscarHistorico(db, l.estacionamentoId, periodo(meiaNoiteLocal(6), meiaNoiteLocal(-1)))
            .size();
    });
}

// A fragment that a share of the plates hold ("0A": every Mercosul plate
// with that pair), and a whole plate.
void BM_HistoricoPlacaParcial(benchmark::State& state) {
    leitura(state, [](Sqlite& db, const LoteGrande& l) {
        return MovimentacaoDao(*arquivos.atual().banco)
            .buscarHistorico(db, l.estacionamentoId, periodo({}, {}, QStringLiteral("A0B")))
            .size();
    });
}

void BM_HistoricoPlacaInteira(benchmark::State& state) {
    leitura(state, [](Sqlite& db, const LoteGrande& l) {
        return MovimentacaoDao(*arquivos.atual().banco)
            .buscarHistorico(db, l.estacionamentoId, periodo({}, {}, l.placas[7]))
            .size();
    });
}

void BM_PatioAtivas(benchmark::State& state) {
    leitura(state, [](Sqlite& db, const LoteGrande& l) {
        return MovimentacaoDao(*arquivos.atual().banco).listarAtivas(db, l.estacionamentoId).size();
    });
}

void BM_AuditoriaPagina(benchmark::State& state) {
    leitura(state, [](Sqlite& db, const LoteGrande&) {
        return AuditoriaDao(*arquivos.atual().banco).listar(db).size();
    });
}

void BM_AuditoriaDeUmTipo(benchmark::State& state) {
    leitura(state, [](Sqlite& db, const LoteGrande&) {
        return AuditoriaDao(*arquivos.atual().banco)
            .listar(db, {.entidade = QStringLiteral("vaga"), .entidadeId = std::nullopt})
            .size();
    });
}

// The oldest stay's trail, as its detail screen shows it.
void BM_AuditoriaDeUmaMovimentacao(benchmark::State& state) {
    leitura(state, [](Sqlite& db, const LoteGrande& l) {
        return AuditoriaDao(*arquivos.atual().banco)
            .listar(db, {.entidade = QStringLiteral("movimentacao"),
                         .entidadeId = l.primeiraMovimentacao})
            .size();
    });
}

void BM_TotaisDoTurno(benchmark::State& state) {
    leitura(state, [](Sqlite& db, const LoteGrande& l) {
        const Instante fim = l.ultimaEntrada + std::chrono::hours(1);
        const auto t =
            TurnoDao(*arquivos.atual().banco)
                .totais(db, l.estacionamentoId, l.usuarios[1], fim - std::chrono::hours(8), fim);
        return t.entradas + t.saidas;
    });
}

void BM_MensalistasComPagamentos(benchmark::State& state) {
    leitura(state, [](Sqlite& db, const LoteGrande& l) {
        return MensalistaDao(*arquivos.atual().banco)._carregar(db, l.estacionamentoId).size();
    });
}

// The reports' 90 days and the 90 days before them.
void BM_Periodo90Dias(benchmark::State& state) {
    leitura(state, [](Sqlite& db, const LoteGrande& l) {
        return MovimentacaoDao(*arquivos.atual().banco)
            .listarNoPeriodo(db, l.estacionamentoId, meiaNoiteLocal(179), meiaNoiteLocal(-1))
            .size();
    });
}

// The writes again on the same file without the index of the report
// period, to show what that index costs each entry and exit. They run last
// for each size, since the index is not made again.
void semIndiceDoPeriodo(benchmark::State& state, void (*escrita)(benchmark::State&)) {
    Arquivo& a = arquivo(int(state.range(0)));
    a.banco
        ->executar(
            [](Sqlite& db) { db.executar(QStringLiteral("DROP INDEX IF EXISTS idx_mov_periodo")); })
        .waitForFinished();
    escrita(state);
}

void BM_EntradaSemIndiceDoPeriodo(benchmark::State& state) {
    semIndiceDoPeriodo(state, BM_Entrada);
}

void BM_SaidaSemIndiceDoPeriodo(benchmark::State& state) {
    semIndiceDoPeriodo(state, BM_Saida);
}

// Every benchmark of one size before those of the next, so that each file is
// written once.
const bool registrados = [] {
    const std::pair<const char*, void (*)(benchmark::State&)> lista[] = {
        {"Entrada", BM_Entrada},
        {"Saida", BM_Saida},
        {"HistoricoTudo", BM_HistoricoTudo},
        {"HistoricoHoje", BM_HistoricoHoje},
        {"Historico7Dias", BM_Historico7Dias},
        {"HistoricoPlacaParcial", BM_HistoricoPlacaParcial},
        {"HistoricoPlacaInteira", BM_HistoricoPlacaInteira},
        {"PatioAtivas", BM_PatioAtivas},
        {"AuditoriaPagina", BM_AuditoriaPagina},
        {"AuditoriaDeUmTipo", BM_AuditoriaDeUmTipo},
        {"AuditoriaDeUmaMovimentacao", BM_AuditoriaDeUmaMovimentacao},
        {"TotaisDoTurno", BM_TotaisDoTurno},
        {"MensalistasComPagamentos", BM_MensalistasComPagamentos},
        {"Periodo90Dias", BM_Periodo90Dias},
        {"EntradaSemIndiceDoPeriodo", BM_EntradaSemIndiceDoPeriodo},
        {"SaidaSemIndiceDoPeriodo", BM_SaidaSemIndiceDoPeriodo},
    };
    for (const int n : tamanhosDeBancada())
        for (const auto& [nome, f] : lista)
            benchmark::RegisterBenchmark(nome, f)
                ->Arg(n)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.3);
    return true;
}();

} // namespace
} // namespace vallora::bancada
