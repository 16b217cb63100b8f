// Propagation of a change through the team: the reception computer (hub) and
// two phones on loopback, each with its own data folder, the lot holding
// 1 000, 10 000 or 100 000 movements. Timed: from a walk-in entry written on the
// first phone until the second phone's live query of the movements shows it
// (the phone's exchange with the hub, the hub's notice and the other phone's
// exchange, with both 300 ms debounces). Announcements are spaced a minute
// apart so that only the change itself causes exchanges. Reports the median
// and 95th percentile of the iterations and the process's peak resident
// memory (the three devices together); run one size per process to read the
// memory of that size alone, e.g. --benchmark_filter=BM_Propagacao/10000.
// Also the first contact of two devices, and of a new device with a lot of
// years (BM_NovoAparelhoEntra).

#include "database/app_database.h"
#include "database/daos/backup_dao.h"
#include "database/daos/estacionamento_dao.h"
#include "database/daos/movimentacao_dao.h"
#include "database/daos/usuario_dao.h"
#include "database/utils/db_utils.h"
#include "domain/placa/placa.h"
#include "shared/backup/backup_service.h"
#include "shared/my_preferences/my_preferences.h"
#include "shared/session/sessao.h"
#include "shared/sync/automatica/repositorio_backup_dao.h"
#include "shared/sync/automatica/pacote_comprimido.h"
#include "shared/sync/automatica/sincronizacao_automatica.h"
#include "shared/sync/canal_sync.h"
#include "support/lote_semeado.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QUdpSocket>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <malloc.h>
#include <map>
#include <memory>
#include <vector>

namespace vallora {
namespace {

template <typename T> T esperar(QFuture<T> f) {
    while (!f.isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if constexpr (!std::is_void_v<T>)
        return f.result();
    else
        f.waitForFinished();
}

// Waits for an exchange whose failure the benchmark can live with.
void esperarSemFalha(QFuture<void> f) {
    while (!f.isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    try {
        f.waitForFinished();
    } catch (...) {
    }
}

template <typename F> bool rodarAte(F condicao, int limiteMs) {
    QDeadlineTimer prazo(limiteMs);
    while (!condicao() && !prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condicao();
}

OpcoesSincronizacao opcoes() {
    OpcoesSincronizacao o;
    o.enderecoAnuncio = QHostAddress(QStringLiteral("127.255.255.255"));
    o.periodoAnuncio = std::chrono::minutes(1);
    o.intervaloTroca = std::chrono::minutes(1);
    o.prazoCabecalhos = std::chrono::seconds(120);
    o.prazoTroca = std::chrono::seconds(600);
    return o;
}

struct Aparelho {
    QTemporaryDir pasta;
    AppDatabase banco{AppDatabase::abrirConexao(pasta.filePath(QStringLiteral("db.sqlite")))};
    RepositorioBackupDao repositorio{banco.backupDao(), &banco};
    BackupService backup{repositorio};
    MyPreferences prefs{std::make_shared<ArmazemPreferencias>(pasta.path())};
    Sessao sessao{banco.usuarioDao(), banco.estacionamentoDao(), prefs.userId};
    std::unique_ptr<SincronizacaoAutomatica> sync;
    Estacionamento lote;
    Usuario dono;

    ~Aparelho() {
        sync.reset();
        banco.conexao().aguardarOcioso();
    }
    void ligar(bool ehHub) {
        sync = std::make_unique<SincronizacaoAutomatica>(backup, ehHub, banco.estacionamentoDao(),
                                                         mudancasDe(banco), sessao, opcoes());
        esperar(sync->ligar());
    }
};

// The lot of `hub` with `total` closed movements on one spot.
void semear(Aparelho& hub, int total) {
    const auto r = esperar(hub.banco.estacionamentoDao().criarComDono("", "Dono", "Pátio"));
    hub.lote = r.estacionamento;
    hub.dono = r.dono;
    esperar(hub.sessao.iniciar(hub.dono, hub.lote));
    esperar(teste::semearMovimentacoesFechadas(hub.banco, hub.lote.id, hub.dono.id, total,
                                               Instante::agoraSistema() -
                                                   std::chrono::hours(24 * 400)));
}

void entrarNoLote(Aparelho& a, Aparelho& hub) {
    a.lote = hub.lote;
    a.dono = hub.dono;
    const QByteArray pacote = esperar(hub.backup.empacotar(a.lote.id));
    BackupPreparado p = esperar(a.backup.desempacotar(pacote));
    esperar(a.backup.mesclar(p, a.dono.id, a.lote.id, OrigemImportacao::wifi, false));
    esperar(a.sessao.iniciar(a.dono, a.lote));
}

struct Equipe {
    Aparelho hub, cel1, cel2;
    qint64 vistoNoCel2 = -1;
    Inscricao consulta;
    int proxima = 0;

    explicit Equipe(int total) {
        semear(hub, total);
        entrarNoLote(cel1, hub);
        entrarNoLote(cel2, hub);
        cel1.ligar(false);
        cel2.ligar(false);
        hub.ligar(true);
        rodarAte([&] { return hub.sync->clientesConectados() == 2; }, 120000);
        consulta = cel2.banco.observar<qint64>(
            QCoreApplication::instance(), {QStringLiteral("movimentacoes")},
            [](Sqlite& db) {
                return db.consultarUm(QStringLiteral("SELECT COUNT(*) AS n FROM movimentacoes"))
                    ->inteiro(QStringLiteral("n"))
                    .value_or(-1);
            },
            [this](const qint64& n) { vistoNoCel2 = n; });
        rodarAte([&] { return vistoNoCel2 == total; }, 120000);
        // The first contact of every pair (whole packages) before any timing:
        // what announcements start later is then a change like any other.
        for (Aparelho* cel : {&cel1, &cel2}) {
            esperarSemFalha(hub.sync->sincronizarCom(QHostAddress::LocalHost,
                                                     cel->sync->portaServidor()));
            esperarSemFalha(cel->sync->sincronizarCom(QHostAddress::LocalHost,
                                                      hub.sync->portaServidor()));
        }
        // Lets the exchanges of the start settle.
        rodarAte([] { return false; }, 1500);
    }
};

double percentil(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// One team per lot size, built at its first use and kept for the run.
std::map<int, std::unique_ptr<Equipe>>& equipes() {
    static std::map<int, std::unique_ptr<Equipe>> e;
    return e;
}

void BM_Propagacao(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    auto& equipe = equipes()[total];
    if (!equipe)
        equipe = std::make_unique<Equipe>(total);
    if (equipe->hub.sync->clientesConectados() != 2) {
        state.SkipWithError("the phones did not link to the hub");
        return;
    }
    std::vector<double> tempos;
    for (auto _ : state) {
        const qint64 esperado = equipe->vistoNoCel2 + 1;
        const QString texto =
            QStringLiteral("ABC%1").arg(equipe->proxima++, 4, 10, QLatin1Char('0'));
        QElapsedTimer relogio;
        relogio.start();
        equipe->cel1.banco.movimentacaoDao().registrarEntradaAvulsa(
            NovaEntrada{.autorId = equipe->cel1.dono.id,
                        .entradaInformadaEm = Instante::agoraSistema(),
                        .estacionamentoId = equipe->cel1.lote.id,
                        .placa = *Placa::validar(texto)});
        if (!rodarAte([&] { return equipe->vistoNoCel2 >= esperado; }, 300000)) {
            state.SkipWithError("the change did not reach the other phone");
            return;
        }
        const double segundos = static_cast<double>(relogio.nsecsElapsed()) / 1e9;
        tempos.push_back(segundos);
        state.SetIterationTime(segundos);
        // Lets the follow-up exchanges end before the next write.
        rodarAte([] { return false; }, 1200);
    }
    state.counters["movimentacoes"] = total;
    state.counters["p50_ms"] = percentil(tempos, 0.50) * 1000;
    state.counters["p95_ms"] = percentil(tempos, 0.95) * 1000;
    state.counters["pico_MiB"] = teste::memoriaProcessoMiB("VmHWM");
}
BENCHMARK(BM_Propagacao)->Arg(1000)->Iterations(20)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Propagacao)->Arg(10000)->Iterations(20)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Propagacao)
    ->Arg(100000)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// ---- first contact ----------------------------------------------------------
//
// The exchange of whole packages between two devices of a lot of `total`
// movements (each already holding the lot, as after a restart), both ways,
// without the network: the old pipeline (the package built whole, then
// compressed and sealed whole; the body opened and inflated whole, then
// merged from the whole package) against the streamed one (the package
// compressed as it is collected, sealed; the body inflated and read as a
// stream, checked, then merged as it is read again). Also the real exchange
// of the two services over loopback. Peak memory is read per iteration,
// above the resident memory before it (the kernel's peak is reset first).

void reiniciarPico() {
    malloc_trim(0); // what earlier runs freed leaves the resident memory
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

struct Par {
    Aparelho a, b;
    explicit Par(int total) {
        semear(a, total);
        entrarNoLote(b, a);
    }
};

std::map<int, std::unique_ptr<Par>>& pares() {
    static std::map<int, std::unique_ptr<Par>> p;
    return p;
}

Par& parDe(int total) {
    auto& par = pares()[total];
    if (!par)
        par = std::make_unique<Par>(total);
    return *par;
}

const QByteArray segredoBench(32, '\x21');

// One way of the old pipeline: `de`'s package to `para`.
void inteiroUmSentido(Aparelho& de, Aparelho& para, const CanalSync& canal) {
    const QByteArray pacote = esperar(de.backup.empacotar(de.lote.id));
    const QByteArray corpo = canal.cifrarAgora(pacote, CanalSync::direcaoPedido);
    const QByteArray aberto = canal.decifrarAgora(corpo, CanalSync::direcaoPedido);
    esperar(para.backup.mesclarPacote(aberto, para.dono.id, para.lote.id, OrigemImportacao::wifi,
                                      false));
}

// One way of the streamed pipeline; `limiteAberto` as `CorpoAberto::abrir`'s.
void fluxoUmSentido(Aparelho& de, Aparelho& para, const CanalSync& canal,
                    qint64 limiteAberto = -1) {
    const QByteArray comprimido = esperar(pacoteComprimido(de.backup, de.lote.id));
    const QByteArray corpo = canal.selarComprimidoAgora(comprimido, CanalSync::direcaoPedido);
    const CorpoAberto aberto =
        CorpoAberto::abrir(canal, corpo, CanalSync::direcaoPedido, limiteAberto);
    esperar(para.backup.mesclarTexto(
        [aberto](const std::function<void(std::istream&)>& ler) { return aberto.ler(ler); },
        CanalSync::mensagemFalhaAbertura, para.dono.id, para.lote.id, OrigemImportacao::wifi,
        false));
}

template <typename F> void medirPrimeiroContato(benchmark::State& state, F umSentido) {
    const int total = static_cast<int>(state.range(0));
    Par& par = parDe(total);
    const CanalSync canal(segredoBench);
    double pico = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const double antes = teste::memoriaProcessoMiB("VmRSS");
        reiniciarPico();
        umSentido(par.a, par.b, canal);
        umSentido(par.b, par.a, canal);
        pico = std::max(pico, teste::memoriaProcessoMiB("VmHWM") - antes);
    }
    state.counters["movimentacoes"] = total;
    state.counters["pico_acima_MiB"] = pico;
}

void BM_PrimeiroContatoInteiro(benchmark::State& state) {
    medirPrimeiroContato(state, inteiroUmSentido);
}
void BM_PrimeiroContatoEmFluxo(benchmark::State& state) {
    medirPrimeiroContato(state, [](Aparelho& de, Aparelho& para, const CanalSync& canal) {
        fluxoUmSentido(de, para, canal);
    });
}
BENCHMARK(BM_PrimeiroContatoInteiro)->Arg(10000)->Arg(100000)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrimeiroContatoEmFluxo)->Arg(10000)->Arg(100000)->Iterations(2)->Unit(benchmark::kMillisecond);

// The two services' first exchange over loopback (whole packages both ways).
void BM_PrimeiroContatoServicos(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    Par& par = parDe(total);
    double pico = 0;
    bool primeiro = true;
    for (auto _ : state) {
        state.PauseTiming();
        // Each on an announcement port of its own: they hear only themselves,
        // so only the timed exchange runs.
        for (Aparelho* x : {&par.a, &par.b}) {
            OpcoesSincronizacao o = opcoes();
            QUdpSocket livre;
            livre.bind(QHostAddress::LocalHost, 0);
            o.portaAnuncio = livre.localPort();
            livre.close();
            x->sync = std::make_unique<SincronizacaoAutomatica>(
                x->backup, false, x->banco.estacionamentoDao(), mudancasDe(x->banco), x->sessao, o);
            esperar(x->sync->ligar());
        }
        malloc_trim(0);
        const double antes = teste::memoriaProcessoMiB("VmRSS");
        reiniciarPico();
        state.ResumeTiming();
        esperar(par.a.sync->sincronizarCom(QHostAddress::LocalHost, par.b.sync->portaServidor()));
        state.PauseTiming();
        pico = std::max(pico, teste::memoriaProcessoMiB("VmHWM") - antes);
        primeiro = primeiro && par.a.sync->enviosInteiros() == 1 &&
                   par.b.sync->respostasInteiras() == 1;
        par.a.sync.reset();
        par.b.sync.reset();
        state.ResumeTiming();
    }
    if (!primeiro)
        state.SkipWithError("not a first contact");
    state.counters["movimentacoes"] = total;
    state.counters["pico_acima_MiB"] = pico;
}
BENCHMARK(BM_PrimeiroContatoServicos)->Arg(10000)->Arg(100000)->Iterations(2)->Unit(benchmark::kMillisecond);

// ---- a new device joins a lot of years ----------------------------------------
//
// The first exchange of a new phone (the lot and its owner, no movement)
// with the reception computer holding `total` movements, over loopback: the
// phone's small package goes up, the lot's whole package comes back, in
// slices of the given size (0: the default) when it passes one slice; the
// phone merges it once every slice is in. One iteration (a fresh pair per
// size); peak memory above the resident memory before the exchange. Also
// the round after it (untimed, "eco"), whose changes are what the merge
// wrote.

struct Entrada {
    Aparelho hub, novo;
    explicit Entrada(int total) {
        const auto r = esperar(hub.banco.estacionamentoDao().criarComDono("", "Dono", "Pátio"));
        hub.lote = r.estacionamento;
        hub.dono = r.dono;
        esperar(hub.sessao.iniciar(hub.dono, hub.lote));
        entrarNoLote(novo, hub);
        esperar(teste::semearMovimentacoesFechadas(hub.banco, hub.lote.id, hub.dono.id, total,
                                                   Instante::agoraSistema() -
                                                       std::chrono::hours(24 * 400)));
    }
};

void BM_NovoAparelhoEntra(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    const qint64 tamanhoFatia = state.range(1);
    double pico = 0;
    qint64 comprimido = 0;
    int fatias = 0;
    double eco = 0;
    double picoEco = 0;
    bool completo = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto entrada = std::make_unique<Entrada>(total);
        comprimido = esperar(pacoteComprimido(entrada->hub.backup, entrada->hub.lote.id)).size();
        for (auto [x, hub] : {std::pair{&entrada->hub, true}, std::pair{&entrada->novo, false}}) {
            OpcoesSincronizacao o = opcoes();
            QUdpSocket livre;
            livre.bind(QHostAddress::LocalHost, 0);
            o.portaAnuncio = livre.localPort();
            livre.close();
            if (tamanhoFatia > 0)
                o.tamanhoFatia = tamanhoFatia;
            x->sync = std::make_unique<SincronizacaoAutomatica>(
                x->backup, hub, x->banco.estacionamentoDao(), mudancasDe(x->banco), x->sessao, o);
            esperar(x->sync->ligar());
        }
        malloc_trim(0);
        const double antes = teste::memoriaProcessoMiB("VmRSS");
        reiniciarPico();
        state.ResumeTiming();
        esperar(entrada->novo.sync->sincronizarCom(QHostAddress::LocalHost,
                                                   entrada->hub.sync->portaServidor()));
        state.PauseTiming();
        pico = std::max(pico, teste::memoriaProcessoMiB("VmHWM") - antes);
        fatias = entrada->novo.sync->fatiasRecebidas();
        const qint64 n = esperar(entrada->novo.banco.executar([](Sqlite& db) {
            return db.consultarUm(QStringLiteral("SELECT COUNT(*) AS n FROM movimentacoes"))
                ->inteiro(QStringLiteral("n"))
                .value_or(-1);
        }));
        completo = completo && n == total;
        // The next round, untimed: the new device's changes since its first
        // contact are every row its merge wrote, sent back to the hub.
        malloc_trim(0);
        const double antesEco = teste::memoriaProcessoMiB("VmRSS");
        reiniciarPico();
        QElapsedTimer relogio;
        relogio.start();
        esperar(entrada->novo.sync->sincronizarCom(QHostAddress::LocalHost,
                                                   entrada->hub.sync->portaServidor()));
        eco = static_cast<double>(relogio.elapsed());
        picoEco = std::max(picoEco, teste::memoriaProcessoMiB("VmHWM") - antesEco);
        entrada.reset();
        state.ResumeTiming();
    }
    if (!completo)
        state.SkipWithError("the new device does not hold the lot");
    state.counters["eco_ms"] = eco;
    state.counters["pico_eco_MiB"] = picoEco;
    state.counters["movimentacoes"] = total;
    state.counters["pico_acima_MiB"] = pico;
    state.counters["gzip_MiB"] = static_cast<double>(comprimido) / (1 << 20);
    state.counters["fatias"] = fatias;
}
// The floor of the same: the lot's package to the new device in one
// process, compressed as it is collected, sealed, opened and merged as a
// stream, with no network, no cap (the body would pass the inflation
// ceiling from some 300 k movements) and no slice.
void BM_NovoAparelhoEntraSemRede(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    const CanalSync canal(segredoBench);
    double pico = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto entrada = std::make_unique<Entrada>(total);
        malloc_trim(0);
        const double antes = teste::memoriaProcessoMiB("VmRSS");
        reiniciarPico();
        state.ResumeTiming();
        fluxoUmSentido(entrada->hub, entrada->novo, canal, qint64{1} << 40);
        state.PauseTiming();
        pico = std::max(pico, teste::memoriaProcessoMiB("VmHWM") - antes);
        entrada.reset();
        state.ResumeTiming();
    }
    state.counters["movimentacoes"] = total;
    state.counters["pico_acima_MiB"] = pico;
}
BENCHMARK(BM_NovoAparelhoEntraSemRede)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// 100 k in one body (it fits) and in slices of 1 MiB; 1 M and 1.8 M in the
// default slices (run those alone: each lot is built for the run and takes
// a few GB of disk).
BENCHMARK(BM_NovoAparelhoEntra)
    ->Args({100000, 0})
    ->Args({100000, 1 << 20})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NovoAparelhoEntra)
    ->Name("BM_NovoAparelhoEntraGrande")
    ->Args({1000000, 0})
    ->Args({1800000, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

void encerrarEquipes() {
    equipes().clear();
    pares().clear();
}

} // namespace vallora

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    vallora::encerrarEquipes();
    QThreadPool::globalInstance()->waitForDone();
    return 0;
}
