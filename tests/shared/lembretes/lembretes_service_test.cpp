/*
 * Drives the reminder service with fake live queries and a hand-moved clock, while the session,
 * the preferences and the user and lot records are real ones over a test database. A test emits
 * lists through the fakes, advances the clock past the re-planning delay and reads the recorded
 * plans with their times. Session and preference changes travel through the event loop instead, so
 * they need `drenar` before their effect can be checked. The last two tests stand apart: one runs
 * the Qt scheduler on real timers, the other checks the overdue rule as a plain function.
 */
#include "agendador_manual.h"
#include "shared/equipe/espera_servico.h"
#include "shared/lembretes/lembretes_service.h"
#include "shared/my_preferences/my_preferences.h"

#include <QTemporaryDir>

namespace vallora {
namespace {

using namespace teste;
using std::chrono::milliseconds;

// A live query the test feeds by hand; it remembers every subscription.
template <typename T> struct FonteFalsa {
    // `estado` is shared with the `Inscricao` handed to the service, so `ativa` sees a
    // cancellation made on the service's side without any callback to the fake.
    struct Assinatura {
        QString lote;
        QString usuario;
        FontesLembretes::Entrega<T> entrega;
        std::shared_ptr<detalhe::EstadoInscricao> estado;
        bool ativa() const { return !estado->cancelada; }
    };

    Inscricao abrir(const QString& lote, const QString& usuario, FontesLembretes::Entrega<T> f) {
        auto estado = std::make_shared<detalhe::EstadoInscricao>();
        // Cancelled entries are never removed. `abertas.size()` therefore counts every
        // subscription ever made, which reveals restarts, while `ativas()` counts those still
        // open.
        abertas.push_back({lote, usuario, std::move(f), estado});
        return Inscricao(estado);
    }
    int ativas() const {
        return static_cast<int>(
            std::count_if(abertas.begin(), abertas.end(), [](const auto& a) { return a.ativa(); }));
    }
    // Delivers synchronously, so the service's state can be checked right after the call.
    // Cancelled subscriptions get nothing. A delivery must not open a new subscription on the same
    // source, because growing `abertas` would invalidate this loop.
    void emitir(const QList<T>& lista) {
        for (auto& a : abertas)
            if (a.ativa())
                a.entrega(lista);
    }

    std::vector<Assinatura> abertas;
};

// `quando` is the manual scheduler's time, counted in milliseconds from zero, not a calendar
// instant.
struct Replanejamento {
    milliseconds quando;
    QList<LembretePlanejado> plano;
};

class NotificadorGravador : public NotificadorLocal {
public:
    // Holds a plain pointer to the clock, which must outlive it; the fixture declares `agendador`
    // first for that reason.
    explicit NotificadorGravador(const AgendadorManual& relogio)
        : _relogio(&relogio) {}
    QFuture<void> substituir(QList<LembretePlanejado> lembretes) override {
        feitos.push_back({_relogio->agora(), lembretes});
        return NotificadorLocal::substituir(lembretes);
    }
    std::vector<Replanejamento> feitos;

private:
    const AgendadorManual* _relogio;
};

MovimentacaoDetalhada noPatio(const QString& id, const QString& placa, FormatoPlaca formato,
                              const QString& vaga, Instante entrada) {
    MovimentacaoDetalhada m;
    m.movimentacao.id = id;
    m.movimentacao.entradaInformadaEm = entrada;
    m.veiculo.placa = placa;
    m.veiculo.formatoPlaca = formato;
    m.vaga.identificador = vaga;
    return m;
}

// Without `fechadoEm` the shift is still open, which is what the service looks for.
Turno turno(Instante abertoEm, std::optional<Instante> fechadoEm = std::nullopt) {
    Turno t;
    t.abertoEm = abertoEm;
    t.fechadoEm = fechadoEm;
    return t;
}

// `pagas` lists the paid months as "yyyy-MM". The due day defaults to 10, already past on the 20
// March used by these tests.
MensalistaComPagamentos cliente(const QString& nome, bool ativo, Instante criadoEm,
                                QStringList pagas = {}, qint64 dia = 10) {
    MensalistaComPagamentos c;
    c.mensalista.nome = nome;
    c.mensalista.ativo = ativo;
    c.mensalista.criadoEm = criadoEm;
    c.mensalista.diaVencimento = dia;
    for (const QString& p : pagas) {
        PagamentoMensalidade pg;
        pg.competencia = p;
        c.pagamentos.append(pg);
    }
    return c;
}

QStringList ids(const QList<LembretePlanejado>& plano) {
    QStringList r;
    for (const auto& l : plano)
        r << l.id;
    return r;
}

class LembretesServiceTest : public BancoTeste {
protected:
    void SetUp() override {
        const auto r = esperar(estacionamentos.criarComDono("", "Dono", "Pátio"));
        lote = r.estacionamento;
        dono = r.dono;
        // Ana is an employee, the counterpart to the owner in the tests where the role decides
        // what is reminded.
        ana = esperar(usuarios.criarFuncionario(dono.id, lote.id, std::nullopt, "Ana"));
        FontesLembretes fontes;
        // Only the shift query depends on the user; the yard and customer fakes record an empty
        // user.
        fontes.observarAtivas = [this](QObject*, const QString& l, auto f) {
            return movs.abrir(l, {}, std::move(f));
        };
        fontes.observarTurnos = [this](QObject*, const QString& l, const QString& u, auto f) {
            return turnos.abrir(l, u, std::move(f));
        };
        fontes.observarMensalistas = [this](QObject*, const QString& l, auto f) {
            return clientes.abrir(l, {}, std::move(f));
        };
        // The service is built but not started, so each test chooses whether the session begins
        // before or after `iniciar`.
        servico = std::make_unique<LembretesService>(sessao, std::move(fontes), alerta,
                                                     preferencias, notificador, agendador);
    }

    void iniciar() {
        servico->iniciar();
        drenar(20);
    }
    void entrar(const Usuario& u) {
        concluir(sessao.iniciar(u, lote));
        drenar(20);
    }
    // Moves only the scheduler. `relogio`, the calendar time used to build entries and shifts,
    // stays where it was, so advancing by hours does not age a vehicle or a shift.
    void avancar(qint64 ms) { agendador.avancar(milliseconds(ms)); }

    Relogio relogio{Instante::utc(QDate(2026, 3, 20), QTime(15, 0))};
    FusoHorario::Escopo fuso{"America/Sao_Paulo"};
    QTemporaryDir pasta;
    MyPreferences prefs{std::make_shared<ArmazemPreferencias>(pasta.path())};
    UsuarioDao usuarios{banco};
    EstacionamentoDao estacionamentos{banco};
    Sessao sessao{usuarios, estacionamentos, prefs.userId};
    AlertaPermanencia alerta{prefs.alertaPermanenciaHoras};
    PreferenciasLembretes preferencias{prefs.lembreteTurnoHoras, prefs.lembreteMensalidades};
    AgendadorManual agendador;
    NotificadorGravador notificador{agendador};
    FonteFalsa<MovimentacaoDetalhada> movs;
    FonteFalsa<Turno> turnos;
    FonteFalsa<MensalistaComPagamentos> clientes;
    // Declared after everything it is built from, so it goes away first and its subscriptions and
    // handles never outlast the fakes.
    std::unique_ptr<LembretesService> servico;
    Estacionamento lote;
    Usuario dono, ana;
};

TEST_F(LembretesServiceTest, TresMudancasEm300msDaoUmReplanejamento500msDepoisDaUltima) {
    concluir(alerta.definir(2));
    entrar(ana);
    iniciar();
    ASSERT_EQ(movs.ativas(), 1);
    avancar(500);
    ASSERT_EQ(notificador.feitos.size(), 1u); // the start's own re-planning
    EXPECT_EQ(notificador.feitos[0].quando, milliseconds(500));

    const Instante entrada = relogio.agora() - std::chrono::hours(1);
    avancar(500); // t = 1000
    movs.emitir({noPatio("m1", "ABC1234", FormatoPlaca::antigo, "A1", entrada)});
    avancar(100);
    movs.emitir({noPatio("m2", "ABC1D23", FormatoPlaca::mercosul, "A2", entrada)});
    avancar(200); // t = 1300, 300 ms after the first
    movs.emitir({noPatio("m3", "XYZ9876", FormatoPlaca::antigo, "B7", entrada),
                 noPatio("m4", "BRA2E19", FormatoPlaca::mercosul, "B8", entrada)});
    // The changes came at 1000, 1100 and 1300, and each one restarts the 500 ms wait. The plan is
    // due at 1800, so 1799 must still show nothing.
    avancar(499);
    EXPECT_EQ(notificador.feitos.size(), 1u);
    avancar(1);
    ASSERT_EQ(notificador.feitos.size(), 2u);
    EXPECT_EQ(notificador.feitos[1].quando, milliseconds(1800));
    // Planned from the latest list: plates formatted, spots by identifier.
    const auto& plano = notificador.feitos[1].plano;
    // m1 and m2 are gone because each emission carries the whole yard and replaces the list before
    // it.
    EXPECT_EQ(ids(plano), QStringList({"perm:m3", "perm:m4"}));
    ASSERT_EQ(plano.size(), 2);
    EXPECT_EQ(plano[0].texto, "XYZ-9876 está há 2 h na vaga B7.");
    EXPECT_EQ(plano[1].texto, "BRA2E19 está há 2 h na vaga B8.");
    // Entry at 14:00 UTC plus the two-hour alert gives 16:00 UTC, which is 13:00 local time.
    EXPECT_EQ(plano[0].quando, (entrada + std::chrono::hours(2)).paraLocal());
    // Ten quiet seconds bring no further plan: the wait fires once per burst, and the periodic
    // re-planning is still hours away.
    avancar(10'000);
    EXPECT_EQ(notificador.feitos.size(), 2u);
}

TEST_F(LembretesServiceTest, ReplanejaACada6Horas) {
    iniciar();
    avancar(500);
    ASSERT_EQ(notificador.feitos.size(), 1u);
    // From 500 this lands exactly on 21,600,000 ms, where the tick fires. Its plan is due at
    // 21,600,500, so the count must not have changed yet.
    avancar(6 * 3600 * 1000 - 500); // the tick schedules; the plan follows 500 ms later
    EXPECT_EQ(notificador.feitos.size(), 1u);
    avancar(500);
    ASSERT_EQ(notificador.feitos.size(), 2u);
    EXPECT_EQ(notificador.feitos[1].quando, milliseconds(6 * 3600 * 1000 + 500));
    // Reaches 43,200,500: the second tick at 43,200,000 plus its delay. The period is counted from
    // the start, so the 500 ms delay does not accumulate.
    avancar(6 * 3600 * 1000);
    EXPECT_EQ(notificador.feitos.size(), 3u);
}

// All settings are on, so the empty plan and the false `mensalidades` come from the missing
// session alone. A plan is still sent, which replaces whatever was scheduled before.
TEST_F(LembretesServiceTest, SessaoInativaReplanejaSemEntradas) {
    concluir(alerta.definir(1));
    concluir(preferencias.definirTurno(1));
    concluir(preferencias.definirMensalidades(true));
    iniciar();
    iniciar(); // a second start does nothing
    EXPECT_TRUE(movs.abertas.empty());
    EXPECT_TRUE(turnos.abertas.empty());
    EXPECT_TRUE(clientes.abertas.empty());
    avancar(500);
    ASSERT_EQ(notificador.feitos.size(), 1u);
    EXPECT_TRUE(notificador.feitos[0].plano.isEmpty());
    EXPECT_FALSE(servico->config().mensalidades);
    EXPECT_FALSE(concluir(servico->pedirPermissao()));
}

TEST_F(LembretesServiceTest, MensalidadesSoParaODono) {
    struct Caso {
        const char* nome;
        bool doDono;
        bool ligado;
        bool lembrar;
        bool fluxo;
    };
    // `lembrar` needs both the owner and the setting, while `fluxo` needs only the owner: the
    // customer query stays open with the reminder off.
    for (const Caso& c :
         {Caso{"owner, on", true, true, true, true}, Caso{"owner, off", true, false, false, true},
          Caso{"employee, on", false, true, false, false},
          Caso{"employee, off", false, false, false, false}}) {
        SCOPED_TRACE(c.nome);
        concluir(preferencias.definirMensalidades(c.ligado));
        entrar(c.doDono ? dono : ana);
        // Only the first round really starts the service. Later rounds reach it through the
        // setting or the change of user, and the counts of 1 below show that old subscriptions
        // were cancelled rather than piled up.
        servico->iniciar();
        drenar(20);
        EXPECT_EQ(servico->config().mensalidades, c.lembrar);
        EXPECT_EQ(clientes.ativas(), c.fluxo ? 1 : 0);
        EXPECT_EQ(movs.ativas(), 1);
        EXPECT_EQ(turnos.ativas(), 1);
    }
}

TEST_F(LembretesServiceTest, TrocaDeUsuarioRenovaAsAssinaturas) {
    entrar(dono);
    iniciar();
    ASSERT_EQ(turnos.abertas.size(), 1u);
    EXPECT_EQ(turnos.abertas[0].usuario, dono.id);
    EXPECT_EQ(turnos.abertas[0].lote, lote.id);
    EXPECT_EQ(clientes.ativas(), 1);
    // Fills the inputs with the owner's data, so the emptiness checked after the change of user
    // proves a reset.
    movs.emitir({noPatio("m1", "ABC1234", FormatoPlaca::antigo, "A1", relogio.agora())});
    turnos.emitir({turno(relogio.agora())});
    ASSERT_EQ(servico->veiculosNoPatio().size(), 1);

    // Ana replaces the owner with no sign-out between. The shift query must follow the new user,
    // and the customer query must close because she is not the owner.
    entrar(ana);
    // Every old subscription is cancelled and the inputs start over.
    EXPECT_EQ(movs.abertas.size(), 2u);
    EXPECT_FALSE(movs.abertas[0].ativa());
    EXPECT_EQ(movs.ativas(), 1);
    ASSERT_EQ(turnos.abertas.size(), 2u);
    EXPECT_FALSE(turnos.abertas[0].ativa());
    EXPECT_EQ(turnos.abertas[1].usuario, ana.id);
    EXPECT_EQ(clientes.ativas(), 0);
    EXPECT_TRUE(servico->veiculosNoPatio().isEmpty());
    EXPECT_FALSE(servico->turnoAbertoEm().has_value());

    // A new record of the lot alone restarts nothing.
    const Estacionamento novo =
        esperar(estacionamentos.atualizar(lote.id, dono.id, "Rua B", "Pátio Centro"));
    // The lot keeps its id and only its details change, so the queries already open remain right
    // and the count stays at 2.
    sessao.atualizarEstacionamento(novo);
    drenar(20);
    EXPECT_EQ(movs.abertas.size(), 2u);
}

TEST_F(LembretesServiceTest, SessaoIniciadaComUsuarioELoteEVistaAtiva) {
    iniciar();
    EXPECT_TRUE(movs.abertas.empty());
    entrar(ana);
    // Exactly one subscription, carrying both lot and user: the service never acted on a
    // half-filled session, which would have left an extra entry here.
    ASSERT_EQ(movs.abertas.size(), 1u);
    EXPECT_EQ(movs.abertas[0].lote, lote.id);
    ASSERT_EQ(turnos.abertas.size(), 1u);
    EXPECT_EQ(turnos.abertas[0].usuario, ana.id);
}

TEST_F(LembretesServiceTest, AjustesReiniciamUmaVezPorRajada) {
    entrar(ana);
    iniciar();
    ASSERT_EQ(movs.abertas.size(), 1u);
    // The restart waits for the event loop, so the new subscription appears only after `drenar`.
    concluir(alerta.definir(3));
    drenar(20);
    EXPECT_EQ(movs.abertas.size(), 2u);
    EXPECT_EQ(movs.ativas(), 1);
    // Several changes in one turn share one restart.
    concluir(alerta.definir(4));
    concluir(preferencias.definirTurno(2));
    concluir(preferencias.definirMensalidades(true));
    drenar(20);
    // Three changes raise the count from 2 to 3, not to 5.
    EXPECT_EQ(movs.abertas.size(), 3u);
    EXPECT_EQ(turnos.ativas(), 1);
    // Setting a value it already has is no change.
    concluir(preferencias.definirTurno(2));
    drenar(20);
    EXPECT_EQ(movs.abertas.size(), 3u);
}

TEST_F(LembretesServiceTest, TurnoAbertoEOPrimeiroSemFechamento) {
    concluir(preferencias.definirTurno(8));
    entrar(ana);
    iniciar();
    const Instante agora = relogio.agora();
    const Instante aberto = agora - std::chrono::hours(3);
    // The first shift is closed and two are open, 3 h and 30 h old. The first open one in list
    // order wins, so the query's ordering matters.
    turnos.emitir({turno(agora - std::chrono::hours(1), agora), turno(aberto),
                   turno(agora - std::chrono::hours(30))});
    EXPECT_EQ(servico->turnoAbertoEm(), aberto);
    avancar(500);
    ASSERT_EQ(notificador.feitos.size(), 1u);
    EXPECT_EQ(ids(notificador.feitos.back().plano), QStringList({"turno"}));
    // Opened three hours ago with a limit of eight, so the reminder falls five hours ahead of now.
    EXPECT_EQ(notificador.feitos.back().plano[0].quando,
              (aberto + std::chrono::hours(8)).paraLocal());
    // With every shift closed there is nothing to count from, so the next plan drops the reminder
    // instead of keeping the old one.
    turnos.emitir({turno(aberto, agora)});
    EXPECT_FALSE(servico->turnoAbertoEm().has_value());
    avancar(500);
    EXPECT_TRUE(notificador.feitos.back().plano.isEmpty());
}

TEST_F(LembretesServiceTest, AtrasadosDoFluxoDeClientes) {
    concluir(preferencias.definirMensalidades(true));
    entrar(dono);
    iniciar();
    const Instante janeiro = Instante::utc(QDate(2026, 1, 3), QTime(12, 0));
    // On 20 March with due day 10, Zeca has paid all three months, Bruna lacks February and March,
    // and Carlos lacks all three. The inactive customer owes just as much but is left out.
    clientes.emitir({cliente("Zeca", true, janeiro, {"2026-01", "2026-02", "2026-03"}),
                     cliente("Inativo", false, janeiro),
                     cliente("Bruna", true, janeiro, {"2026-01"}),
                     cliente("Carlos", true, janeiro)});
    EXPECT_EQ(servico->atrasados(), QStringList({"Bruna", "Carlos"}));
    avancar(500);
    ASSERT_FALSE(notificador.feitos.empty());
    EXPECT_TRUE(ids(notificador.feitos.back().plano).join(',').contains("mensal:"));
}

TEST(AgendadorQtTest, UmaVezPeriodicoECancelado) {
    AgendadorQt agendador;
    int umaVez = 0, periodico = 0, cancelado = 0;
    auto a = agendador.depois(milliseconds(5), [&] { ++umaVez; });
    auto b = agendador.aCada(milliseconds(5), [&] { ++periodico; });
    auto c = agendador.depois(milliseconds(5), [&] { ++cancelado; });
    // Dropping the handle before the event loop runs must cancel the call, so `cancelado` stays 0.
    c.reset();
    EXPECT_TRUE(aguardar([&] { return periodico >= 3; }));
    b.reset();
    // No events run between the reset and this reading, so any later increase would come from a
    // timer that survived its handle. The 40 ms that follow cover eight periods.
    const int depoisDeCancelar = periodico;
    drenar(40);
    EXPECT_EQ(umaVez, 1);
    EXPECT_EQ(cancelado, 0);
    EXPECT_EQ(periodico, depoisDeCancelar);
    // A call may drop its own handle.
    std::unique_ptr<Agendamento> proprio;
    int vezes = 0;
    // The call can run only from the event loop, by which time `proprio` already holds the handle.
    // It is captured by reference and must outlive the timer.
    proprio = agendador.depois(milliseconds(1), [&] {
        ++vezes;
        // Comes last, as it may destroy the callable that is still running; nothing captured is
        // touched after it.
        proprio.reset();
    });
    EXPECT_TRUE(aguardar([&] { return vezes == 1; }));
    drenar(20);
    EXPECT_EQ(vezes, 1);
}

TEST(NomesAtrasados, ClienteInativoNuncaAparece) {
    FusoHorario::Escopo fuso("America/Sao_Paulo");
    const Instante agora = Instante::local(QDate(2026, 3, 20), QTime(10, 0));
    const Instante criado = Instante::utc(QDate(2025, 11, 2), QTime(15, 0));
    struct Caso {
        const char* nome;
        MensalistaComPagamentos c;
        bool atrasado;
    };
    // Customers created on 2 November 2025 owe every month from 2025-11 on, and the current month
    // counts only once its due day has passed. On 20 March, day 25 leaves March out and day 5
    // brings it in, with the same payments in both cases.
    const std::vector<Caso> casos = {
        {"inactive, months unpaid", cliente("A", false, criado), false},
        {"active, nothing paid", cliente("B", true, criado), true},
        {"active, all paid",
         cliente("C", true, criado, {"2025-11", "2025-12", "2026-01", "2026-02", "2026-03"}),
         false},
        {"active, current month not yet due",
         cliente("D", true, criado, {"2025-11", "2025-12", "2026-01", "2026-02"}, 25), false},
        {"active, current month past due",
         cliente("E", true, criado, {"2025-11", "2025-12", "2026-01", "2026-02"}, 5), true},
        {"created this month", cliente("F", true, Instante::local(QDate(2026, 3, 1)), {}, 25),
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each customer is checked alone, so the size is 0 or 1 and a failure points to a single
        // case.
        EXPECT_EQ(LembretesService::nomesAtrasados({c.c}, agora).size(), c.atrasado ? 1 : 0);
    }
}

} // namespace
} // namespace vallora
