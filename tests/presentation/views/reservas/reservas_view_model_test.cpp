// The reservations' view model over a real database (clock pinned,
// America/Sao_Paulo, timers by hand): the three groups at several times of
// one day and their order, the regrouping every minute, the 20 closed ones
// listed, the cards' texts, creating (the spot first, the rule's messages,
// touching and overlapping periods, an open end), cancelling, and no second
// start of an action while the first is pending.

#include "presentation/views/reservas/reservas_view_model.h"
#include "support/acao_teste.h"
#include "support/banco_ocupado.h"
#include "shared/formatters/formatadores.h"
#include "support/patio_teste.h"

namespace vallora {
namespace {

using namespace teste;
using namespace std::chrono_literals;

// Names come back in list order, so comparing the result with a QStringList checks the order of a
// group as well as who is in it.
QStringList nomes(ModeloLista<CartaoReserva>& m) {
    QStringList n;
    for (const auto& c : m.itens())
        n << c.nome;
    return n;
}

// Fixture for all the tests here. The clock (relogio) and the timers (timers) are moved separately
// by each test, so a change of hour and the tick that notices it can be told apart.
class ReservasTest : public PatioTeste {
protected:
    void SetUp() override {
        // The override replaces the base SetUp, so it has to be called by hand, and before the
        // spots are created on what it prepares.
        PatioTeste::SetUp();
        a1 = novaVaga("A1");
        b1 = novaVaga("B1");
        // Tests start at 08:00; one that needs another hour sets the clock before calling abrir(),
        // since the first grouping uses the time at which the lists load.
        relogio.definir(local(8, 0));
    }

    // Opens the view model and returns it once the first load is over. Reservations meant to be in
    // the lists from the start must be written before this call.
    std::unique_ptr<ReservasViewModel> abrir() {
        auto vm = std::make_unique<ReservasViewModel>(
            ReservasViewModel::Dependencias{casca.messenger, reservas, sessao, vagas});
        EXPECT_TRUE(esperarAte([&] { return !vm->carregando().valor(); }));
        // One more pass of the event loop delivers what was queued when the loading flag dropped,
        // so the lists can be read at once.
        QCoreApplication::processEvents();
        return vm;
    }

    // Runs the event loop until the condition holds, for at most 5 s of real time; the pinned
    // clock has no part in this limit. It returns false on a timeout, so callers must check the
    // result.
    template <typename F> bool esperarAte(F condicao) {
        QDeadlineTimer guarda(5000);
        while (!condicao() && !guarda.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Asked again after the loop, so a condition met in the last pass, just as the time ran
        // out, still counts.
        return condicao();
    }

    // Writes straight through the repository, past the view model, so the setup of a test shows no
    // message and starts no action that would disturb later checks.
    ReservaVaga reservar(const QString& nome, Instante inicio, std::optional<Instante> fim,
                         const Vaga& vaga) {
        return esperar(reservas.criar(NovaReserva{.autorId = dono.id,
                                                  .estacionamentoId = lote.id,
                                                  .fim = fim,
                                                  .inicio = inicio,
                                                  .nome = nome,
                                                  .vagaId = vaga.id}));
    }

    // Only the fields the cases vary are set here; a test that needs another one, such as the
    // phone, fills it in on the result.
    ReservasViewModel::DadosReserva dados(const QString& nome, Instante inicio,
                                          std::optional<Instante> fim,
                                          std::optional<QString> vagaId) {
        return {.fim = fim, .inicio = inicio, .nome = nome, .vagaId = vagaId};
    }

    Vaga a1;
    Vaga b1;
};

TEST_F(ReservasTest, GruposEmVariasHorasDoMesmoDia) {
    ReservaVaga r;
    r.id = "r";
    r.nome = "Carla";
    r.inicio = local(10, 0);
    r.fim = local(12, 0);
    struct Caso {
        Instante t;
        int grupo; // 0 valendo, 1 proximas, 2 encerradas
    };
    // The period includes its start and excludes its end: with 10:00 to 12:00, 10:00 sharp is
    // already in force and 12:00 sharp is already closed.
    const QList<Caso> casos{{local(9, 59), 1}, {local(10, 0), 0}, {local(11, 59), 0},
                            {local(12, 0), 2}, {local(23, 0), 2}};
    for (const Caso& c : casos) {
        // The instant is an argument, so the rule is checked here without the clock, the database
        // or a view model.
        const GrupoReservas g = agruparReservas({r}, c.t);
        EXPECT_EQ(g.valendo.size(), c.grupo == 0 ? 1 : 0) << Formatadores::dataHora(c.t).toStdString();
        EXPECT_EQ(g.proximas.size(), c.grupo == 1 ? 1 : 0) << Formatadores::dataHora(c.t).toStdString();
        EXPECT_EQ(g.encerradas.size(), c.grupo == 2 ? 1 : 0) << Formatadores::dataHora(c.t).toStdString();
    }
    // An open end never ends; a cancelled one is closed whatever the time.
    ReservaVaga aberta = r;
    aberta.fim = std::nullopt;
    // 400 days after the start it is still in force, so no hidden maximum length applies.
    EXPECT_EQ(agruparReservas({aberta}, local(10, 0) + std::chrono::hours(24 * 400)).valendo.size(), 1);
    ReservaVaga cancelada = r;
    cancelada.cancelada = true;
    // At 09:00 the 10:00 start is still ahead; without the cancellation this one would be
    // upcoming.
    EXPECT_EQ(agruparReservas({cancelada}, local(9, 0)).encerradas.size(), 1);
}

TEST_F(ReservasTest, OrdemDosGruposESeguemORelogioACadaMinuto) {
    reservar("Ana", local(9, 0), local(11, 0), a1);
    reservar("Bia", local(7, 0), std::nullopt, b1);
    reservar("Caio", local(14, 0), local(15, 0), a1);
    // Duda gets a third spot because 10:00 to 12:00 overlaps Ana's 09:00 to 11:00 on A1.
    reservar("Duda", local(10, 0), local(12, 0), novaVaga("C1"));
    reservar("Eva", local(6, 0), local(7, 0), a1);
    reservar("Fabi", local(5, 0), local(6, 0), b1);
    relogio.definir(local(8, 30));
    auto vm = abrir();
    // In force in list order (latest start first), upcoming soonest first,
    // closed in list order.
    EXPECT_EQ(nomes(vm->valendo()), QStringList{"Bia"});
    EXPECT_EQ(nomes(vm->proximas()), (QStringList{"Ana", "Duda", "Caio"}));
    EXPECT_EQ(nomes(vm->encerradas()), (QStringList{"Eva", "Fabi"}));

    // The clock alone does not regroup; the minute's tick does.
    relogio.definir(local(10, 0));
    // Ana's 09:00 start has passed by now, yet the lists still show the grouping made at 08:30.
    EXPECT_EQ(nomes(vm->valendo()), QStringList{"Bia"});
    timers.avancar(59s);
    EXPECT_EQ(nomes(vm->valendo()), QStringList{"Bia"});
    // This completes 60 s since the view model opened, and the tick regroups with the clock's
    // 10:00.
    timers.avancar(1s);
    EXPECT_EQ(nomes(vm->valendo()), (QStringList{"Duda", "Ana", "Bia"}));
    EXPECT_EQ(nomes(vm->proximas()), QStringList{"Caio"});

    relogio.definir(local(12, 0));
    timers.avancar(60s);
    // Duda ends at 12:00 sharp and Ana ended at 11:00, so only the open-ended Bia stays. This
    // second tick also shows that the timer repeats.
    EXPECT_EQ(nomes(vm->valendo()), QStringList{"Bia"});
    EXPECT_EQ(nomes(vm->encerradas()), (QStringList{"Duda", "Ana", "Eva", "Fabi"}));
}

TEST_F(ReservasTest, SoAsVinteEncerradasMaisRecentes) {
    // Half an hour in each hour from 01:00 on day 1, so the 25 never overlap on A1 and all have
    // ended before the fixture's day, the 5th.
    for (int i = 0; i < 25; ++i)
        reservar(QString("R%1").arg(i, 2, 10, QChar('0')), local(1, 0, 1) + std::chrono::hours(i),
                 local(1, 30, 1) + std::chrono::hours(i), a1);
    auto vm = abrir();
    // The grouping keeps all 25; the limit of 20 applies only to the list shown.
    EXPECT_EQ(vm->agrupar().encerradas.size(), 25);
    ASSERT_EQ(vm->encerradas().quantidade(), 20);
    EXPECT_EQ(vm->encerradas().em(0).nome, "R24");
    // Latest start first, R24 down to R05 makes 20, which leaves out R00 to R04.
    EXPECT_EQ(vm->encerradas().em(19).nome, "R05");
}

TEST_F(ReservasTest, TextosDoCartao) {
    ReservaVaga r;
    r.id = "r";
    r.vagaId = a1.id;
    r.nome = "Carla";
    r.inicio = local(10, 0);
    r.fim = local(12, 0);
    r.placa = "ABC1234";
    r.observacao = "Cliente do hotel";
    EXPECT_EQ(montarCartaoReserva(r, "A1").titulo, "Vaga A1 · Carla");
    EXPECT_EQ(montarCartaoReserva(r, "A1").subtitulo,
              "05/01/2026 10:00 até 05/01/2026 12:00 · ABC-1234 · Cliente do hotel");
    r.fim = std::nullopt;
    // A plate that fits no known format is shown as typed, with no hyphen added.
    r.placa = "XYZ";
    r.observacao = std::nullopt;
    r.cancelada = true;
    EXPECT_EQ(montarCartaoReserva(r, "A1").subtitulo, "05/01/2026 10:00 em diante · XYZ · Cancelada");

    // A spot removed from the plan reads "—".
    reservar("Bia", local(9, 0), std::nullopt, b1);
    // The spot goes while its reservation is still upcoming: the reservation stays listed, but its
    // label can no longer be found.
    esperar(vagas.remover(b1.id, dono.id));
    auto vm = abrir();
    EXPECT_EQ(vm->identificadorDaVaga(a1.id), "A1");
    ASSERT_EQ(vm->proximas().quantidade(), 1);
    EXPECT_EQ(vm->proximas().em(0).titulo, "Vaga — · Bia");
    // The removed B1 is no longer offered, which leaves A1 as the only choice.
    ASSERT_EQ(vm->opcoesVaga()->quantidade(), 1);
    EXPECT_EQ(vm->opcoesVaga()->valor(0, "rotulo"), "Vaga A1");
}

TEST_F(ReservasTest, CriarRecusaComOTextoDaRegraENadaGrava) {
    auto vm = abrir();
    struct Caso {
        QString nome;
        std::optional<QString> vaga;
        std::optional<Instante> fim;
        QString telefone;
        QString erro;
    };
    // Order matters in the first case: name and spot are both missing, and the spot's message
    // wins. A name of spaces counts as empty, and an end equal to the start is refused like an
    // earlier one.
    const QList<Caso> casos{
        {"", std::nullopt, std::nullopt, "", "Escolha a vaga."},
        {"   ", a1.id, std::nullopt, "", "Informe para quem é a reserva."},
        {"Carla", a1.id, local(9, 0), "", "O fim da reserva precisa ser depois do início."},
        {"Carla", a1.id, local(10, 0), "", "O fim da reserva precisa ser depois do início."},
        {"Carla", a1.id, std::nullopt, "123", "Telefone inválido. Use DDD + número."},
        {"Carla", QString("vaga-sumida"), std::nullopt, "", "Escolha uma vaga que exista na planta."},
    };
    for (const Caso& c : casos) {
        auto d = dados(c.nome, local(10, 0), c.fim, c.vaga);
        d.telefone = c.telefone;
        EXPECT_EQ(desfechoDe(vm->criar(d)).erro(), c.erro) << c.erro.toStdString();
        // The same text must reach both the caller's outcome and the action's state.
        EXPECT_EQ(vm->criarAcao()->erro(), c.erro);
    }
    EXPECT_EQ(contar("reservas_vaga"), 0);
    // A refusal stays with the action; nothing goes through the messenger.
    EXPECT_TRUE(casca.host.textos().isEmpty());
}

TEST_F(ReservasTest, PeriodosQueEncostamNaoSeSobrepoem) {
    reservar("Ana", local(10, 0), local(12, 0), a1);
    reservar("Bia", local(14, 0), std::nullopt, a1);
    auto vm = abrir();
    const QString ocupadaAna = "A vaga A1 já está reservada para Ana nesse período.";
    const QString ocupadaBia = "A vaga A1 já está reservada para Bia nesse período.";
    struct Caso {
        const char* nome;
        Instante inicio;
        std::optional<Instante> fim;
        QString erro; // empty: accepted
    };
    // The cases share one view model and accepted ones stay stored, so their order counts. The
    // last, 13:00 to 14:00, touches both the 12:00 to 13:00 accepted earlier and Bia's start.
    // Placed before the open-ended 13:30 case, it would overlap that one too, and Bia would no
    // longer be the only conflict.
    const QList<Caso> casos{
        {"termina quando a outra começa", local(9, 0), local(10, 0), {}},
        {"começa quando a outra termina", local(12, 0), local(13, 0), {}},
        {"por dentro", local(10, 30), local(11, 0), ocupadaAna},
        {"o mesmo período", local(10, 0), local(12, 0), ocupadaAna},
        {"sem fim antes de uma que não termina", local(13, 30), std::nullopt, ocupadaBia},
        {"muito depois de uma que não termina", local(10, 0, 20), local(11, 0, 20), ocupadaBia},
        {"termina quando a sem fim começa", local(13, 0), local(14, 0), {}},
    };
    for (const Caso& c : casos) {
        const Desfecho d = desfechoDe(vm->criar(dados(c.nome, c.inicio, c.fim, a1.id)));
        if (c.erro.isEmpty())
            EXPECT_TRUE(d.ok()) << c.nome << ": " << d.mensagem.toStdString();
        else
            EXPECT_EQ(d.erro(), c.erro) << c.nome;
    }
    // Another spot is free at the same time.
    EXPECT_TRUE(desfechoDe(vm->criar(dados("Caio", local(10, 0), local(12, 0), b1.id))).ok());
    EXPECT_EQ(casca.host.textos().last(), "sucesso: Reserva criada.");
}

TEST_F(ReservasTest, CanceladaVaiParaEncerradasENaoBloqueiaMais) {
    const ReservaVaga aberta = reservar("Ana", local(7, 0), std::nullopt, a1);
    auto vm = abrir();
    ASSERT_EQ(nomes(vm->valendo()), QStringList{"Ana"});
    EXPECT_EQ(vm->nomeDaReserva(aberta.id), "Ana");
    EXPECT_TRUE(desfechoDe(vm->cancelarReserva(aberta.id)).ok());
    EXPECT_EQ(casca.host.textos().last(), "info: Reserva de Ana cancelada.");
    // The outcome can arrive before the lists are refreshed, hence the wait.
    ASSERT_TRUE(esperarAte([&] { return vm->encerradas().quantidade() == 1; }));
    EXPECT_TRUE(vm->valendo().itens().isEmpty());
    EXPECT_TRUE(vm->encerradas().em(0).subtitulo.endsWith(" · Cancelada"));
    // From 09:00 with no end would collide with Ana's open period from 07:00 if cancelled
    // reservations still held the spot.
    EXPECT_TRUE(desfechoDe(vm->criar(dados("Bia", local(9, 0), std::nullopt, a1.id))).ok());
}

TEST_F(ReservasTest, SegundoToqueNaoRepeteNenhumaAcao) {
    auto vm = abrir();
    {
        // Declared outside the inner block so that it can be awaited after the database is
        // released; awaiting it while the database is held would leave it pending.
        QFuture<Desfecho> primeira;
        {
            BancoOcupado ocupado(banco);
            primeira = vm->criar(dados("Ana", local(10, 0), std::nullopt, a1.id));
            EXPECT_TRUE(vm->criarAcao()->ocupada());
            // The refusal arrives while the database is still held, so the second call is turned
            // away without waiting for it.
            EXPECT_EQ(desfechoDe(vm->criar(dados("Ana", local(10, 0), std::nullopt, a1.id))).tipo,
                      Desfecho::Tipo::recusada);
        }
        EXPECT_TRUE(desfechoDe(primeira).ok());
        EXPECT_FALSE(vm->criarAcao()->ocupada());
        EXPECT_EQ(contar("reservas_vaga"), 1);
    }
    // The card's id is needed for the cancelling below, so the new reservation must be listed
    // first.
    ASSERT_TRUE(esperarAte([&] { return vm->proximas().quantidade() == 1; }));
    const QString id = vm->proximas().em(0).reservaId;
    {
        QFuture<Desfecho> primeira;
        {
            BancoOcupado ocupado(banco);
            primeira = vm->cancelarReserva(id);
            EXPECT_EQ(desfechoDe(vm->cancelarReserva(id)).tipo, Desfecho::Tipo::recusada);
        }
        EXPECT_TRUE(desfechoDe(primeira).ok());
    }
    EXPECT_EQ(casca.host.textos(),
              (QStringList{"sucesso: Reserva criada.", "info: Reserva de Ana cancelada."}));
    // Disposed while a creation waits: nothing shown.
    QFuture<Desfecho> pendente;
    {
        BancoOcupado ocupado(banco);
        pendente = vm->criar(dados("Bia", local(10, 0), std::nullopt, b1.id));
        // Disposed with the database still held, so the creation is certain to be pending at that
        // moment.
        vm->dispose();
    }
    EXPECT_EQ(desfechoDe(pendente).tipo, Desfecho::Tipo::interrompida);
    EXPECT_EQ(casca.host.textos().size(), 2);
}

TEST_F(ReservasTest, DatasDoFormulario) {
    relogio.definir(local(22, 30));
    auto vm = abrir();
    const QVariantMap agora = vm->agoraLocal();
    EXPECT_EQ(vm->textoDataHora(agora), "05/01/2026 22:30");
    // Two hours after the start cross midnight.
    EXPECT_EQ(vm->textoDataHora(vm->somarHoras(agora, 2)), "06/01/2026 00:30");
    // The date chooser runs from yesterday to the same day two years ahead.
    const QVariantMap limites = vm->limitesData();
    EXPECT_EQ(limites.value("primeiro").toMap(),
              (QVariantMap{{"ano", 2026}, {"mes", 1}, {"dia", 4}}));
    EXPECT_EQ(limites.value("ultimo").toMap(),
              (QVariantMap{{"ano", 2028}, {"mes", 1}, {"dia", 5}}));
    // From the form: an end given as a date and time, or none.
    EXPECT_TRUE(desfechoDe(vm->criarDoFormulario(a1.id, "Ana", "", "", "", agora,
                                                 vm->somarHoras(agora, 2)))
                    .ok());
    EXPECT_EQ(desfechoDe(vm->criarDoFormulario({}, "Bia", "", "", "", agora, QVariant())).erro(),
              "Escolha a vaga.");
    const auto gravada = sql([this](Sqlite& db) { return reservas.listar(db, lote.id, local(0, 0)); });
    // Just one row: the form without a spot stored nothing.
    ASSERT_EQ(gravada.size(), 1);
    EXPECT_EQ(gravada.first().inicio, local(22, 30));
    // The third argument is the day, so the end is 00:30 on the 6th: the date survives the trip
    // through the form's maps past midnight.
    EXPECT_EQ(gravada.first().fim, local(0, 30, 6));
}

} // namespace
} // namespace vallora
