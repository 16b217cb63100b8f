// The floor plan of a lot with 300 spots and a vehicle in each, over a
// database: the time from a committed entry to the arrival the view model
// announces (the open-movements stream runs again, the screen recalculates
// and publishes), against the stream's query alone on the same file.

#include "database/app_database.h"
#include "database/daos/estacionamento_dao.h"
#include "database/daos/movimentacao_dao.h"
#include "database/daos/reserva_dao.h"
#include "database/daos/usuario_dao.h"
#include "database/daos/vaga_dao.h"
#include "domain/placa/placa.h"
#include "presentation/views/planta/geometria_planta.h"
#include "presentation/views/planta/planta_view_model.h"
#include "shared/alerta/alerta_permanencia.h"
#include "shared/anuncios/sem_anuncios.h"
#include "shared/messenger/scaffold_app_messenger.h"
#include "shared/my_preferences/my_preferences.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "shared/session/sessao.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace vallora {
namespace {

// The layout and the insert loop both use this count, and the constructor of `Cenario` waits until
// the view model reports as many occupied spots.
constexpr int totalVagas = 300;

// Stands in for real navigation so that the view model can be built without screens. The futures
// returned here are default-constructed: they hold no result, so nobody may ask them for one.
class RotasNulas : public NavegadorRotas {
public:
    void ir(const QString&) override {}
    QFuture<QVariant> abrir(const QString&) override { return {}; }
    QFuture<bool> voltar(const QVariant&) override { return {}; }
};

// Turns this thread's event loop until the condition holds, which lets queued stream results reach
// the view model. The condition is tested first, so nothing is processed if it is already true.
// There is no timeout: pass only a condition that pending work will make true.
template <typename F> void rodarAte(F condicao) {
    while (!condicao())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Blocks without turning the event loop, so the future must be completed by something other than
// events of this thread. An exception stored in the future is rethrown here, also for `void`,
// where there is no result to return.
template <typename T> T esperar(QFuture<T> f) {
    f.waitForFinished();
    if constexpr (!std::is_void_v<T>)
        return f.result();
}

// One lot, its spots and vehicles, and a loaded floor plan over them; made
// once per process.
struct Cenario {
    // The order of the members matters: the DAOs are built from `banco`, and later members from
    // earlier ones. Destruction runs backwards, so `vm` goes before all it was built over.
    AppDatabase banco{AppDatabase::abrirConexao(QStringLiteral(":memory:"))};
    UsuarioDao usuarios{banco};
    EstacionamentoDao estacionamentos{banco};
    VagaDao vagas{banco};
    MovimentacaoDao movimentacoes{banco};
    ReservaDao reservas{banco};
    // Declared before `prefs`, whose initialiser reads its path. The folder is removed when the
    // scene is destroyed.
    QTemporaryDir pasta;
    MyPreferences prefs{std::make_shared<ArmazemPreferencias>(pasta.path())};
    Sessao sessao{usuarios, estacionamentos, prefs.userId};
    AlertaPermanencia alerta{prefs.alertaPermanenciaHoras};
    SemAnuncios anuncios;
    NavegadorComAnuncios navigator{std::make_unique<RotasNulas>(), anuncios};
    ScaffoldAppMessenger messenger;
    Estacionamento lote;
    Usuario dono;
    Vaga medida;
    // Id of the open movement in `medida`. Each measured entry replaces it, so that the next
    // iteration knows which stay to close.
    QString ocupante;
    std::unique_ptr<PlantaViewModel> vm;

    // Built on the first call, before that benchmark's timed loop starts. Later callers get the
    // same database and view model in the state earlier benchmarks left them.
    static Cenario& unico() {
        static Cenario c;
        return c;
    }

private:
    Cenario() {
        const auto r = esperar(estacionamentos.criarComDono("", "Zé", "Pátio"));
        lote = r.estacionamento;
        dono = r.dono;
        esperar(sessao.iniciar(dono, lote));
        esperar(alerta.definir(4));
        const auto centros = GeometriaPlanta::fileiras(totalVagas, {60, 120}, {1000, 700});
        // The callback writes `medida` and `ocupante` and captures locals by reference, so the
        // constructor must wait for it before going on.
        esperar(banco.executar([&](Sqlite& db) {
            for (int i = 0; i < totalVagas; ++i) {
                const Vaga v = vagas.criar(db, dono.id, lote.id,
                                           {.identificador = QStringLiteral("A%1").arg(i + 1),
                                            .tipo = TipoVeiculo::carro,
                                            .x = centros[i].x(),
                                            .y = centros[i].y(),
                                            .largura = 60,
                                            .altura = 120});
                // Entries go back one minute per spot: spot 0 enters now, spot 299 entered 4 h 59
                // min ago. With the alert set to 4 hours, the spots after index 240 are past it.
                // The plates run from ABC0000 to ABC0299, and `validar` must accept each one
                // because its result is dereferenced unchecked.
                const Movimentacao m = movimentacoes.registrarEntrada(
                    db,
                    {.autorId = dono.id,
                     .entradaInformadaEm = agoraUtc() - std::chrono::minutes(i),
                     .estacionamentoId = lote.id,
                     .placa = *Placa::validar(QStringLiteral("ABC%1").arg(i, 4, 10, QChar(u'0'))),
                     .tipo = TipoVeiculo::carro,
                     .vagaId = v.id});
                if (i == 42) {
                    medida = v;
                    ocupante = m.id;
                }
            }
        }));
        vm = std::make_unique<PlantaViewModel>(
            PlantaViewModel::Dependencias{sessao, vagas, movimentacoes, reservas, navigator,
                                          messenger, alerta},
            std::nullopt);
        // Waits for the first load with all 300 spots occupied, so that no benchmark starts on a
        // partly filled plan.
        rodarAte([&] { return !vm->carregando().valor() && vm->ocupadas() == totalVagas; });
    }
};

// From the commit of an entry in spot 42 to the arrival published.
void entradaAteAChegada(benchmark::State& state) {
    Cenario& c = Cenario::unico();
    for (auto _ : state) {
        state.PauseTiming();
        // The exit is expected to raise the generation by one and the entry by one more, for
        // example 7, 8, 9. The waits compare for equality, so they rely on a single publication
        // per change.
        const int antes = c.vm->geracao();
        esperar(c.movimentacoes.registrarSaida(c.dono.id, c.ocupante, agoraUtc(), std::nullopt, 0));
        // The departure has to be published before the clock resumes, or its recalculation would
        // fall into the measured time.
        rodarAte([&] { return c.vm->geracao() == antes + 1; });
        state.ResumeTiming();

        // The clock is already running here, so the result includes the write itself as well as
        // the publication that follows.
        const Movimentacao m =
            esperar(c.movimentacoes.registrarEntrada({.autorId = c.dono.id,
                                                      .entradaInformadaEm = agoraUtc(),
                                                      .estacionamentoId = c.lote.id,
                                                      .placa = *Placa::validar(u"BEN2E19"),
                                                      .tipo = TipoVeiculo::carro,
                                                      .vagaId = c.medida.id}));
        rodarAte([&] { return c.vm->geracao() == antes + 2; });
        c.ocupante = m.id;
    }
    // Reaching the expected generation does not show what was published, so the last transition is
    // checked for the measured spot.
    if (!c.vm->transicao().valor().chegando.contains(c.medida.id))
        state.SkipWithError("the arrival was not announced");
}
BENCHMARK(entradaAteAChegada)->Unit(benchmark::kMillisecond)->UseRealTime();

// The open-movements query the stream runs, alone, on the same file.
void consultaDasAtivas(benchmark::State& state) {
    Cenario& c = Cenario::unico();
    for (auto _ : state) {
        // The time includes handing the callback to the database and waiting for its future, not
        // just the SQL. The number of open movements is 300 here too, since each iteration of the
        // entry benchmark refills the spot it empties.
        const auto lista = esperar(c.banco.executar(
            [&](Sqlite& db) { return c.movimentacoes.listarAtivas(db, c.lote.id); }));
        benchmark::DoNotOptimize(lista);
    }
}
BENCHMARK(consultaDasAtivas)->Unit(benchmark::kMillisecond)->UseRealTime();

// A tap in edit mode: the hit test and the selection it makes.
void toqueNaTela(benchmark::State& state) {
    Cenario& c = Cenario::unico();
    // The library may call this function several times to settle the iteration count, always on
    // the same scene. An unconditional toggle would leave edit mode on the second call.
    if (!c.vm->modoEdicao().valor())
        c.vm->alternarModoEdicao();
    // Taps alternate between the two points so that no two in a row repeat the same one. The index
    // is incremented first, so the first tap goes to the corner point.
    const QPointF pontos[2] = {GeometriaPlanta::centro(c.medida), {1990, 1390}};
    int vez = 0;
    for (auto _ : state)
        c.vm->tocar(pontos[++vez % 2]);
}
BENCHMARK(toqueNaTela)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vallora
