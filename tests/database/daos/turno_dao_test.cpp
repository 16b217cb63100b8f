/*
 * Opens, closes, totals and lists shifts over a small seeded yard. Movements are written directly
 * with chosen authors and instants, and `totais` and `fechar` must then count those in a window
 * that includes its start and excludes its end. An entry counts for the user who registered it, an
 * exit and its charge for the user who registered the exit. Refusals are checked by comparing
 * dumps of the database taken before and after. The clock starts at OITO and moves only when a
 * test moves it.
 */
#include "dao_teste.h"
#include "database/daos/turno_dao.h"
#include "turno_patio_teste.h"

namespace vallora {
namespace {

using namespace teste;
using patio::Movimento;

// Start and end of the window used by most tests, eight hours apart in UTC. As the clock also
// starts at OITO, a shift opened straight away begins exactly at the window's start.
const Instante OITO = Instante::utc(QDate(2026, 3, 2), QTime(8, 0));
const Instante DEZESSEIS = Instante::utc(QDate(2026, 3, 2), QTime(16, 0));

// Lets the limit cases step by less than a millisecond.
Duracao micros(qint64 us) {
    return Duracao(us);
}

class TurnoDaoTest : public BancoTeste {
protected:
    // The seed writes rows directly and leaves no audit events, so tests can count events from
    // zero.
    void SetUp() override {
        sql([](Sqlite& db) { patio::semear(db); });
    }

    // Goes around the DAOs, so no audit events are added: the closing test finds only two events
    // although it also wrote five movements.
    void movimentos(std::vector<Movimento> ms) {
        sql([ms](Sqlite& db) {
            for (const auto& m : ms)
                patio::inserirMovimento(db, m);
        });
    }

    // Reads the stored row, to compare it with the object the DAO returned.
    Turno turno(const QString& id) {
        return sql([id](Sqlite& db) { return exigirPorId<Turno>(db, id); });
    }

    Relogio relogio{OITO};
    TurnoDao dao{banco};
};

TEST_F(TurnoDaoTest, AbreComOInstanteUnicoEOEvento) {
    // Author and shift user differ on purpose: u1 opens the shift that belongs to u2, and the two
    // ids must not be swapped.
    const Turno t = esperar(dao.abrir("u1", "e1", "u2"));
    EXPECT_EQ(t.autorId, "u1");
    EXPECT_EQ(t.usuarioId, "u2");
    EXPECT_EQ(t.estacionamentoId, "e1");
    EXPECT_EQ(t.abertoEm, OITO);
    EXPECT_EQ(t.criadoEm, OITO);
    EXPECT_EQ(t.alteradoEm, OITO);
    EXPECT_TRUE(t.aberto());
    EXPECT_EQ(t.fechadoPorId, std::nullopt);
    // While the shift is open the totals are empty, not zero. Zero is a real result that only a
    // closing writes.
    EXPECT_EQ(t.totalEntradas, std::nullopt);
    EXPECT_EQ(t.totalSaidas, std::nullopt);
    EXPECT_EQ(t.totalCobrado, std::nullopt);
    EXPECT_EQ(t.valorInformado, std::nullopt);
    EXPECT_EQ(t.observacao, std::nullopt);
    EXPECT_EQ(turno(t.id), t);
    const auto ev = eventos();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].entidade, "turno");
    EXPECT_EQ(ev[0].entidadeId, t.id);
    EXPECT_EQ(ev[0].campo, "abertura");
    EXPECT_EQ(ev[0].valorAnterior, std::nullopt);
    EXPECT_EQ(ev[0].valorNovo, "Turno aberto");
    EXPECT_EQ(ev[0].autorId, "u1");
}

TEST_F(TurnoDaoTest, UmTurnoAbertoPorUsuarioEmQualquerEstacionamento) {
    const Turno t = esperar(dao.abrir("u2", "e1", "u2"));
    const auto antes = despejo(banco);
    // The lot makes no difference: an open shift in e1 also blocks one in e2.
    EXPECT_EQ(mensagemDe(dao.abrir("u2", "e2", "u2")),
              "Já existe um turno aberto para este usuário.");
    // The rule looks at the shift's user, not at the author, so u1 cannot open a second one for u2
    // either.
    EXPECT_EQ(mensagemDe(dao.abrir("u1", "e1", "u2")),
              "Já existe um turno aberto para este usuário.");
    // Has to come before u3 opens a shift, which changes the dump.
    EXPECT_EQ(despejo(banco), antes);
    // Another user is not held back.
    esperar(dao.abrir("u3", "e1", "u3"));

    // Closing frees the user, who may then open a shift in the other lot.
    relogio.avancar(minutos(5));
    esperar(dao.fechar(t.id, "u2", "", std::nullopt));
    const Turno outro = esperar(dao.abrir("u2", "e2", "u2"));
    EXPECT_EQ(outro.estacionamentoId, "e2");
}

TEST_F(TurnoDaoTest, JanelaIncluiOInicioEExcluiOFim) {
    struct Caso {
        const char* nome;
        Instante registradoEm;
        bool conta;
    };
    // The steps of a microsecond and of half a millisecond show that nothing is rounded: to the
    // nearest millisecond, one microsecond before the start would count and one before the end
    // would not.
    const std::vector<Caso> casos{
        {"no início", OITO, true},
        {"um milissegundo antes", OITO - std::chrono::milliseconds(1), false},
        {"um microssegundo antes", OITO - micros(1), false},
        {"meio milissegundo depois do início", OITO + micros(500), true},
        {"no meio", OITO + minutos(240), true},
        {"um microssegundo antes do fim", DEZESSEIS - micros(1), true},
        {"no fim", DEZESSEIS, false},
        {"meio milissegundo depois do fim", DEZESSEIS + micros(500), false},
        {"um dia depois", DEZESSEIS + minutos(24 * 60), false},
    };
    int i = 0;
    for (const auto& c : casos) {
        const QString id = QStringLiteral("m%1").arg(i++);
        // The exit is registered at the same instant, by the same user.
        movimentos({{.id = id,
                     .autorEntrada = "u2",
                     .entrada = c.registradoEm,
                     .autorSaida = QString("u2"),
                     .saida = c.registradoEm,
                     .valor = 100}});
        const TotaisTurno t = esperar(dao.totais("e1", "u2", OITO, DEZESSEIS));
        // Entry and exit share instant and author, so a case gives either one entry, one exit and
        // 100, or nothing at all.
        const TotaisTurno esperado{c.conta ? 1 : 0, c.conta ? 1 : 0, c.conta ? 100 : 0};
        EXPECT_EQ(t, esperado) << c.nome;
        // Removed after each case, or the totals would add up from one to the next.
        sql([id](Sqlite& db) { db.executar("DELETE FROM movimentacoes WHERE id = ?", {id}); });
    }
}

TEST_F(TurnoDaoTest, CadaPontaDaEstadiaContaParaSeuAutor) {
    // Fields left out take the defaults of `Movimento`, so all but m6 are in lot e1, on the same
    // spot. Only lot, author and registered instant matter to the totals.
    movimentos({
        // Entered by u2, taken out by u3 inside the window.
        {.id = "m1",
         .autorEntrada = "u2",
         .entrada = OITO + minutos(10),
         .autorSaida = QString("u3"),
         .saida = OITO + minutos(70),
         .valor = 1500},
        // Entered and taken out by u2.
        {.id = "m2",
         .autorEntrada = "u2",
         .entrada = OITO + minutos(20),
         .autorSaida = QString("u2"),
         .saida = OITO + minutos(80),
         .valor = 1000},
        // Still in the yard.
        {.id = "m3", .autorEntrada = "u2", .entrada = OITO + minutos(30)},
        // Taken out by u2 without charge.
        {.id = "m4",
         .autorEntrada = "u3",
         .entrada = OITO + minutos(40),
         .autorSaida = QString("u2"),
         .saida = OITO + minutos(90)},
        // Entered before the window, taken out inside it by u2.
        {.id = "m5",
         .autorEntrada = "u2",
         .entrada = OITO - minutos(60),
         .autorSaida = QString("u2"),
         .saida = OITO + minutos(100),
         .valor = 500},
        // Another lot.
        {.id = "m6",
         .lote = "e2",
         .vaga = "h1",
         .autorEntrada = "u2",
         .entrada = OITO + minutos(5),
         .autorSaida = QString("u2"),
         .saida = OITO + minutos(6),
         .valor = 9900},
    });
    // Entries m1, m2 and m3; exits m2, m4 and m5. The charges are 1000, none and 500, so an exit
    // without charge counts as an exit and adds nothing. The entry of m5 came before the window
    // and is left out.
    EXPECT_EQ(esperar(dao.totais("e1", "u2", OITO, DEZESSEIS)), (TotaisTurno{3, 3, 1500}));
    // Entry m4 and exit m1. The whole 1500 goes to u3, who took the vehicle out, and none to u2,
    // who let it in.
    EXPECT_EQ(esperar(dao.totais("e1", "u3", OITO, DEZESSEIS)), (TotaisTurno{1, 1, 1500}));
    // A user without movements gets zeros, also for the sum over no rows.
    EXPECT_EQ(esperar(dao.totais("e1", "u1", OITO, DEZESSEIS)), (TotaisTurno{0, 0, 0}));
    EXPECT_EQ(esperar(dao.totais("e2", "u2", OITO, DEZESSEIS)), (TotaisTurno{1, 1, 9900}));
}

TEST_F(TurnoDaoTest, SoOsInstantesRegistradosContam) {
    // Informed inside the window, registered after it.
    sql([](Sqlite& db) {
        // Written with informed and registered times equal, both after the window. The update then
        // moves just the informed ones inside it; this is the only movement, so no filter is
        // needed.
        patio::inserirMovimento(db, {.id = "m1",
                                     .autorEntrada = "u2",
                                     .entrada = DEZESSEIS + minutos(1),
                                     .autorSaida = QString("u2"),
                                     .saida = DEZESSEIS + minutos(2),
                                     .valor = 700});
        db.executar("UPDATE movimentacoes SET entrada_informada_em = ?, saida_informada_em = ?",
                    {instanteSql(OITO + minutos(1)), instanteSql(OITO + minutos(2))});
    });
    EXPECT_EQ(esperar(dao.totais("e1", "u2", OITO, DEZESSEIS)), (TotaisTurno{0, 0, 0}));
    // The registered times, one and two minutes after DEZESSEIS, fall within this second window.
    EXPECT_EQ(esperar(dao.totais("e1", "u2", DEZESSEIS, DEZESSEIS + minutos(5))),
              (TotaisTurno{1, 1, 700}));
}

TEST_F(TurnoDaoTest, LimitesDaJanelaEmOutroFuso) {
    // With this zone, three hours behind UTC, the local form of 08:00 UTC reads 05:00.
    FusoHorario::Escopo fuso("America/Sao_Paulo");
    movimentos(
        {{.id = "m1", .entrada = OITO, .autorSaida = QString("u2"), .saida = OITO, .valor = 5}});
    EXPECT_EQ(esperar(dao.totais("e1", "u2", OITO.paraLocal(), DEZESSEIS.paraLocal())),
              (TotaisTurno{1, 1, 5}));
    // The window now starts one microsecond after the movement, so nothing counts. Were the local
    // reading compared as it stands, the start would be just after 05:00 and the movement at 08:00
    // would be counted.
    EXPECT_EQ(
        esperar(dao.totais("e1", "u2", (OITO + micros(1)).paraLocal(), DEZESSEIS.paraLocal())),
        (TotaisTurno{0, 0, 0}));
}

TEST_F(TurnoDaoTest, DonoFechaOTurnoDoFuncionarioComOsTotaisDele) {
    const Turno aberto = esperar(dao.abrir("u2", "e1", "u2"));
    movimentos({
        {.id = "m1",
         .autorEntrada = "u2",
         .entrada = OITO + minutos(10),
         .autorSaida = QString("u2"),
         .saida = OITO + minutos(60),
         .valor = 1000},
        {.id = "m2",
         .autorEntrada = "u2",
         .entrada = OITO + minutos(20),
         .autorSaida = QString("u2"),
         .saida = OITO + minutos(90),
         .valor = 1500},
        {.id = "m3", .autorEntrada = "u2", .entrada = OITO + minutos(30)},
        // The owner's own movements do not count for the employee's shift.
        {.id = "m4",
         .autorEntrada = "u1",
         .entrada = OITO + minutos(40),
         .autorSaida = QString("u1"),
         .saida = OITO + minutos(50),
         .valor = 800},
        // Registered at the closing instant: outside the window.
        {.id = "m5", .autorEntrada = "u2", .entrada = DEZESSEIS},
    });
    // The closing instant is the end of the window, so the clock is set to it before `fechar`.
    // That places m5, registered at the same instant, outside.
    relogio.definir(DEZESSEIS);
    const Turno fechado = esperar(dao.fechar(aberto.id, "u1", "  Caixa conferido  ", 2600));
    EXPECT_EQ(fechado.fechadoEm, DEZESSEIS);
    EXPECT_EQ(fechado.alteradoEm, DEZESSEIS);
    // The closer becomes the row's author as well, while `usuarioId` stays with u2, whose
    // movements are the ones totalled.
    EXPECT_EQ(fechado.fechadoPorId, "u1");
    EXPECT_EQ(fechado.autorId, "u1");
    EXPECT_EQ(fechado.usuarioId, "u2");
    EXPECT_EQ(fechado.criadoEm, aberto.criadoEm);
    EXPECT_EQ(fechado.abertoEm, aberto.abertoEm);
    // Entries m1, m2 and m3, exits m1 and m2, charges 1000 + 1500 = 2500. The entry of m4 belongs
    // to u1.
    EXPECT_EQ(fechado.totalEntradas, 3);
    EXPECT_EQ(fechado.totalSaidas, 2);
    EXPECT_EQ(fechado.totalCobrado, 2500);
    // The informed cash is stored as given, next to the charged total. The difference of 100 does
    // not prevent the closing.
    EXPECT_EQ(fechado.valorInformado, 2600);
    EXPECT_EQ(fechado.observacao, "Caixa conferido");
    EXPECT_EQ(turno(aberto.id), fechado);
    const auto ev = eventos();
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[1].campo, "fechamento");
    EXPECT_EQ(ev[1].entidade, "turno");
    EXPECT_EQ(ev[1].entidadeId, aberto.id);
    EXPECT_EQ(ev[1].autorId, "u1");
    EXPECT_EQ(ev[1].valorAnterior, std::nullopt);
    // The event sums up the three totals, with the amount as a plain number. The informed cash
    // does not appear in it.
    EXPECT_EQ(ev[1].valorNovo, "3 entradas, 2 saídas, 2500");
}

TEST_F(TurnoDaoTest, CaixaENotaDoFechamento) {
    struct Caso {
        const char* nome;
        std::optional<qint64> caixa;
        QString nota;
        std::optional<qint64> caixaGravado;
        std::optional<QString> notaGravada;
    };
    // Zero cash is a stated amount and stays distinct from none given. Notes are trimmed, and one
    // with nothing left is stored as empty rather than as a blank text.
    const std::vector<Caso> casos{
        {"caixa zero", 0, "", 0, std::nullopt},
        {"sem caixa", std::nullopt, "   ", std::nullopt, std::nullopt},
        {"com nota", 12345, " faltou troco ", 12345, QString("faltou troco")},
    };
    for (const auto& c : casos) {
        // Each round can open a shift for the same user because the round before closed its own.
        const Turno t = esperar(dao.abrir("u2", "e1", "u2"));
        relogio.avancar(minutos(60));
        const Turno f = esperar(dao.fechar(t.id, "u2", c.nota, c.caixa));
        EXPECT_EQ(f.valorInformado, c.caixaGravado) << c.nome;
        EXPECT_EQ(f.observacao, c.notaGravada) << c.nome;
        // A closing with no movements writes zeros, where the open shift had empty totals.
        EXPECT_EQ(f.totalEntradas, 0) << c.nome;
        EXPECT_EQ(f.totalSaidas, 0) << c.nome;
        EXPECT_EQ(f.totalCobrado, 0) << c.nome;
        EXPECT_EQ(eventos().back().valorNovo, "0 entradas, 0 saídas, 0") << c.nome;
        EXPECT_EQ(turno(t.id), f) << c.nome;
        relogio.avancar(minutos(1));
    }
}

TEST_F(TurnoDaoTest, RecusasDoFechamentoNaoGravamNada) {
    const Turno t = esperar(dao.abrir("u2", "e1", "u2"));
    const auto aberto = despejo(banco);
    // The amount is checked before the shift is read: even an unknown id
    // gives the rule's message.
    EXPECT_EQ(mensagemDe(dao.fechar(t.id, "u2", "", -1)),
              "O valor em caixa não pode ser negativo.");
    EXPECT_EQ(mensagemDe(dao.fechar("nenhum", "u2", "", -1)),
              "O valor em caixa não pode ser negativo.");
    // Zero passes the amount check, so the call gets as far as looking for the shift and fails
    // there.
    EXPECT_THROW(esperar(dao.fechar("nenhum", "u2", "", 0)), ErroLinhaAusente);
    EXPECT_EQ(despejo(banco), aberto);

    relogio.avancar(minutos(30));
    const Turno f = esperar(dao.fechar(t.id, "u2", "", std::nullopt));
    const auto fechado = despejo(banco);
    // Time moves on so that a second closing, had it been written, would show in the row's
    // instants.
    relogio.avancar(minutos(30));
    // Neither another author nor a valid amount reopens the matter: the first closing stands, with
    // its note, cash and totals.
    EXPECT_EQ(mensagemDe(dao.fechar(t.id, "u1", "de novo", 10)), "Este turno já está fechado.");
    EXPECT_EQ(despejo(banco), fechado);
    EXPECT_EQ(turno(t.id), f);
}

TEST_F(TurnoDaoTest, EstacionamentoInexistenteFalhaSemRastro) {
    const auto antes = despejo(banco);
    // An unknown lot fails as a database error, not with a rule's message, and leaves neither
    // shift nor event behind.
    EXPECT_THROW(esperar(dao.abrir("u2", "nenhum", "u2")), ErroBancoDados);
    EXPECT_EQ(despejo(banco), antes);
}

TEST_F(TurnoDaoTest, ListaOsMaisRecentesDoEstacionamentoEDoUsuario) {
    // 120 closed shifts of u2 and u3 alternating, one of u2 in the other lot.
    for (int i = 0; i < 120; ++i) {
        // Even rounds go to u2 and odd ones to u3, 60 shifts each.
        const QString u = i % 2 ? "u3" : "u2";
        const Turno t = esperar(dao.abrir(u, "e1", u));
        // One minute per round gives each shift its own opening instant: round i opens at OITO
        // plus i minutes.
        relogio.avancar(minutos(1));
        esperar(dao.fechar(t.id, u, "", std::nullopt));
    }
    // Opened after all the others, so it would head the list of e1 if the lot were not filtered.
    const Turno outroLote = esperar(dao.abrir("u2", "e2", "u2"));

    QList<Turno> todos, deU3;
    auto a = dao.observar(&contexto, "e1", std::nullopt, [&](const QList<Turno>& l) { todos = l; });
    auto b = dao.observar(&contexto, "e1", QString("u3"), [&](const QList<Turno>& l) { deU3 = l; });
    // The lot's 120 shifts are cut to the latest 100, while the 60 of u3 fit whole.
    ASSERT_TRUE(aguardar([&] { return todos.size() == 100 && deU3.size() == 60; }));
    for (qsizetype i = 1; i < todos.size(); ++i)
        EXPECT_GT(todos[i - 1].abertoEm, todos[i].abertoEm);
    // The last round, i = 119, comes first.
    EXPECT_EQ(todos.front().abertoEm, OITO + minutos(119));
    for (const auto& t : deU3)
        EXPECT_EQ(t.usuarioId, "u3");
    for (const auto& t : todos)
        EXPECT_EQ(t.estacionamentoId, "e1");

    // A new shift of u3 in e1 reaches both lists.
    esperar(dao.fechar(outroLote.id, "u2", "", std::nullopt));
    const Turno novo = esperar(dao.abrir("u3", "e1", "u3"));
    // Waits for the new id at the front and not for a size, since the full list stays at 100
    // before and after.
    ASSERT_TRUE(aguardar([&] {
        return !todos.isEmpty() && todos.front().id == novo.id && !deU3.isEmpty() &&
               deU3.front().id == novo.id;
    }));
    // The new shift pushes the oldest one out of the full list; the list of u3 still has room and
    // grows to 61.
    EXPECT_EQ(todos.size(), 100);
    EXPECT_EQ(deU3.size(), 61);
}

} // namespace
} // namespace vallora
