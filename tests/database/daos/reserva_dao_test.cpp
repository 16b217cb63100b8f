/*
 * Exercises the reservation DAO against a seeded test database: creating with normalisation and
 * validation, refusing overlapping periods, cancelling, and the observed list of a parking lot.
 * Tests build a NovaReserva through the fixture, wait on the future the DAO returns, then check
 * the row, the events or a dump of the database. The clock is fixed at 08:00 UTC and moves when a
 * test advances it, so timestamps and "already ended" are exact. Since a live reservation occupies
 * its spot, table-driven tests cancel what they create before the next case runs.
 */
#include "dao_teste.h"
#include "database/daos/reserva_dao.h"
#include "turno_patio_teste.h"

namespace vallora {
namespace {

using namespace teste;

const QDate DIA(2026, 3, 2);

Instante as(int hora, int minuto = 0) {
    return Instante::utc(DIA, QTime(hora, minuto));
}

// Counts fixed 24-hour days, so adding dias(n) to a UTC instant keeps the same time of day.
Duracao dias(qint64 d) {
    return std::chrono::hours(24 * d);
}

class ReservaDaoTest : public BancoTeste {
protected:
    void SetUp() override {
        // Fixture members are built before SetUp runs, so the clock already stands at 08:00 when
        // the seed rows are written.
        sql([](Sqlite& db) { patio::semear(db); });
    }

    // Gives a request that names lot e1 and author u1. Phone, plate and note are left unset for
    // the test to fill in, and a fim of nullopt means a reservation without end. It is static, so
    // lambdas can call it without capturing the fixture.
    static NovaReserva dados(const QString& vaga, Instante inicio, std::optional<Instante> fim,
                             const QString& nome = "Ana") {
        // C++ requires designated initialisers to follow the declaration order of the members, so
        // a new field has to go in at its matching place.
        return NovaReserva{.autorId = "u1",
                           .estacionamentoId = "e1",
                           .fim = fim,
                           .inicio = inicio,
                           .nome = nome,
                           .vagaId = vaga};
    }

    ReservaVaga reserva(const QString& id) {
        return sql([id](Sqlite& db) { return exigirPorId<ReservaVaga>(db, id); });
    }

    // Not handed to the DAO explicitly, yet criadoEm and alteradoEm are expected to follow this
    // clock.
    Relogio relogio{as(8)};
    ReservaDao dao{banco};
};

TEST_F(ReservaDaoTest, CriaComOsDadosNormalizadosEOEvento) {
    NovaReserva d = dados("g3", as(10), as(12), "  Ana Souza  ");
    d.telefone = "(11) 98765-4321";
    d.placa = "abc-1234";
    d.observacao = "  chega cedo ";
    const ReservaVaga r = esperar(dao.criar(d));
    EXPECT_EQ(r.nome, "Ana Souza");
    EXPECT_EQ(r.telefone, "11987654321");
    EXPECT_EQ(r.placa, "ABC1234");
    EXPECT_EQ(r.observacao, "chega cedo");
    EXPECT_EQ(r.inicio, as(10));
    EXPECT_EQ(r.fim, as(12));
    EXPECT_FALSE(r.cancelada);
    EXPECT_EQ(r.vagaId, "g3");
    EXPECT_EQ(r.estacionamentoId, "e1");
    EXPECT_EQ(r.autorId, "u1");
    EXPECT_EQ(r.criadoEm, as(8));
    EXPECT_EQ(r.alteradoEm, as(8));
    // The returned object must equal the stored row, not just echo the normalised request.
    EXPECT_EQ(reserva(r.id), r);
    const auto ev = eventos();
    // An exact count of one also requires that seeding leaves no events behind.
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].entidade, "reserva");
    EXPECT_EQ(ev[0].entidadeId, r.id);
    EXPECT_EQ(ev[0].campo, "registro");
    // The event text uses the label of the spot, A3 for id g3, and the name after trimming.
    EXPECT_EQ(ev[0].valorNovo, "A3 para Ana Souza");
    EXPECT_EQ(ev[0].autorId, "u1");

    // Nothing optional given: no phone, plate, note or end.
    const ReservaVaga s = esperar(dao.criar(dados("g1", as(9), std::nullopt)));
    EXPECT_EQ(s.telefone, std::nullopt);
    EXPECT_EQ(s.placa, std::nullopt);
    EXPECT_EQ(s.observacao, std::nullopt);
    EXPECT_EQ(s.fim, std::nullopt);
}

TEST_F(ReservaDaoTest, ChecagensDosDados) {
    struct Caso {
        const char* nome;
        NovaReserva dados;
        QString mensagem; // empty: accepted
        // Left empty when acceptance alone is the point. The loop tests it first, because calling
        // an empty std::function throws.
        std::function<void(const ReservaVaga&)> conferir{};
    };
    // Starts from a valid 10:00 to 12:00 request and applies one change, so a refusal can be
    // traced to that change.
    auto com = [](std::function<void(NovaReserva&)> f) {
        NovaReserva d = dados("g1", as(10), as(12));
        f(d);
        return d;
    };
    // Sits exactly on the limit. The accepted case pads it with four spaces to 84 characters,
    // which shows that length is measured after trimming; one more letter makes 81 and is refused.
    const QString oitenta(80, u'a');
    // Covers each rule on both sides of its boundary: a phone passes with 10 or 13 digits and
    // fails with 9 or 14, and an end one minute after the start passes while an equal one fails. A
    // start at 01:00, seven hours before the clock, is accepted.
    const std::vector<Caso> casos{
        {"nome vazio", com([](auto& d) { d.nome = ""; }), "Informe para quem é a reserva."},
        {"nome em branco", com([](auto& d) { d.nome = " \t "; }), "Informe para quem é a reserva."},
        {"80 letras", com([&](auto& d) { d.nome = "  " + oitenta + "  "; }), "",
         [](const ReservaVaga& r) {
             EXPECT_EQ(r.nome, QString(80, u'a'));
         }},
        {"81 letras", com([&](auto& d) { d.nome = oitenta + u'b'; }),
         "O nome pode ter no máximo 80 letras."},
        {"fim igual ao início", com([](auto& d) { d.fim = d.inicio; }),
         "O fim da reserva precisa ser depois do início."},
        {"fim antes do início", com([](auto& d) { d.fim = d.inicio - minutos(1); }),
         "O fim da reserva precisa ser depois do início."},
        {"fim um minuto depois", com([](auto& d) { d.fim = d.inicio + minutos(1); }), ""},
        {"início no passado", com([](auto& d) { d.inicio = as(1); }), ""},
        {"telefone de 10", com([](auto& d) { d.telefone = "(11) 3456-7890"; }), "",
         [](const ReservaVaga& r) {
             EXPECT_EQ(r.telefone, "1134567890");
         }},
        {"telefone de 13", com([](auto& d) { d.telefone = "+55 (11) 98765-4321"; }), "",
         [](const ReservaVaga& r) {
             EXPECT_EQ(r.telefone, "5511987654321");
         }},
        {"telefone de 9", com([](auto& d) { d.telefone = "98765-4321"; }),
         "Telefone inválido. Use DDD + número."},
        {"telefone de 14", com([](auto& d) { d.telefone = "+55 (11) 98765-43210"; }),
         "Telefone inválido. Use DDD + número."},
        {"telefone sem dígitos", com([](auto& d) { d.telefone = "( ) -"; }), "",
         [](const ReservaVaga& r) {
             // Input without a single digit counts as no phone and is stored as nullopt, not
             // refused as too short.
             EXPECT_EQ(r.telefone, std::nullopt);
         }},
        {"placa inválida", com([](auto& d) { d.placa = "AB-12"; }),
         "Placa fora dos formatos aceitos."},
        {"placa em branco", com([](auto& d) { d.placa = "   "; }), "",
         [](const ReservaVaga& r) {
             EXPECT_EQ(r.placa, std::nullopt);
         }},
        {"placa Mercosul", com([](auto& d) { d.placa = "bra2e19"; }), "",
         [](const ReservaVaga& r) {
             EXPECT_EQ(r.placa, "BRA2E19");
         }},
        {"nome antes do telefone", com([](auto& d) {
             // Both fields are wrong here, and the expected message is the one about the name.
             // This fixes the order of the checks, which decides what the user sees first.
             d.nome = "";
             d.telefone = "123";
         }),
         "Informe para quem é a reserva."},
        {"fim antes da placa", com([](auto& d) {
             d.fim = d.inicio;
             d.placa = "x";
         }),
         "O fim da reserva precisa ser depois do início."},
        {"vaga removida", com([](auto& d) { d.vagaId = "g9"; }),
         "Escolha uma vaga que exista na planta."},
        {"vaga inexistente", com([](auto& d) { d.vagaId = "nenhuma"; }),
         "Escolha uma vaga que exista na planta."},
        {"telefone antes da vaga", com([](auto& d) {
             // The phone is reported although the spot is unknown too, so the field checks come
             // before the spot check.
             d.vagaId = "nenhuma";
             d.telefone = "1";
         }),
         "Telefone inválido. Use DDD + número."},
        {"vaga bloqueada", com([](auto& d) { d.vagaId = "gb"; }), "",
         [](const ReservaVaga& r) {
             EXPECT_EQ(r.vagaId, "gb");
         }},
    };
    for (const auto& c : casos) {
        // Taken before the call so that a refused request can be shown to change nothing in the
        // database.
        const auto antes = despejo(banco);
        auto f = dao.criar(c.dados);
        EXPECT_EQ(mensagemDe(f), c.mensagem) << c.nome;
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(despejo(banco), antes) << c.nome;
            continue;
        }
        const ReservaVaga r = f.result();
        if (c.conferir)
            c.conferir(r);
        // Each accepted case is cancelled so the next may use the same period.
        esperar(dao.cancelar(r.id, "u1"));
    }
}

// Periods include their start and exclude their end. Against 10:00 to 12:00, a period of 12:00 to
// 14:00 only touches and is accepted, while 11:00 to 13:00 shares an hour and is refused. A
// missing end reaches forever, so an open one from 09:00 collides and one from 12:00 does not.
TEST_F(ReservaDaoTest, PeriodosQueSeTocamOuSeSobrepoem) {
    esperar(dao.criar(dados("g3", as(10), as(12), "Ana")));
    struct Caso {
        const char* nome;
        Instante inicio;
        std::optional<Instante> fim;
        bool aceita;
    };
    const std::vector<Caso> casos{
        {"começa no fim da outra", as(12), as(14), true},
        {"termina no início da outra", as(8), as(10), true},
        {"entra no fim da outra", as(11), as(13), false},
        {"entra no início da outra", as(9), as(11), false},
        {"dentro da outra", as(10, 30), as(11), false},
        {"cobre a outra", as(9), as(13), false},
        {"mesmo período", as(10), as(12), false},
        {"sem fim antes da outra", as(9), std::nullopt, false},
        {"sem fim depois da outra", as(12), std::nullopt, true},
    };
    for (const auto& c : casos) {
        auto f = dao.criar(dados("g3", c.inicio, c.fim, "Bia"));
        if (c.aceita) {
            EXPECT_EQ(mensagemDe(f), "") << c.nome;
            // EXPECT_EQ does not stop the test, so a failed create can get here with no result to
            // read. Cancelling leaves Ana's as the one live reservation; otherwise 12:00 to 14:00
            // would block the later open case from 12:00.
            if (f.isValid() && f.resultCount() > 0)
                esperar(dao.cancelar(f.result().id, "u1"));
        } else {
            EXPECT_EQ(mensagemDe(f), "A vaga A3 já está reservada para Ana nesse período.")
                << c.nome;
        }
    }
    // Another spot is free in the same period.
    EXPECT_EQ(mensagemDe(dao.criar(dados("g2", as(10), as(12), "Bia"))), "");
}

TEST_F(ReservaDaoTest, SemFimBloqueiaTudoDepoisAteSerCancelada) {
    const ReservaVaga aberta = esperar(dao.criar(dados("g1", as(10), std::nullopt, "Caio")));
    EXPECT_EQ(mensagemDe(dao.criar(dados("g1", as(10) + dias(365), as(11) + dias(365)))),
              "A vaga A1 já está reservada para Caio nesse período.");
    // Ending exactly at 10:00, where the open reservation starts, is still allowed.
    EXPECT_EQ(mensagemDe(dao.criar(dados("g1", as(8), as(10)))), "");
    esperar(dao.cancelar(aberta.id, "u1"));
    EXPECT_EQ(mensagemDe(dao.criar(dados("g1", as(10) + dias(365), as(11) + dias(365)))), "");
}

// The clock plays no part in the overlap check: a period that ended a week ago still refuses one
// starting at its 11:00, and accepts one starting at its 12:00 end.
TEST_F(ReservaDaoTest, ReservaEncerradaAindaContaNaSobreposicao) {
    esperar(dao.criar(dados("g2", as(10) - dias(7), as(12) - dias(7), "Duda")));
    EXPECT_EQ(mensagemDe(dao.criar(dados("g2", as(11) - dias(7), std::nullopt))),
              "A vaga A2 já está reservada para Duda nesse período.");
    EXPECT_EQ(mensagemDe(dao.criar(dados("g2", as(12) - dias(7), std::nullopt))), "");
}

TEST_F(ReservaDaoTest, InstantesLocaisGravadosEmUtc) {
    FusoHorario::Escopo fuso("America/Sao_Paulo");
    // São Paulo is three hours behind UTC, so 07:00 local must be stored as 10:00 UTC, and the end
    // two hours later as 12:00.
    const Instante inicio = Instante::local(DIA, QTime(7, 0));
    const ReservaVaga r = esperar(dao.criar(dados("g1", inicio, inicio + std::chrono::hours(2))));
    EXPECT_EQ(r.inicio, as(10));
    EXPECT_TRUE(r.inicio.ehUtc());
    EXPECT_EQ(r.fim, as(12));
    // The same period given in UTC overlaps it.
    EXPECT_EQ(mensagemDe(dao.criar(dados("g1", as(11), as(13), "Bia"))),
              "A vaga A1 já está reservada para Ana nesse período.");
}

TEST_F(ReservaDaoTest, CancelarUmaVez) {
    const ReservaVaga r = esperar(dao.criar(dados("g1", as(10), as(12))));
    relogio.avancar(minutos(30));
    esperar(dao.cancelar(r.id, "u2"));
    const ReservaVaga c = reserva(r.id);
    EXPECT_TRUE(c.cancelada);
    EXPECT_EQ(c.alteradoEm, as(8, 30));
    EXPECT_EQ(c.autorId, "u2");
    // Putting the three changed fields back must give the original row, which proves that
    // cancelling touches nothing else.
    EXPECT_EQ(c.copyWith(ReservasVagaCompanion{
                  .alteradoEm = r.alteradoEm, .autorId = r.autorId, .cancelada = false}),
              r);
    auto ev = eventos();
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[1].campo, "cancelada");
    EXPECT_EQ(ev[1].entidade, "reserva");
    EXPECT_EQ(ev[1].entidadeId, r.id);
    EXPECT_EQ(ev[1].valorAnterior, "false");
    EXPECT_EQ(ev[1].valorNovo, "true");
    EXPECT_EQ(ev[1].autorId, "u2");

    const auto depois = despejo(banco);
    // Time moves on and the author differs, so a second cancel that wrote anything would show up
    // in the dump as a new alteradoEm, autorId or event.
    relogio.avancar(minutos(30));
    esperar(dao.cancelar(r.id, "u1"));
    EXPECT_EQ(despejo(banco), depois);

    EXPECT_THROW(esperar(dao.cancelar("nenhuma", "u1")), ErroLinhaAusente);
    EXPECT_EQ(despejo(banco), depois);
}

TEST_F(ReservaDaoTest, EstacionamentoInexistenteFalhaSemRastro) {
    NovaReserva d = dados("g1", as(10), as(12));
    d.estacionamentoId = "nenhum";
    const auto antes = despejo(banco);
    // An unknown lot surfaces as a database error, not as a message for the user, and neither the
    // row nor its event may remain.
    EXPECT_THROW(esperar(dao.criar(d)), ErroBancoDados);
    EXPECT_EQ(despejo(banco), antes);
}

// The list holds the 200 reservations with the latest start, plus older ones that are neither
// cancelled nor over.
TEST_F(ReservaDaoTest, ListaMantemAsVigentesEFuturasAlemDasDuzentas) {
    const Instante agora = relogio.agora();
    // Old, but still in force: without end, and a long one.
    const ReservaVaga semFim =
        esperar(dao.criar(dados("g1", agora - dias(300), std::nullopt, "Sem fim")));
    const ReservaVaga longa =
        esperar(dao.criar(dados("g3", agora - dias(299), agora + dias(10), "Longa")));
    // Old and over: ended, or cancelled.
    esperar(dao.criar(dados("g3", agora - dias(350), agora - dias(349), "Encerrada")));
    const ReservaVaga cancelada =
        esperar(dao.criar(dados("gb", agora - dias(320), std::nullopt, "Cancelada")));
    esperar(dao.cancelar(cancelada.id, "u1"));
    // 200 newer ones that ended, and one to come.
    for (int i = 0; i < 200; ++i)
        esperar(dao.criar(dados("g2", agora - dias(200) + std::chrono::hours(i),
                                agora - dias(200) + std::chrono::hours(i) + minutos(30),
                                QStringLiteral("R%1").arg(i))));
    const ReservaVaga futura =
        esperar(dao.criar(dados("g2", agora + dias(1), agora + dias(2), "Futura")));
    // Another lot's.
    NovaReserva norte = dados("h1", agora, std::nullopt, "Norte");
    // It is in force and starts later than all but one of e1's, so a list that ignored the lot
    // would show it.
    norte.estacionamentoId = "e2";
    esperar(dao.criar(norte));

    QList<ReservaVaga> lista;
    // The callback writes to lista by reference. Being declared first, lista is destroyed after
    // inscricao.
    auto inscricao = dao.observar(&contexto, "e1", [&](const QList<ReservaVaga>& l) { lista = l; });
    ASSERT_TRUE(aguardar([&] { return !lista.isEmpty(); }));
    // The newest 200 are the future one and R199 down to R1. R0 falls outside and has ended, so it
    // drops out; the long and the open-ended ones are added, making 202.
    ASSERT_EQ(lista.size(), 202);
    EXPECT_EQ(lista.front().id, futura.id);
    EXPECT_EQ(lista[1].nome, "R199");
    EXPECT_EQ(lista[199].nome, "R1");
    EXPECT_EQ(lista[200].id, longa.id);
    EXPECT_EQ(lista[201].id, semFim.id);
    for (qsizetype i = 1; i < lista.size(); ++i)
        EXPECT_GT(lista[i - 1].inicio, lista[i].inicio);
    for (const auto& r : lista)
        EXPECT_EQ(r.estacionamentoId, "e1");

    // Cancelled reservations among the newest stay in the list, marked.
    esperar(dao.cancelar(futura.id, "u1"));
    // Waits on the flag because the size stays at 202 and would not reveal the update.
    ASSERT_TRUE(aguardar([&] { return lista.front().cancelada; }));
    EXPECT_EQ(lista.size(), 202);
    // Cancelling the old open-ended one takes it off once it is no longer
    // among the newest.
    esperar(dao.cancelar(semFim.id, "u1"));
    ASSERT_TRUE(aguardar([&] { return lista.size() == 201; }));
    EXPECT_EQ(lista.back().id, longa.id);
}

// Below the limit nothing is filtered out: the cancelled reservation and the one that ended at
// 02:00 both appear, latest start first.
TEST_F(ReservaDaoTest, ListaPequenaTemTudoDoEstacionamento) {
    const ReservaVaga a = esperar(dao.criar(dados("g1", as(10), as(12))));
    const ReservaVaga b = esperar(dao.criar(dados("g2", as(9), std::nullopt)));
    const ReservaVaga c = esperar(dao.criar(dados("g3", as(1), as(2))));
    esperar(dao.cancelar(a.id, "u1"));
    QList<ReservaVaga> lista;
    auto inscricao = dao.observar(&contexto, "e1", [&](const QList<ReservaVaga>& l) { lista = l; });
    ASSERT_TRUE(aguardar([&] { return lista.size() == 3; }));
    EXPECT_EQ(lista[0].id, a.id);
    EXPECT_TRUE(lista[0].cancelada);
    EXPECT_EQ(lista[1].id, b.id);
    EXPECT_EQ(lista[2].id, c.id);
}

} // namespace
} // namespace vallora
