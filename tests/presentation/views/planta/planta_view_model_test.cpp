/*
 * Drives PlantaViewModel against a fresh database with the real DAOs, a session and a recorded
 * navigator and messenger, then paints its plan through PlantaDesenhoItem. A test writes spots and
 * movements straight through the DAOs, opens the view model, and acts on it with taps, drags and
 * edit calls given in scene coordinates. Writes come back by live queries that deliver on the
 * test's thread, so a result shows in the view model only once the event loop has run, which is
 * what assentar, concluir and aguardar are for. Many tests compare two sides, the list the view
 * model publishes and the row the database holds. A test that opens a second view model disposes
 * of the first one beforehand.
 */
#include "apoio_telas.h"
#include "database/daos/dao_teste.h"
#include "database/daos/estacionamento_dao.h"
#include "database/daos/movimentacao_dao.h"
#include "database/daos/reserva_dao.h"
#include "database/daos/usuario_dao.h"
#include "database/daos/vaga_dao.h"
#include "packages/view_model/temporizadores.h"
#include "presentation/views/planta/geometria_planta.h"
#include "presentation/views/planta/planta_desenho_item.h"
#include "presentation/views/planta/planta_view_model.h"
#include "shared/alerta/alerta_permanencia.h"
#include "shared/my_preferences/my_preferences.h"
#include "shared/session/sessao.h"
#include "support/banco_ocupado.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// Makes a failed comparison of points readable. GoogleTest finds a PrintTo by argument-dependent
// lookup, so it has to stand in the namespace of QPointF itself, which these macros open when Qt
// is built inside one; elsewhere the failure would show raw bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QPointF& p, std::ostream* os) {
    *os << '(' << p.x() << ", " << p.y() << ')';
}
QT_END_NAMESPACE

namespace vallora {

// Prints the outcome's kind as a number, then its message. It stays outside the unnamed namespace
// below because argument-dependent lookup ignores using-directives and would not find it there.
inline void PrintTo(const Desfecho& d, std::ostream* os) {
    *os << int(d.tipo) << ' ' << d.mensagem.toStdString();
}

namespace {

using namespace teste;
using namespace std::chrono_literals;
using G = GeometriaPlanta;

// A lot over a fresh database, its owner and an employee, with the floor
// plan's collaborators; the clock and the timers move only by hand.
class PlantaViewModelTest : public BancoTeste {
protected:
    // Creates the lot with its owner first, since the employee is created in the owner's name and
    // in that lot. Every test starts signed in as the owner; one that needs the employee calls
    // entrar(ana) before it opens the view model.
    void SetUp() override {
        const auto r = esperar(estacionamentos.criarComDono("", "Zé", "Pátio"));
        lote = r.estacionamento;
        dono = r.dono;
        ana = esperar(usuarios.criarFuncionario(dono.id, lote.id, std::nullopt, "Ana"));
        entrar(dono);
    }
    // Disposes of the view model before freeing it, then drains the event loop while the database
    // and the DAOs still exist, so that work already queued does not run against destroyed
    // members. Some tests have disposed of theirs already, so dispose has to bear a second call.
    void TearDown() override {
        if (vm)
            vm->dispose();
        vm.reset();
        drenar(10);
    }

    // Changes who is signed in for view models opened afterwards; the lot stays the same.
    void entrar(const Usuario& u) { esperar(sessao.iniciar(u, lote)); }

    // Stores a spot past the view model, as another screen would. x and y are the spot's centre,
    // and the size follows from the type: a car spot is 60 x 120, a motorcycle spot 34 wide. The
    // row returned carries the id that later calls need.
    Vaga criarVaga(const QString& identificador, double x, double y,
                   TipoVeiculo tipo = TipoVeiculo::carro, double rotacao = 0) {
        return esperar(vagaDao.criar(dono.id, lote.id,
                                     {.identificador = identificador,
                                      .tipo = tipo,
                                      .x = x,
                                      .y = y,
                                      .largura = largura(tipo),
                                      .altura = altura(tipo),
                                      .rotacao = rotacao}));
    }
    // The vehicle takes the spot's own type, so the two match. The plate is dereferenced unchecked
    // and must therefore be a valid one.
    Movimentacao estacionar(const Vaga& v, const QString& placa, Instante entrada,
                            std::optional<CorVeiculo> cor = {}) {
        return esperar(movimentacaoDao.registrarEntrada({.autorId = dono.id,
                                                         .cor = cor,
                                                         .entradaInformadaEm = entrada,
                                                         .estacionamentoId = lote.id,
                                                         .placa = *Placa::validar(placa),
                                                         .tipo = v.tipo,
                                                         .vagaId = v.id}));
    }
    // The exit is stamped with the hand-moved clock, so it falls at the same instant as the entry
    // unless the test advanced the time.
    void sair(const Movimentacao& m) {
        esperar(movimentacaoDao.registrarSaida(dono.id, m.id, relogio.agora(), std::nullopt, 0));
    }

    // The view model, loaded and framed in a viewport of `viewport`.
    PlantaViewModel& abrir(std::optional<QString> destacar = {},
                           QSizeF viewport = QSizeF(800, 600)) {
        // Replaces the view model of an earlier call, if there was one. destacar is the id of the
        // spot to highlight; left out, the plan opens with none.
        vm = std::make_unique<PlantaViewModel>(
            PlantaViewModel::Dependencias{sessao, vagaDao, movimentacaoDao, reservaDao,
                                          casca.navigator, casca.messenger, alerta},
            std::move(destacar));
        // The first framing needs both the data and a size. The load is waited for here, the size
        // is given next, and assentar then runs the framing, which does not happen inside
        // definirViewport itself.
        EXPECT_TRUE(aguardar([&] { return !vm->carregando().valor(); }, 60'000));
        vm->definirViewport(viewport);
        assentar();
        return *vm;
    }
    // Lets the live queries of every write so far deliver: their runs are
    // queued on the database's worker before an empty job, and their
    // deliveries on this thread before that job's end.
    void assentar() {
        sql([](Sqlite&) {});
        QCoreApplication::processEvents();
    }

    // The outcome of an action of the view model, once the live queries
    // delivered what it wrote.
    // (The deadline only stops a hung test: 200 spots written one by one
    // on a loaded machine take seconds.)
    Desfecho concluir(QFuture<Desfecho> f) {
        // Waits first because result() blocks on an unfinished future, and a blocked thread could
        // deliver nothing. An action refused on the spot comes back already finished and passes
        // straight through.
        EXPECT_TRUE(aguardar([&] { return f.isFinished(); }, 60'000));
        assentar();
        return f.result();
    }

    // Looks a spot up by name in the list the view model has now, which may lag behind the
    // database; guardada reads the stored row instead. It returns a reference, so a test that
    // keeps the entry across later writes copies it, as DuplicateAndDelete does.
    const OcupacaoVaga& entrada(const QString& identificador) {
        for (const auto& o : vm->ocupacao().valor()) {
            if (o.vaga.identificador == identificador)
                return o;
        }
        // ADD_FAILURE marks the test as failed but does not leave the function, so a static empty
        // entry is returned to give the reference something to point to.
        ADD_FAILURE() << "no spot " << identificador.toStdString();
        static const OcupacaoVaga nenhuma;
        return nenhuma;
    }
    // Reads the row from the database and expects it to exist. A spot deleted through the view
    // model is still found, with removida set, because the deletion keeps the row.
    Vaga guardada(const QString& id) { return *esperar(vagaDao.obter(id)); }
    // The view model only offers a toggle, so the mode is checked first: a second call would
    // otherwise leave edit mode again.
    void editar() {
        if (!vm->modoEdicao().valor())
            vm->alternarModoEdicao();
    }
    // Selects as a user does, by a tap on the centre of the spot. The `v` passed in must hold the
    // spot's present position, or the tap lands elsewhere. The ASSERT leaves only this helper, so
    // the test goes on after a failure here.
    void selecionar(const Vaga& v) {
        editar();
        vm->tocar(G::centro(v));
        ASSERT_EQ(vm->selecionadaId().valor(), v.id);
    }

    // C++ builds these members in the order written and destroys them in reverse, so each one
    // stands below what it borrows: the DAOs, the folder and the preferences before the session
    // and the alert, and the view model after all of them.
    Relogio relogio{Instante::utc(QDate(2026, 3, 20), QTime(15, 0))};
    TemporizadoresManuais temporizadores;
    UsarTemporizadores usarTemporizadores{temporizadores};
    QTemporaryDir pasta;
    MyPreferences prefs{std::make_shared<ArmazemPreferencias>(pasta.path())};
    UsuarioDao usuarios{banco};
    EstacionamentoDao estacionamentos{banco};
    VagaDao vagaDao{banco};
    MovimentacaoDao movimentacaoDao{banco};
    ReservaDao reservaDao{banco};
    Sessao sessao{usuarios, estacionamentos, prefs.userId};
    AlertaPermanencia alerta{prefs.alertaPermanenciaHoras};
    CascaTela casca;
    Estacionamento lote;
    Usuario dono, ana;
    std::unique_ptr<PlantaViewModel> vm;
};

// A vehicle already parked when the plan opens belongs to the first data and must not glide in:
// the transition is empty and the generation 0. After that each arrival or departure publishes one
// transition and raises the generation by one.
TEST_F(PlantaViewModelTest, FirstDataIsNotAnimatedThenArrivalsAndDeparturesAre) {
    const Vaga a1 = criarVaga("A01", 100, 100);
    const Vaga a2 = criarVaga("A02", 200, 100);
    const Vaga m1 = criarVaga("M01", 300, 100, TipoVeiculo::moto);
    const Movimentacao primeira = estacionar(a1, "ABC1234", relogio.agora(), CorVeiculo::verde);

    abrir();
    // Attached after the load, so it counts only the transitions of the writes below.
    QSignalSpy transicoes(vm.get(), &PlantaViewModel::transicaoMudou);
    EXPECT_EQ(vm->transicao().valor(), TransicaoVagas{});
    EXPECT_EQ(vm->geracao(), 0);
    ASSERT_EQ(vm->ocupacao().valor().size(), 3);
    EXPECT_EQ(entrada("A01").estado, EstadoVaga::ocupada);
    EXPECT_EQ(vm->ocupadas(), 1);
    EXPECT_EQ(vm->livres(), 2);

    // An arrival.
    estacionar(m1, "XYZ9K88", relogio.agora());
    // The generation is what tells that the delivery arrived, so it is awaited before the sets are
    // read.
    ASSERT_TRUE(aguardar([&] { return vm->geracao() == 1; }));
    EXPECT_EQ(vm->transicao().valor().chegando, QSet<QString>{m1.id});
    EXPECT_TRUE(vm->transicao().valor().saindo.isEmpty());

    // A departure, with the movement's own colour.
    sair(primeira);
    ASSERT_TRUE(aguardar([&] { return vm->geracao() == 2; }));
    EXPECT_TRUE(vm->transicao().valor().chegando.isEmpty());
    // The spot has no occupant any more, so the drawing can learn what is driving out only from
    // the transition, which carries the vehicle's type and colour.
    EXPECT_EQ(vm->transicao().valor().saindo.value(a1.id),
              (OcupanteSaindo{TipoVeiculo::carro, CorVeiculo::verde}));

    // Writes that move no vehicle publish no transition.
    selecionar(a2);
    // Turning a spot writes its row and changes the list, but the occupants are the same before
    // and after, so the generation stays at 2.
    concluir(vm->girar(15));
    assentar();
    EXPECT_EQ(vm->geracao(), 2);
    EXPECT_EQ(transicoes.size(), 2);
    EXPECT_EQ(vm->ocupadas(), 1);
}

TEST_F(PlantaViewModelTest, FirstFramingOnceAfterDataAndSize) {
    // Without spots, width / 900 within [0.3, 1.2]; a highlighted spot at
    // 1.6; an id of no spot frames all of them.
    {
        abrir({}, {600, 500});
        const QMatrix4x4 m = vm->transformacao().valor();
        EXPECT_NEAR(m(0, 0), 600 / 900.0, 1e-6);
        // The middle of the viewport shows the middle of the 2000 x 1400 canvas. The scale is 600
        // / 900 = 0.667, inside the limits, so it is not clamped.
        EXPECT_NEAR(vm->paraCena({300, 250}).x(), 1000, 1e-3);
        EXPECT_NEAR(vm->paraCena({300, 250}).y(), 700, 1e-3);
        vm->dispose();
    }
    criarVaga("A01", 100, 100);
    const Vaga longe = criarVaga("A02", 1900, 1300);
    abrir(longe.id, {800, 600});
    EXPECT_NEAR(vm->zoom(), 1.6, 1e-6);
    EXPECT_NEAR(vm->paraCena({400, 300}).x(), 1900, 1e-3);
    EXPECT_NEAR(vm->paraCena({400, 300}).y(), 1300, 1e-3);
    // Later layouts do not frame again.
    vm->definirTransformacao(QMatrix4x4());
    // The identity was set by hand just above; a second framing would replace it, so finding it
    // intact shows that a new size alone does not frame.
    vm->definirViewport({820, 610});
    drenar(10);
    EXPECT_EQ(vm->transformacao().valor(), QMatrix4x4());

    vm->dispose();
    abrir(u"nenhuma"_qs, {800, 600});
    const auto esperado = CalculosPlanta::enquadramento({800, 600}, vm->ocupacao().valor(), {});
    ASSERT_TRUE(esperado);
    EXPECT_NEAR(vm->zoom(), esperado->escala, 1e-6);
    // Both spots are framed, so the middle is (100 + 1900) / 2 = 1000 and not the place of either
    // one.
    EXPECT_NEAR(vm->paraCena({400, 300}).x(), 1000, 1e-2);
}

// The view model is built by hand because abrir would let the pending framing run. Disposing
// before the event loop turns must cancel it; had it run, the empty plan would have been scaled to
// 600 / 900 instead of keeping the identity.
TEST_F(PlantaViewModelTest, FramingDoesNotRunAfterDispose) {
    vm = std::make_unique<PlantaViewModel>(
        PlantaViewModel::Dependencias{sessao, vagaDao, movimentacaoDao, reservaDao, casca.navigator,
                                      casca.messenger, alerta},
        std::nullopt);
    ASSERT_TRUE(aguardar([&] { return !vm->carregando().valor(); }));
    vm->definirViewport({600, 500});
    vm->dispose();
    drenar(10);
    EXPECT_EQ(vm->transformacao().valor(), QMatrix4x4());
}

// The same tap leads to a different route by the spot's state: a free spot opens an entry under
// the spot's id, an occupied one an exit under the movement's id, and a blocked one only shows a
// notice. The notice mentions edit mode to the owner alone, as an employee cannot enter it.
TEST_F(PlantaViewModelTest, TapsOpenTheWorkEachSpotNeeds) {
    const Vaga livre = criarVaga("A01", 100, 100);
    const Vaga ocupada = criarVaga("A02", 200, 100);
    Vaga bloqueada = criarVaga("A03", 300, 100);
    bloqueada.bloqueada = true;
    bloqueada = esperar(vagaDao.atualizar(bloqueada, dono.id));
    const Movimentacao m = estacionar(ocupada, "ABC1234", relogio.agora());

    struct Caso {
        const Usuario* quem;
        QPointF ponto;
        QStringList caminhos;
        QStringList mensagens;
    };
    const std::vector<Caso> casos{
        {&dono, G::centro(livre), {"abrir /entrada/" + livre.id}, {}},
        {&ana, G::centro(livre), {"abrir /entrada/" + livre.id}, {}},
        {&dono, G::centro(ocupada), {"abrir /saida/" + m.id}, {}},
        {&ana, G::centro(ocupada), {"abrir /saida/" + m.id}, {}},
        {&dono,
         G::centro(bloqueada),
         {},
         {"info: A vaga A03 está bloqueada. Desbloqueie no modo de edição."}},
        {&ana, G::centro(bloqueada), {}, {"info: A vaga A03 está bloqueada."}},
        {&dono, {1000, 1000}, {}, {}},
    };
    // The navigator and the messenger outlive each case, so their records are cleared every time.
    // Each case opens a new view model with the free spot highlighted, which lets even the tap on
    // empty canvas show that the highlight ends.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quem->nome.toStdString() + " at " + std::to_string(c.ponto.x()));
        // Signs in before the view model is opened, since what the tap answers depends on the
        // user.
        entrar(*c.quem);
        casca.caminhos.clear();
        casca.host.mensagens.clear();
        abrir(livre.id);
        ASSERT_EQ(vm->destacadaId().valor(), livre.id);
        vm->tocar(c.ponto);
        EXPECT_EQ(casca.caminhos, c.caminhos);
        EXPECT_EQ(casca.host.textos(), c.mensagens);
        // Any tap in view mode ends the highlight.
        EXPECT_TRUE(vm->destacadaId().valor().isEmpty());
        vm->dispose();
    }
}

// For an employee the toggle does nothing at all, not even end the highlight. For the owner it
// ends the highlight, and from then on a tap selects or deselects and opens no route.
TEST_F(PlantaViewModelTest, EditModeIsTheOwnersAndTapsThereOnlySelect) {
    const Vaga a1 = criarVaga("A01", 100, 100);
    entrar(ana);
    abrir(a1.id);
    EXPECT_FALSE(vm->ehDono());
    vm->alternarModoEdicao();
    EXPECT_FALSE(vm->modoEdicao().valor());
    EXPECT_EQ(vm->destacadaId().valor(), a1.id);
    vm->dispose();

    entrar(dono);
    abrir(a1.id);
    QSignalSpy desenho(vm.get(), &PlantaViewModel::desenhoMudou);
    vm->alternarModoEdicao();
    EXPECT_TRUE(vm->modoEdicao().valor());
    EXPECT_TRUE(vm->destacadaId().valor().isEmpty());
    EXPECT_GE(desenho.size(), 1);
    // Edit mode alone is not enough to drag spots: one has to be selected, and until then a drag
    // pans the plan.
    EXPECT_FALSE(vm->arrastaVagas());

    vm->tocar(G::centro(a1));
    EXPECT_EQ(vm->selecionadaId().valor(), a1.id);
    EXPECT_EQ(vm->identificador().texto(), u"A01");
    EXPECT_TRUE(vm->arrastaVagas());
    // The same free spot would have opened an entry in view mode.
    EXPECT_TRUE(casca.caminhos.isEmpty());
    // A tap on empty canvas ends the selection and empties the name field with it.
    vm->tocar({1500, 1200});
    EXPECT_TRUE(vm->selecionadaId().valor().isEmpty());
    EXPECT_TRUE(vm->identificador().texto().isEmpty());

    // Selects again so that leaving edit mode has a selection to clear.
    vm->tocar(G::centro(a1));
    vm->alternarModoEdicao();
    EXPECT_TRUE(vm->selecionadaId().valor().isEmpty());
    EXPECT_FALSE(vm->modoEdicao().valor());
}

TEST_F(PlantaViewModelTest, DragMovesSnapsAndStopsAtTheCanvasEdge) {
    const Vaga a1 = criarVaga("A01", 100, 100);
    const Vaga a2 = criarVaga("A02", 500, 500);
    abrir();
    selecionar(a1);

    // The finger lands 10 below the centre and that grip is kept: y becomes 100 + (147 - 110) =
    // 137, snapped to 140. A centre that jumped to the finger would end at 150.
    vm->iniciarArraste({100, 110});
    ASSERT_TRUE(vm->rascunho().valor());
    vm->arrastar({163, 147});
    // (100, 100) + (63, 37), snapped.
    EXPECT_EQ(vm->rascunho().valor()->x, 160);
    EXPECT_EQ(vm->rascunho().valor()->y, 140);
    // Drawn and hit in place of the stored spot while dragged.
    EXPECT_EQ(
        CalculosPlanta::vagaNoPonto(vm->ocupacao().valor(), vm->rascunho().valor(), {160, 140}), 0);
    // Holds the database back so that the save stays pending and the state in between can be
    // observed, until liberar lets it through.
    BancoOcupado ocupado(banco);
    const auto f = vm->finalizarArraste();
    // Still on screen until the save ends.
    drenar(10);
    EXPECT_TRUE(vm->rascunho().valor());
    EXPECT_TRUE(vm->acao()->ocupada());
    ocupado.liberar();
    EXPECT_TRUE(concluir(f).ok());
    EXPECT_FALSE(vm->rascunho().valor());
    EXPECT_EQ(guardada(a1.id).x, 160);
    EXPECT_EQ(guardada(a1.id).y, 140);
    EXPECT_EQ(entrada("A01").vaga.x, 160);

    // Past the edge: the centre stops on it.
    const struct {
        // para is where the finger ends, centro where the spot's centre must be stored. Each axis
        // is limited on its own, x to 0..2000 and y to 0..1400, so the first drag keeps its y of
        // 300.
        QPointF para;
        QPointF centro;
    } bordas[] = {{{-500, 300}, {0, 300}}, {{2600, 3000}, {2000, 1400}}};
    for (const auto& b : bordas) {
        // Read anew on each round, because the second drag has to start where the first one left
        // the spot.
        const Vaga antes = guardada(a1.id);
        vm->iniciarArraste(G::centro(antes));
        vm->arrastar(b.para);
        // Equal to a default-built outcome: a successful move carries no message of its own.
        EXPECT_EQ(concluir(vm->finalizarArraste()), Desfecho{});
        EXPECT_EQ(G::centro(guardada(a1.id)), b.centro);
    }

    // A drag that starts on another spot selects that one and moves it.
    vm->iniciarArraste({500, 520});
    // The selection changes when the drag starts, before the finger moves. The start is 20 below
    // the centre of A02, and only the difference counts: 500 + (530 - 500) = 530.
    EXPECT_EQ(vm->selecionadaId().valor(), a2.id);
    vm->arrastar({530, 520});
    concluir(vm->finalizarArraste());
    EXPECT_EQ(guardada(a2.id).x, 530);

    // A drag that starts on empty canvas changes nothing.
    vm->iniciarArraste({1200, 900});
    vm->arrastar({1300, 950});
    EXPECT_FALSE(vm->rascunho().valor());
    // Without a draft there is nothing to save, so the end of the drag is refused. Unlike a tap on
    // empty canvas, it also leaves the selection as it was.
    EXPECT_EQ(concluir(vm->finalizarArraste()).tipo, Desfecho::Tipo::recusada);
    EXPECT_EQ(vm->selecionadaId().valor(), a2.id);
}

// The size grows about a fixed centre, so the finger's distance from the centre is half of it,
// whatever its sign: 44 gives 88, snapped to 90, and 83 gives 166, snapped to 170. At 12 the
// result is 24, snapped to 20.
TEST_F(PlantaViewModelTest, ResizeByTheHandleSnapsWithAMinimumOfTwenty) {
    const Vaga a1 = criarVaga("A01", 1000, 700);
    abrir();
    selecionar(a1);
    struct Caso {
        QPointF local; // where the finger ends, in the spot's frame
        double largura, altura;
    };
    const Caso casos[] = {{{44, 83}, 90, 170}, {{12, 12}, 20, 20}, {{-44, -83}, 90, 170}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.largura);
        // Each case starts from the size the one before it saved; the last one grabs the handle of
        // a 20 x 20 spot.
        const Vaga antes = guardada(a1.id);
        // Grabbed within 28 / zoom of the handle.
        const double folga = 20 / vm->zoom();
        // The finger starts off the handle, yet the sizes expected follow from where it ends
        // alone. A resize does not keep the grip's offset, as a move does.
        vm->iniciarArraste(G::alca(antes) + QPointF(folga, 0));
        vm->arrastar(G::paraCena(antes, c.local));
        EXPECT_EQ(vm->rascunho().valor()->largura, c.largura);
        EXPECT_EQ(vm->rascunho().valor()->altura, c.altura);
        EXPECT_EQ(G::centro(*vm->rascunho().valor()), QPointF(1000, 700));
        concluir(vm->finalizarArraste());
        EXPECT_EQ(guardada(a1.id).largura, c.largura);
        EXPECT_EQ(guardada(a1.id).altura, c.altura);
    }
}

// The finger moves by (3, -2), which snaps back to the starting place. The database is dumped
// after the selection and again after the drag, so a write of any kind would show.
TEST_F(PlantaViewModelTest, ADragThatEndsWhereItStartedSavesNothing) {
    const Vaga a1 = criarVaga("A01", 100, 100);
    abrir();
    selecionar(a1);
    const auto antes = despejo(banco);
    vm->iniciarArraste({100, 100});
    vm->arrastar({103, 98}); // snaps back onto (100, 100)
    EXPECT_EQ(concluir(vm->finalizarArraste()).tipo, Desfecho::Tipo::recusada);
    EXPECT_FALSE(vm->rascunho().valor());
    EXPECT_EQ(despejo(banco), antes);
}

// Covers two kinds of failure: a refusal by a rule, which brings its own message, and a failure of
// another kind, which gets a fixed sentence. After either one the action is free again and the
// screen shows what is stored.
TEST_F(PlantaViewModelTest, AFailedSaveClearsTheDraftAndPutsTheStoredSpotBack) {
    const Vaga a1 = criarVaga("A01", 100, 100);
    criarVaga("A02", 300, 100);
    abrir();
    selecionar(a1);

    // A rule of the data layer: its own message.
    vm->identificador().definirTexto(u" a02 "_qs);
    // The typed text has spaces and small letters and still collides with A02, so the name is
    // tidied before it is compared.
    Desfecho d = concluir(vm->salvarIdentificador());
    EXPECT_EQ(d.erro(), u"Já existe a vaga A02."_qs);
    EXPECT_EQ(vm->identificador().texto(), u"A01");
    EXPECT_EQ(entrada("A01").vaga.identificador, u"A01");
    EXPECT_FALSE(vm->acao()->ocupada());
    for (const QString& texto : {u""_qs, u"A123456789012"_qs}) {
        vm->identificador().definirTexto(texto);
        EXPECT_TRUE(concluir(vm->salvarIdentificador()).erro());
        EXPECT_EQ(vm->identificador().texto(), u"A01");
    }

    // Anything else: the fixed sentence, and the spot goes back.
    sql([&](Sqlite& db) { db.executar("DELETE FROM vagas WHERE identificador = 'A01'"); });
    casca.host.mensagens.clear();
    // The row was deleted behind the view model's back, so the drag still starts on A01 and only
    // the save fails. Had no drag started, the outcome would be recusada and carry no error.
    vm->iniciarArraste({100, 100});
    vm->arrastar({400, 400});
    d = concluir(vm->finalizarArraste());
    EXPECT_EQ(d.erro(), u"Não foi possível concluir."_qs);
    EXPECT_EQ(casca.host.textos(), QStringList{"erro: Não foi possível concluir."});
    EXPECT_FALSE(vm->rascunho().valor());
    EXPECT_FALSE(vm->acao()->ocupada());
    // The reload no longer has it, so the selection is cleared too.
    EXPECT_EQ(vm->ocupacao().valor().size(), 1);
    EXPECT_TRUE(vm->selecionadaId().valor().isEmpty());
}

// While one save runs, a second edit is refused at once rather than queued, and no drag can start.
// The rotation stored at the end is 15; a queued second turn would have made it 30.
TEST_F(PlantaViewModelTest, OneEditAtATime) {
    const Vaga a1 = criarVaga("A01", 100, 100);
    abrir();
    selecionar(a1);
    BancoOcupado ocupado(banco);
    const auto primeira = vm->girar(15);
    drenar(10);
    EXPECT_TRUE(vm->acao()->ocupada());
    const auto segunda = vm->girar(15);
    // Finished already although the database is still held: the refusal does not wait for it.
    ASSERT_TRUE(segunda.isFinished());
    EXPECT_EQ(segunda.result().tipo, Desfecho::Tipo::recusada);
    // No drag either while the save runs.
    vm->iniciarArraste(G::centro(a1));
    EXPECT_FALSE(vm->rascunho().valor());
    ocupado.liberar();
    EXPECT_TRUE(concluir(primeira).ok());
    EXPECT_EQ(guardada(a1.id).rotacao, 15);
}

TEST_F(PlantaViewModelTest, ALateAnswerLeavesAnotherSelectedSpotAlone) {
    const Vaga a1 = criarVaga("A01", 100, 100);
    criarVaga("A02", 300, 100);
    const Vaga a3 = criarVaga("A03", 500, 100);
    abrir();
    selecionar(a1);

    // A refused rename answers after another spot was selected: the field
    // keeps that spot's identifier.
    vm->identificador().definirTexto(u"A02"_qs);
    // Kept in an optional so the test can release the database with reset and hold it again later
    // with emplace.
    std::optional<BancoOcupado> ocupado(std::in_place, banco);
    auto f = vm->salvarIdentificador();
    // A running save holds back edits and drags but not the selection, which is why an answer can
    // arrive when another spot is selected.
    vm->tocar(G::centro(a3));
    EXPECT_EQ(vm->identificador().texto(), u"A03");
    ocupado.reset();
    EXPECT_EQ(concluir(f).erro(), u"Já existe a vaga A02."_qs);
    EXPECT_EQ(vm->selecionadaId().valor(), a3.id);
    EXPECT_EQ(vm->identificador().texto(), u"A03");

    // A deletion that ends after another spot was selected keeps that one.
    selecionar(a1);
    ocupado.emplace(banco);
    f = vm->excluirSelecionada();
    vm->tocar(G::centro(a3));
    ocupado.reset();
    EXPECT_TRUE(concluir(f).ok());
    // The end of the deletion clears the selection only if the deleted spot is still the selected
    // one.
    EXPECT_EQ(vm->selecionadaId().valor(), a3.id);
}

// Going to the tab already open does nothing, and 99, which comes in as a plain int from the QML
// side, is ignored. The one route left is logged without the "abrir " that a tap on a spot logs.
TEST_F(PlantaViewModelTest, TheTabBarLeavesForOtherTabsOnly) {
    abrir();
    vm->irPara(AbaApp::planta);
    vm->irParaQml(int(AbaApp::historico));
    vm->irParaQml(99);
    EXPECT_EQ(casca.caminhos, QStringList{"/historico"});
}

// The stored width is set to 50, not the usual size of a motorcycle spot, so that the change of
// type shows that the size is replaced by the car's 60 x 120 and not scaled.
TEST_F(PlantaViewModelTest, RotateRetypeAndCategory) {
    Vaga m1 = criarVaga("M01", 500, 500, TipoVeiculo::moto);
    m1.largura = 50;
    m1 = esperar(vagaDao.atualizar(m1, dono.id));
    abrir();
    selecionar(m1);

    concluir(vm->girar(-15));
    // Angles wrap around within a full turn: 0 - 15 is stored as 345, and 345 + 15 comes back as
    // 0, not 360.
    EXPECT_EQ(guardada(m1.id).rotacao, 345);
    concluir(vm->girar(15));
    EXPECT_EQ(guardada(m1.id).rotacao, 0);

    concluir(vm->alterarTipo(TipoVeiculo::carro));
    const Vaga carro = guardada(m1.id);
    EXPECT_EQ(carro.tipo, TipoVeiculo::carro);
    EXPECT_EQ(carro.largura, 60);
    EXPECT_EQ(carro.altura, 120);
    EXPECT_EQ(G::centro(carro), QPointF(500, 500));
    // Choosing the type the spot already has is refused, so it cannot reset the size by accident.
    EXPECT_EQ(concluir(vm->alterarTipo(TipoVeiculo::carro)).tipo, Desfecho::Tipo::recusada);

    concluir(vm->alterarCategoriaQml(int(CategoriaVaga::idoso)));
    EXPECT_EQ(guardada(m1.id).categoria, CategoriaVaga::idoso);
    EXPECT_EQ(vm->selecionadaCategoria(), int(CategoriaVaga::idoso));
}

// The rule is checked twice. The view model refuses from the list it has, without writing
// anything; the data layer refuses again when that list is behind.
TEST_F(PlantaViewModelTest, BlockingIsRefusedForAnOccupiedSpotHereAndInTheDataLayer) {
    const Vaga a1 = criarVaga("A01", 100, 100);
    const Vaga a2 = criarVaga("A02", 300, 100);
    estacionar(a1, "ABC1234", relogio.agora());
    abrir();

    selecionar(a1);
    const auto antes = despejo(banco);
    EXPECT_EQ(concluir(vm->alternarBloqueio()).erro(),
              u"Vaga ocupada não pode ser bloqueada. Registre a saída antes."_qs);
    EXPECT_EQ(despejo(banco), antes);

    selecionar(a2);
    concluir(vm->alternarBloqueio());
    EXPECT_TRUE(guardada(a2.id).bloqueada);
    concluir(vm->alternarBloqueio());
    EXPECT_FALSE(guardada(a2.id).bloqueada);
    // The first message is the refusal for A01, so the comparison starts at the second.
    EXPECT_EQ(casca.host.textos().mid(1),
              (QStringList{"sucesso: Vaga A02 bloqueada.", "sucesso: Vaga A02 desbloqueada."}));

    // Another device parks in A02 before this screen hears of it: the save
    // is refused, and the stored spot stays unblocked.
    estacionar(a2, "DEF5678", relogio.agora());
    // The new movement has not been delivered yet, and this is what the next step rests on: the
    // view model still takes A02 for free and sends the save, so the refusal comes from the data
    // layer.
    EXPECT_EQ(entrada("A02").estado, EstadoVaga::livre);
    EXPECT_EQ(concluir(vm->alternarBloqueio()).erro(),
              u"Vaga ocupada não pode ser bloqueada. Registre a saída antes."_qs);
    EXPECT_FALSE(guardada(a2.id).bloqueada);
    assentar();
    EXPECT_EQ(entrada("A02").estado, EstadoVaga::ocupada);
}

TEST_F(PlantaViewModelTest, DuplicateAndDelete) {
    // The spot is turned by 90 degrees, so "beside it" is down the screen: the copy's y is 500 +
    // 60 + 10 = 570. A10 is taken, so the copy is named A11.
    const Vaga a9 = criarVaga("A09", 500, 500, TipoVeiculo::carro, 90);
    criarVaga("A10", 1500, 500);
    abrir();
    selecionar(a9);

    concluir(vm->duplicarSelecionada());
    // Copied rather than held by reference, since the writes below replace the list.
    const OcupacaoVaga copia = entrada("A11");
    // Turned by 90 degrees: one width plus 10 down the screen.
    EXPECT_EQ(G::centro(copia.vaga), QPointF(500, 570));
    EXPECT_EQ(copia.vaga.rotacao, 90);
    EXPECT_EQ(vm->selecionadaId().valor(), copia.vaga.id);

    estacionar(copia.vaga, "ABC1234", relogio.agora());
    assentar();
    EXPECT_EQ(concluir(vm->excluirSelecionada()).erro(),
              u"A vaga A11 está ocupada. Registre a saída antes de excluir."_qs);
    // A refused deletion leaves the spot selected, while a successful one further down clears the
    // selection.
    EXPECT_EQ(vm->selecionadaId().valor(), copia.vaga.id);

    selecionar(a9);
    casca.host.mensagens.clear();
    EXPECT_TRUE(concluir(vm->excluirSelecionada()).ok());
    EXPECT_EQ(casca.host.textos(), QStringList{"sucesso: Vaga A09 excluída."});
    EXPECT_TRUE(vm->selecionadaId().valor().isEmpty());
    // The row stays in the database marked as removed; only the list on screen drops it, which
    // leaves A10 and A11.
    EXPECT_TRUE(guardada(a9.id).removida);
    assentar();
    EXPECT_EQ(vm->ocupacao().valor().size(), 2);
}

// Names go on from the highest number in use for the type's letter, so cars continue at A04 while
// the first motorcycle is M01. The message gives a range for several spots and a single name for
// one.
TEST_F(PlantaViewModelTest, BulkCreationNamesTheNextSpotsAndReportsTheRange) {
    for (const char* id : {"A01", "A02", "A03"})
        criarVaga(id, 100, 100);
    abrir();
    editar();

    for (const QString& texto : {u"0"_qs, u"201"_qs, u"dez"_qs, u""_qs}) {
        SCOPED_TRACE(texto.toStdString());
        vm->loteQuantidade().definirTexto(texto);
        // A quantity that is not a whole number from 1 to 200 is refused before anything is
        // created, hence the three spots still there after the loop.
        EXPECT_EQ(concluir(vm->adicionarVarias()).erro(), u"Informe de 1 a 200 vagas."_qs);
    }
    EXPECT_EQ(vm->ocupacao().valor().size(), 3);

    // Puts the quantity back to 10, whatever was typed before.
    vm->prepararLote();
    EXPECT_EQ(vm->loteQuantidade().texto(), u"10");
    vm->loteQuantidade().definirTexto(u" 2 "_qs);
    casca.host.mensagens.clear();
    EXPECT_TRUE(concluir(vm->adicionarVarias()).ok());
    EXPECT_EQ(casca.host.textos(), QStringList{"sucesso: 2 vagas criadas (A04 a A05)."});
    EXPECT_EQ(vm->ocupacao().valor().size(), 5);
    // New spots come after the three already there, so the first of them has index 3. None is
    // selected afterwards, unlike the copy made by duplicating.
    EXPECT_EQ(vm->ocupacao().valor()[3].vaga.identificador, u"A04");
    EXPECT_TRUE(vm->selecionadaId().valor().isEmpty());

    vm->loteQuantidade().definirTexto(u"1"_qs);
    vm->definirLoteTipo(int(TipoVeiculo::moto));
    casca.host.mensagens.clear();
    concluir(vm->adicionarVarias());
    EXPECT_EQ(casca.host.textos(), QStringList{"sucesso: 1 vaga criada (M01)."});
    EXPECT_EQ(entrada("M01").vaga.largura, 34);
}

TEST_F(PlantaViewModelTest, BulkCreationThatFailsHalfWayKeepsWhatItMade) {
    criarVaga("A01", 100, 100);
    abrir();
    editar();
    // A03 appears before this screen hears of it (another device).
    criarVaga("A03", 1800, 100);
    // Only A01 is known here, so three spots are planned as A02, A03 and A04. They are written one
    // at a time: A02 is stored, A03 is refused, and A04 is not attempted.
    vm->loteQuantidade().definirTexto(u"3"_qs);
    casca.host.mensagens.clear();
    const Desfecho d = concluir(vm->adicionarVarias());
    EXPECT_EQ(d.erro(), u"Já existe a vaga A03."_qs);
    // The failure is the notice left on screen.
    EXPECT_EQ(casca.host.textos(),
              (QStringList{"sucesso: 1 vaga criada (A02).", "erro: Já existe a vaga A03."}));
    assentar();
    QStringList ids;
    for (const auto& o : vm->ocupacao().valor())
        ids << o.vaga.identificador;
    // (In the order of the last spot list, or with what this screen made at
    // the end when no list came after it.)
    ids.sort();
    EXPECT_EQ(ids, (QStringList{"A01", "A02", "A03"}));
}

// Takes the largest quantity allowed and requires each spot to lie wholly on the 2000 x 1400
// canvas. x and y are centres, so half the width or height is taken off and added to find the
// edges.
TEST_F(PlantaViewModelTest, TwoHundredMotorcyclesAreAllReachable) {
    abrir();
    editar();
    vm->loteQuantidade().definirTexto(u"200"_qs);
    vm->definirLoteTipo(int(TipoVeiculo::moto));
    EXPECT_TRUE(concluir(vm->adicionarVarias()).ok());
    ASSERT_EQ(vm->ocupacao().valor().size(), 200);
    for (const auto& o : vm->ocupacao().valor()) {
        ASSERT_GE(o.vaga.x - o.vaga.largura / 2, 0);
        ASSERT_LE(o.vaga.x + o.vaga.largura / 2, 2000);
        ASSERT_GE(o.vaga.y - o.vaga.altura / 2, 0);
        ASSERT_LE(o.vaga.y + o.vaga.altura / 2, 1400);
    }
}

// Reservations and long stays change with time and not only with writes, so a tick each minute
// works them out again, and a repaint is asked for only when a set differs.
TEST_F(PlantaViewModelTest, TheMinuteTickRefreshesReservationsAndLongStaysOnlyOnChange) {
    const Vaga a1 = criarVaga("A01", 100, 100);
    const Vaga a2 = criarVaga("A02", 300, 100);
    const Vaga a3 = criarVaga("A03", 500, 100);
    esperar(alerta.definir(2));
    // The vehicle has been in for 1 h 59 min 30 s, just short of the 2 hours set above; one tick
    // later it is 30 s past them.
    estacionar(a1, "ABC1234", relogio.agora() - 2h + 30s);
    // In force until 30 s from now on A02, and from then on A03.
    esperar(reservaDao.criar({.autorId = dono.id,
                              .estacionamentoId = lote.id,
                              .fim = relogio.agora() + 30s,
                              .inicio = relogio.agora() - 1h,
                              .nome = "Bia",
                              .vagaId = a2.id}));
    // Without an end, this reservation stays in force from its start onwards, which keeps the
    // second tick free of changes.
    esperar(reservaDao.criar({.autorId = dono.id,
                              .estacionamentoId = lote.id,
                              .inicio = relogio.agora() + 30s,
                              .nome = "Caio",
                              .vagaId = a3.id}));
    abrir();
    // The reservations arrive on their own stream.
    ASSERT_TRUE(aguardar([&] { return vm->reservadas().valor() == QSet<QString>{a2.id}; }));
    EXPECT_TRUE(vm->emAlerta().valor().isEmpty());
    QSignalSpy desenho(vm.get(), &PlantaViewModel::desenhoMudou);

    // The clock moves before the timers because the tick reads the time when it fires; the other
    // way round it would work with the old minute.
    relogio.avancar(60s);
    temporizadores.avancar(60s);
    EXPECT_EQ(vm->reservadas().valor(), QSet<QString>{a3.id});
    EXPECT_EQ(vm->emAlerta().valor(), QSet<QString>{a1.id});
    // Two repaints: one for the reservations and one for the long stays.
    EXPECT_EQ(desenho.size(), 2);
    // The flag is checked in the row model as well, where linhaDe turns a spot's id into its row.
    EXPECT_FALSE(vm->vagas()->valor(vm->vagas()->linhaDe(a2.id), "reservada").toBool());
    EXPECT_TRUE(vm->vagas()->valor(vm->vagas()->linhaDe(a3.id), "reservada").toBool());

    // Nothing changed: nothing published, nothing repainted.
    relogio.avancar(60s);
    temporizadores.avancar(60s);
    EXPECT_EQ(desenho.size(), 2);

    // The hours setting is followed at once.
    esperar(alerta.definir(0));
    // With 0 hours no stay counts as long, although A01 has been taken for over two. No timer
    // moved in between, so the change came from the setting itself.
    EXPECT_TRUE(vm->emAlerta().valor().isEmpty());
}

// After dispose a new movement and a new setting must both go unheard. The stay of 3 hours is
// beyond the limit of 1 hour and of 2, so a view model still listening would show A01 both
// occupied and in alert.
TEST_F(PlantaViewModelTest, NothingRunsAfterDispose) {
    const Vaga a1 = criarVaga("A01", 100, 100);
    esperar(alerta.definir(1));
    abrir();
    vm->dispose();
    EXPECT_EQ(temporizadores.ativos(), 0);
    estacionar(a1, "ABC1234", relogio.agora() - 3h);
    assentar();
    esperar(alerta.definir(2));
    EXPECT_EQ(vm->ocupadas(), 0);
    EXPECT_TRUE(vm->emAlerta().valor().isEmpty());
}

// A margin of 400 around the canvas limits panning, and the zoom is held between 0.15 and 4. The
// transform is set to the identity first, so distances on screen and in the scene are equal in the
// panning steps.
TEST_F(PlantaViewModelTest, PanAndZoomKeepTheCanvasInViewAndTheZoomInItsLimits) {
    const Vaga a1 = criarVaga("A01", 1000, 700);
    abrir({}, {800, 600});
    vm->definirTransformacao(QMatrix4x4());
    // Pulled far left: the canvas's right edge plus 400 stays at the
    // viewport's right edge.
    vm->deslocar({-10000, 0});
    EXPECT_NEAR(vm->paraCena({800, 0}).x(), 2400, 1e-3);
    vm->deslocar({10000, 10000});
    EXPECT_NEAR(vm->paraCena({0, 0}).x(), -400, 1e-3);
    EXPECT_NEAR(vm->paraCena({0, 0}).y(), -400, 1e-3);

    // The factor multiplies the present zoom and the product is clamped, so 100 stops at 4 and
    // 0.0001 stops at 0.15.
    vm->ampliar(100, {400, 300});
    EXPECT_NEAR(vm->zoom(), 4, 1e-6);
    vm->ampliar(0.0001, {400, 300});
    EXPECT_NEAR(vm->zoom(), 0.15, 1e-6);
    // Zoomed out past the canvas: it stays in the middle.
    EXPECT_NEAR(vm->paraCena({400, 300}).x(), 1000, 1e-2);

    // While a spot is selected in edit mode, drags move it, not the view.
    selecionar(a1);
    const QMatrix4x4 antes = vm->transformacao().valor();
    vm->deslocar({50, 50});
    EXPECT_EQ(vm->transformacao().valor(), antes);
}

// The item on screen paints the view model's plan through its transform,
// spots beyond the canvas's edge included.
TEST_F(PlantaViewModelTest, TheItemPaintsThePlanThroughTheViewsTransform) {
    // Centred on the canvas's left edge, the spot reaches from x = -30 to 30, so half of it lies
    // outside.
    const Vaga borda = criarVaga("A01", 0, 100);
    abrir();
    QMatrix4x4 m;
    m.translate(200, 50);
    m.scale(2, 2, 1);
    vm->definirTransformacao(m);

    // The item is painted straight into an image, without a window, so it needs its size, view
    // model and colour scheme set by hand.
    PlantaDesenhoItem item;
    item.setSize({400, 300});
    item.setViewModel(vm.get());
    item.setEsquema(AppTheme::claro().esquema);
    // Each image starts fully transparent, so a pixel whose alpha is still 0 was not painted by
    // the item.
    const auto pintar = [&] {
        QImage img(400, 300, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        item.paint(&p);
        return img;
    };
    const QRgb livre = CoresVaga::estilo(EstadoVaga::livre, false).fundo.rgba();
    const QRgb fundo = CoresVaga::fundoClaro;
    // Scene (-20, 110), left of the canvas, lands on (160, 270); scene
    // (60, 20), on the canvas beside the spot, on (320, 90).
    QImage img = pintar();
    EXPECT_EQ(img.pixel(160, 270), livre);
    EXPECT_EQ(img.pixel(320, 90), fundo);
    // Outside the canvas and its spots nothing is painted (the page's
    // surface shows through).
    EXPECT_EQ(qAlpha(img.pixel(100, 90)), 0);

    // Occupied on the view model's next delivery.
    estacionar(borda, "ABC1234", relogio.agora());
    ASSERT_TRUE(aguardar([&] { return vm->ocupadas() == 1; }));
    img = pintar();
    // The same pixel as before, with no setter called on the item in between: the new colour comes
    // from the view model alone.
    EXPECT_EQ(img.pixel(160, 270), CoresVaga::estilo(EstadoVaga::ocupada, false).fundo.rgba());
}

} // namespace
} // namespace vallora
