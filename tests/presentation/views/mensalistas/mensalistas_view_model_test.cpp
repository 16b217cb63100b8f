// The monthly customers' view model over a real database (clock pinned,
// America/Sao_Paulo): the status, chip and payable months of a customer on
// fixed dates, the card's payments (at most 6) and its subtitle, the summary
// over active customers, the form's checks, creating and editing, paying a
// month and reversing it, a stored spot no longer listed, and every action
// refusing a second start while the first is pending.

#include "database/daos/mensalista_dao.h"
#include "presentation/views/mensalistas/mensalistas_view_model.h"
#include "support/acao_teste.h"
#include "support/banco_ocupado.h"
#include "support/patio_teste.h"

namespace vallora {
namespace {

using namespace teste;

// Turns a local wall time in 2026 into UTC. Month and day are enough for the tests, and nine in
// the morning keeps the date the same on both sides of the conversion in São Paulo.
Instante localEm(int mes, int dia, int hora = 9) {
    return Instante::local(QDate(2026, mes, dia), QTime(hora, 0)).paraUtc();
}

// Reduces the card's button maps to their labels, in the card's order, so a comparison checks the
// sequence as well as the texts.
QStringList textosPagaveis(const CartaoMensalista& c) {
    QStringList t;
    for (const QVariant& p : c.pagaveis)
        t << p.toMap().value("texto").toString();
    return t;
}

QStringList titulosPagamentos(const CartaoMensalista& c) {
    QStringList t;
    for (const QVariant& p : c.pagamentos)
        t << p.toMap().value("titulo").toString();
    return t;
}

// Adds the customers' DAO and short helpers to the yard fixture. Tests store rows through the DAO
// and look at them through the view model, so what is shown is checked against data the view model
// did not write itself.
class MensalistasTest : public PatioTeste {
protected:
    // Builds the view model on the fixture's services and returns it once the first load has
    // ended. The caller owns it. EXPECT is used because ASSERT cannot leave a function that
    // returns a value.
    std::unique_ptr<MensalistasViewModel> abrir() {
        auto vm = std::make_unique<MensalistasViewModel>(
            MensalistasViewModel::Dependencias{mensalistas, casca.messenger, sessao, vagas});
        EXPECT_TRUE(esperarAte([&] { return !vm->carregando().valor(); }));
        // The spots are read once, right after the start.
        QCoreApplication::processEvents();
        return vm;
    }

    // Runs the event loop until the condition holds or five seconds pass. The condition is asked
    // once more at the end, so a change that lands right at the deadline still counts. It returns
    // the answer instead of failing, which leaves the choice of ASSERT or EXPECT to the caller.
    template <typename F> bool esperarAte(F condicao) {
        QDeadlineTimer guarda(5000);
        while (!condicao() && !guarda.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return condicao();
    }

    // A customer created on `quando` (the clock is set there for it).
    Mensalista cliente(const QString& nome, Instante quando, qint64 dia = 10,
                       qint64 valor = 15000, std::optional<QString> vagaId = std::nullopt,
                       const QString& placaTexto = {}) {
        // The clock stays at this date afterwards. A test that creates customers and then wants
        // another "today" has to set the clock again before opening the view model or paying a
        // month.
        relogio.definir(quando);
        return esperar(mensalistas.criar(NovoMensalista{.autorId = dono.id,
                                                        .diaVencimento = dia,
                                                        .estacionamentoId = lote.id,
                                                        .nome = nome,
                                                        .placa = placaTexto,
                                                        .vagaId = vagaId,
                                                        .valorMensal = valor}));
    }

    // Stores a payment directly, past the view model's form checks. The payment date is whatever
    // the clock shows, so set the clock first; the month paid is given apart and need not match
    // it.
    PagamentoMensalidade pagamento(const Mensalista& m, const QString& competencia,
                                   qint64 valor = 15000) {
        return esperar(mensalistas.registrarPagamento(NovoPagamento{.autorId = dono.id,
                                                                    .competencia = competencia,
                                                                    .mensalistaId = m.id,
                                                                    .pagoEm = relogio.agora(),
                                                                    .valor = valor}));
    }

    // Returns a reference into the card list, found by id and not by position. Ask again after the
    // list changes instead of keeping an old reference, as the waiting lambdas below do on every
    // turn. The id must be in the list.
    const CartaoMensalista& cartao(MensalistasViewModel& vm, const QString& id) {
        return vm.cartoes().em(vm.cartoes().linhaDe(id));
    }

    // Reads customers and payments back from the database, so a check on what was saved does not
    // depend on what the cards show.
    QList<MensalistaComPagamentos> guardados() {
        return sql([this](Sqlite& db) { return mensalistas._carregar(db, lote.id); });
    }

    MensalistaDao mensalistas{banco};
};

// Calls `montarCartao` directly with a made-up customer and a given day. Neither the database nor
// the clock takes part, so every row depends only on its own values.
TEST_F(MensalistasTest, SituacaoEmDatasFixas) {
    // A customer from 15 March with due day 10, seen on several days.
    struct Caso {
        const char* nome;
        QStringList pagos;
        int mes;
        int dia;
        QString chip;
        QString cor;
        QStringList botoes;
    };
    // Months count from the one the customer was created in up to the current one, and a month
    // turns late only after its due day. With due day 10, April is open on 5 and 10 April and late
    // on the 11th. Joining after the due day gives no grace: the customer of 15 March is already
    // one month late on 20 March.
    const QList<Caso> casos{
        {"março passou, abril ainda não venceu", {}, 4, 5, "1 mês atrasado", "erro",
         {"Registrar mar/2026 (atrasado)", "Registrar abr/2026"}},
        {"depois do vencimento os dois atrasam", {}, 4, 11, "2 meses atrasados", "erro",
         {"Registrar mar/2026 (atrasado)", "Registrar abr/2026 (atrasado)"}},
        {"no dia do vencimento ainda não atrasou", {"2026-03"}, 4, 10, "Vence dia 10", "terciaria",
         {"Registrar abr/2026"}},
        {"mês corrente pago", {"2026-03", "2026-04"}, 4, 11, "Em dia", "primaria", {}},
        {"o primeiro mês antes do vencimento", {}, 3, 20, "1 mês atrasado", "erro",
         {"Registrar mar/2026 (atrasado)"}},
    };
    for (const Caso& c : casos) {
        MensalistaComPagamentos item;
        item.mensalista.id = "m1";
        item.mensalista.nome = "Carla";
        item.mensalista.ativo = true;
        item.mensalista.criadoEm = localEm(3, 15);
        item.mensalista.diaVencimento = 10;
        item.mensalista.valorMensal = 15000;
        // Only the month of a payment varies between rows. The month also serves as the payment's
        // id, which keeps ids distinct inside one card.
        for (const QString& comp : c.pagos) {
            PagamentoMensalidade p;
            p.id = comp;
            p.competencia = comp;
            p.valor = 15000;
            p.pagoEm = localEm(3, 16);
            item.pagamentos.append(p);
        }
        const CartaoMensalista cartao = montarCartao(item, QDate(2026, c.mes, c.dia), {});
        // The row's name is streamed into each check, since all rows share these lines and a
        // failure would not say which one broke.
        EXPECT_EQ(cartao.chip, c.chip) << c.nome;
        EXPECT_EQ(cartao.corChip, c.cor) << c.nome;
        EXPECT_EQ(textosPagaveis(cartao), c.botoes) << c.nome;
    }
}

// Four customers, one for each state a card can show here: Carla late, Bruno still to pay, Davi up
// to date and Elis deactivated. Today is 5 April for all of them.
TEST_F(MensalistasTest, CartaoPelaTelaEResumoSoDosAtivos) {
    const Vaga a1 = novaVaga("A1");
    const Mensalista carla = cliente("Carla", localEm(3, 15), 10, 15000, a1.id, "abc1234");
    const Mensalista bruno = cliente("Bruno", localEm(4, 1), 10, 20000);
    const Mensalista davi = cliente("Davi", localEm(3, 1), 10, 10000);
    Mensalista elis = cliente("Elis", localEm(3, 1), 10, 30000);
    relogio.definir(localEm(4, 5));
    pagamento(davi, "2026-03");
    // Less than Davi's fee of 10000. The month still counts as paid, and the summary adds the 9000
    // received, not the fee.
    pagamento(davi, "2026-04", 9000);
    pagamento(elis, "2026-04", 30000);
    // Deactivated after paying April, so the test can tell whether her 30000 leaks into the
    // summary.
    elis = esperar(mensalistas.atualizar(
        elis, AlteracaoMensalista{.ativo = false, .autorId = dono.id, .diaVencimento = 10,
                                  .nome = "Elis", .valorMensal = 30000}));

    auto vm = abrir();
    // By name, inactive ones too.
    ASSERT_EQ(vm->cartoes().quantidade(), 4);
    // Carla was created first, so Bruno in the first row shows that the order is by name and not
    // by creation.
    EXPECT_EQ(vm->cartoes().em(0).nome, "Bruno");
    const CartaoMensalista& c = cartao(*vm, carla.id);
    // The plate was given as "abc1234" and appears in capitals with its hyphen. Parts are joined
    // by a dot; a customer without plate or spot gets a shorter line, as a later test shows.
    EXPECT_EQ(c.subtitulo, "ABC-1234 · Vaga A1 · R$\u00A0150,00 · dia 10");
    EXPECT_EQ(c.chip, "1 mês atrasado");
    EXPECT_EQ(cartao(*vm, bruno.id).chip, "Vence dia 10");
    EXPECT_EQ(cartao(*vm, davi.id).chip, "Em dia");
    EXPECT_TRUE(cartao(*vm, davi.id).pagaveis.isEmpty());
    // Davi paid March first, yet April is on top: the latest month leads. Each line shows the
    // amount really paid, 90,00 for April.
    EXPECT_EQ(titulosPagamentos(cartao(*vm, davi.id)),
              (QStringList{"abr/2026 · R$\u00A090,00", "mar/2026 · R$\u00A0150,00"}));
    EXPECT_EQ(cartao(*vm, davi.id).pagamentos.first().toMap().value("subtitulo"),
              "Pago em 05/04/2026");

    // Deactivated: its chip, no payment button, its payments still listed.
    const CartaoMensalista& e = cartao(*vm, elis.id);
    EXPECT_EQ(e.chip, "Desativado");
    EXPECT_EQ(e.corChip, "contorno");
    EXPECT_TRUE(e.pagaveis.isEmpty());
    EXPECT_EQ(titulosPagamentos(e), QStringList{"abr/2026 · R$\u00A0300,00"});

    // Expected is 15000 + 20000 + 10000 = 45000, without Elis's 30000. Received is 9000, Davi's
    // April payment alone: his March payment belongs to another month and Elis is not active.
    EXPECT_EQ(vm->resumo(), (ResumoMensalistas{.ativos = 3, .emDia = 1, .aVencer = 1,
                                               .atrasados = 1, .previsto = 45000,
                                               .recebido = 9000}));
    EXPECT_EQ(vm->resumoValores(), "R$\u00A090,00 de R$\u00A0450,00");
    EXPECT_EQ(vm->resumoContagens(), "3 ativos · 1 em dia · 1 a vencer · 1 atrasados");

    // An open card stays open as the list changes, until closed.
    vm->alternar(carla.id);
    // Opening one card leaves the others as they were.
    EXPECT_TRUE(cartao(*vm, carla.id).aberto);
    EXPECT_FALSE(cartao(*vm, bruno.id).aberto);
    // Paid through the DAO and not through the view model, so the card can only change because the
    // list follows the database. With March settled, April is the one open month, and on the 5th
    // it is not yet late.
    pagamento(carla, "2026-03");
    ASSERT_TRUE(esperarAte([&] { return cartao(*vm, carla.id).chip == "Vence dia 10"; }));
    // The card has been built anew by now. The open state has to be carried over by id, or every
    // change in the data would close the card the user is reading.
    EXPECT_TRUE(cartao(*vm, carla.id).aberto);
    vm->alternar(carla.id);
    EXPECT_FALSE(cartao(*vm, carla.id).aberto);
}

TEST_F(MensalistasTest, SoOsSeisPagamentosMaisRecentes) {
    const Mensalista m = cliente("Carla", localEm(1, 2));
    // The clock moves to September so that the eight months paid below all lie in the past. It
    // then stands still, so all the payments share one payment date and the order of the list can
    // only come from the month.
    relogio.definir(localEm(9, 1));
    // Paid out of order: the card lists the latest months, latest first.
    for (const char* comp : {"2026-05", "2026-01", "2026-08", "2026-03", "2026-02", "2026-07",
                             "2026-04", "2026-06"})
        pagamento(m, comp);
    auto vm = abrir();
    // Eight payments are stored and six appear: August down to March. January and February drop
    // out as the oldest months, although January was the second one stored.
    EXPECT_EQ(titulosPagamentos(cartao(*vm, m.id)),
              (QStringList{"ago/2026 · R$\u00A0150,00", "jul/2026 · R$\u00A0150,00", "jun/2026 · R$\u00A0150,00",
                           "mai/2026 · R$\u00A0150,00", "abr/2026 · R$\u00A0150,00",
                           "mar/2026 · R$\u00A0150,00"}));
}

TEST_F(MensalistasTest, FormularioRecusaComATextoDaRegraENadaGrava) {
    auto vm = abrir();
    struct Caso {
        QString dia;
        QString telefone;
        QString valor;
        QString nome;
        QString erro;
    };
    // Each row breaks one rule and keeps the other fields valid, so the text must come from that
    // rule. Blank and unreadable input share a message, while a number outside 1 to 28 has its
    // own. Day 28 is the last one that every month has.
    const QList<Caso> casos{
        {"10", "", "", "Carla", "Informe o valor da mensalidade."},
        {"10", "", "abc", "Carla", "Informe o valor da mensalidade."},
        {" ", "", "150,00", "Carla", "Informe o dia do vencimento."},
        {"dez", "", "150,00", "Carla", "Informe o dia do vencimento."},
        {"0", "", "150,00", "Carla", "O vencimento deve ser entre o dia 1 e o dia 28."},
        {"31", "", "150,00", "Carla", "O vencimento deve ser entre o dia 1 e o dia 28."},
        {"10", "12345", "150,00", "Carla", "Telefone inválido. Use DDD + número."},
        {"10", "", "150,00", "  ", "Informe o nome do cliente."},
    };
    for (const Caso& c : casos) {
        // The arguments after the active flag are day, name, plate, phone, spot and amount, nearly
        // all plain text. Two of them swapped would still compile, so check the order when editing
        // these calls.
        const Desfecho d = desfechoDe(
            vm->salvarFormulario({}, true, c.dia, c.nome, {}, c.telefone, {}, c.valor));
        EXPECT_EQ(d.erro(), c.erro) << c.dia.toStdString() << " " << c.valor.toStdString();
        // The refusal is both the result of the call and the action's error, and the two must
        // agree. The rows run on one view model, so each refusal also has to replace the text of
        // the row before.
        EXPECT_EQ(vm->salvarAcao()->erro(), c.erro);
    }
    // A refused form leaves no row behind and shows no notice: the text belongs to the form alone.
    EXPECT_EQ(contar("mensalistas"), 0);
    EXPECT_TRUE(casca.host.textos().isEmpty());
}

TEST_F(MensalistasTest, CriarEEditar) {
    const Vaga a1 = novaVaga("A1");
    auto vm = abrir();
    // A new customer's form.
    const QVariantMap novo = vm->formulario({}).toMap();
    // An empty id asks for a new customer's values: day 10 and active are filled in, while the fee
    // stays blank and so has to be typed.
    EXPECT_EQ(novo.value("dia"), "10");
    EXPECT_EQ(novo.value("ativo"), true);
    EXPECT_EQ(novo.value("valor"), "");

    // Brackets, blanks and a hyphen around 11 digits: only the digits count.
    EXPECT_TRUE(desfechoDe(vm->salvarFormulario({}, true, " 5 ", "Carla Souza", "abc1d23",
                                                "(11) 98765-4321", a1.id, "150,00"))
                    .ok());
    EXPECT_EQ(casca.host.textos(), QStringList{"sucesso: Mensalista cadastrado."});
    // The save has ended, but the list follows the database on its own and may arrive a moment
    // later, so the card is waited for.
    ASSERT_TRUE(esperarAte([&] { return vm->cartoes().quantidade() == 1; }));
    const auto salvo = guardados().first().mensalista;
    // Stored values are normalised: the phone as bare digits, " 5 " as the number 5 and "150,00"
    // as 15000 cents.
    EXPECT_EQ(salvo.telefone, "11987654321");
    EXPECT_EQ(salvo.diaVencimento, 5);
    EXPECT_EQ(salvo.valorMensal, 15000);
    EXPECT_EQ(salvo.vagaId, a1.id);

    // The way back for the form: 15000 becomes "150,00" again and the day is text, so saving
    // without touching anything would keep the same values.
    const QVariantMap existente = vm->formulario(salvo.id).toMap();
    EXPECT_EQ(existente.value("valor"), "150,00");
    EXPECT_EQ(existente.value("dia"), "5");
    EXPECT_EQ(existente.value("vagaId"), a1.id);
    // Index 0 is the entry for no fixed spot, which puts the first real spot, A1, at 1.
    EXPECT_EQ(vm->indiceVaga(a1.id), 1);

    // Editing: no notice; deactivated, it counts nowhere.
    EXPECT_TRUE(desfechoDe(vm->salvarFormulario(salvo.id, false, "5", "Carla Souza", "abc1d23",
                                                "", {}, "160,00"))
                    .ok());
    // Still the single notice from the creation above. An edit succeeds silently.
    EXPECT_EQ(casca.host.textos().size(), 1);
    ASSERT_TRUE(esperarAte([&] { return !vm->cartoes().em(0).ativo; }));
    const auto editado = guardados().first().mensalista;
    EXPECT_EQ(editado.valorMensal, 16000);
    // The empty spot passed above clears the stored one. An empty id is a real choice here, not a
    // field left alone.
    EXPECT_EQ(editado.vagaId, std::nullopt);
    // The only customer is now inactive, so the summary equals a default one, with every count and
    // amount at zero.
    EXPECT_EQ(vm->resumo(), ResumoMensalistas{});
}

TEST_F(MensalistasTest, VagaGuardadaQueSaiuDaPlantaFicaSemSerEscolhida) {
    const Vaga a1 = novaVaga("A1");
    const Vaga b1 = novaVaga("B1");
    // The customer points at B1 before B1 is removed. Removing it does not touch the customer,
    // whose stored id now has no entry in the list of spots.
    const Mensalista m = cliente("Carla", localEm(3, 15), 10, 15000, b1.id);
    esperar(vagas.remover(b1.id, dono.id));
    auto vm = abrir();
    // With no listed spot and no plate, both parts disappear from the line, separators included.
    EXPECT_EQ(cartao(*vm, m.id).subtitulo, "R$\u00A0150,00 · dia 10");
    ASSERT_EQ(vm->opcoesVaga()->quantidade(), 2);
    EXPECT_EQ(vm->opcoesVaga()->valor(0, "rotulo"), "Sem vaga fixa");
    EXPECT_EQ(vm->opcoesVaga()->valor(1, "rotulo"), "Vaga A1");
    // The drop-down shows no choice, and saving keeps the stored spot.
    const QString guardada = vm->formulario(m.id).toMap().value("vagaId").toString();
    EXPECT_EQ(guardada, b1.id);
    // Minus one means a stored spot that is not on offer, zero means no spot at all. If both gave
    // 0, the form would show "Sem vaga fixa" for a customer who still has a spot stored.
    EXPECT_EQ(vm->indiceVaga(guardada), -1);
    EXPECT_EQ(vm->indiceVaga({}), 0);
    // Only the day changes, to 12. The unlisted id is handed back as it came and must be accepted,
    // otherwise such a customer could not be edited without losing the spot.
    EXPECT_TRUE(desfechoDe(vm->salvarFormulario(m.id, true, "12", "Carla", {}, {}, guardada,
                                                "150,00"))
                    .ok());
    EXPECT_EQ(guardados().first().mensalista.vagaId, b1.id);
    EXPECT_EQ(guardados().first().mensalista.diaVencimento, 12);
}

// One month through its whole life: proposed, refused for want of an amount, paid, refused as
// already paid, reversed and payable again.
TEST_F(MensalistasTest, PagarEEstornarUmMes) {
    const Mensalista m = cliente("Carla", localEm(4, 2));
    relogio.definir(localEm(4, 5));
    auto vm = abrir();
    EXPECT_EQ(vm->tituloPagamento(m.id, "2026-04"), "Carla · abr/2026");
    EXPECT_EQ(vm->valorSugerido(m.id), "150,00");

    // An emptied amount is refused under the field.
    EXPECT_EQ(desfechoDe(vm->pagar(m.id, "2026-04", "")).erro(), "Informe o valor pago.");
    // Zero is treated like an empty field, with the same text.
    EXPECT_EQ(desfechoDe(vm->pagar(m.id, "2026-04", "0,00")).erro(), "Informe o valor pago.");

    // Ten reais under the fee of 150,00. A month is paid as soon as it has a payment, whatever the
    // amount, so the chip turns to "Em dia" and the summary receives 14000.
    EXPECT_TRUE(desfechoDe(vm->pagar(m.id, "2026-04", "140,00")).ok());
    EXPECT_EQ(casca.host.textos().last(), "sucesso: Pagamento de abr/2026 registrado.");
    ASSERT_TRUE(esperarAte([&] { return cartao(*vm, m.id).chip == "Em dia"; }));
    EXPECT_TRUE(cartao(*vm, m.id).pagaveis.isEmpty());
    EXPECT_EQ(vm->resumo().recebido, 14000);
    // A second payment for the same month fails with a rule's text. That differs from the refusal
    // of a second tap, which concerns an action still running.
    EXPECT_EQ(desfechoDe(vm->pagar(m.id, "2026-04", "150,00")).erro(), "abr/2026 já está pago.");

    // Reversing takes the payment's id, while the question's title takes the month. The id is read
    // from the card, as the page has to do.
    const QString pagamentoId =
        cartao(*vm, m.id).pagamentos.first().toMap().value("pagamentoId").toString();
    EXPECT_EQ(vm->tituloEstorno("2026-04"), "Estornar abr/2026?");
    EXPECT_TRUE(desfechoDe(vm->estornarPagamento(pagamentoId)).ok());
    EXPECT_EQ(casca.host.textos().last(), "info: Pagamento de abr/2026 estornado.");
    // The month is payable again, the summary's received amount drops.
    ASSERT_TRUE(esperarAte([&] { return !cartao(*vm, m.id).pagaveis.isEmpty(); }));
    // Back where it began: on 5 April the month is open but not late, so the label has no
    // "(atrasado)".
    EXPECT_EQ(textosPagaveis(cartao(*vm, m.id)), QStringList{"Registrar abr/2026"});
    EXPECT_TRUE(cartao(*vm, m.id).pagamentos.isEmpty());
    EXPECT_EQ(vm->resumo().recebido, 0);
    // Reversed payments stay in the file, marked.
    EXPECT_EQ(contar("pagamentos_mensalidade"), 1);
}

TEST_F(MensalistasTest, SegundoToqueNaoRepeteNenhumaAcao) {
    const Mensalista m = cliente("Carla", localEm(4, 2));
    relogio.definir(localEm(4, 5));
    auto vm = abrir();
    {
        // Two "Salvar" taps: one customer.
        QFuture<Desfecho> primeira;
        {
            // Keeps the database busy, so the first save stays pending until this inner block
            // ends. The future is declared outside the block because it is only awaited after the
            // database is free; awaiting it inside would never see it finish.
            BancoOcupado ocupado(banco);
            primeira =
                vm->salvarFormulario({}, true, "10", "Bruno", {}, {}, {}, "100,00");
            EXPECT_TRUE(vm->salvarAcao()->ocupada());
            // The refusal has to come from the action itself, without the database. A second save
            // that went on to the database would be stuck behind it here.
            EXPECT_EQ(desfechoDe(vm->salvarFormulario({}, true, "10", "Bruno", {}, {}, {},
                                                      "100,00"))
                          .tipo,
                      Desfecho::Tipo::recusada);
        }
        EXPECT_TRUE(desfechoDe(primeira).ok());
        EXPECT_FALSE(vm->salvarAcao()->ocupada());
        // Carla, created at the start, plus one Bruno.
        EXPECT_EQ(contar("mensalistas"), 2);
    }
    {
        // Two "Registrar pagamento" taps: one payment.
        QFuture<Desfecho> primeira;
        {
            BancoOcupado ocupado(banco);
            primeira = vm->pagar(m.id, "2026-04", "150,00");
            EXPECT_EQ(desfechoDe(vm->pagar(m.id, "2026-04", "150,00")).tipo,
                      Desfecho::Tipo::recusada);
        }
        EXPECT_TRUE(desfechoDe(primeira).ok());
        EXPECT_EQ(contar("pagamentos_mensalidade"), 1);
    }
    // The payment's id is only known once the card shows the payment, and that update comes after
    // the action has ended.
    ASSERT_TRUE(esperarAte([&] { return !cartao(*vm, m.id).pagamentos.isEmpty(); }));
    const QString pagamentoId =
        cartao(*vm, m.id).pagamentos.first().toMap().value("pagamentoId").toString();
    {
        QFuture<Desfecho> primeira;
        {
            BancoOcupado ocupado(banco);
            primeira = vm->estornarPagamento(pagamentoId);
            EXPECT_EQ(desfechoDe(vm->estornarPagamento(pagamentoId)).tipo,
                      Desfecho::Tipo::recusada);
        }
        EXPECT_TRUE(desfechoDe(primeira).ok());
    }
    // Three notices for six calls: the refused ones said nothing.
    EXPECT_EQ(casca.host.textos(),
              (QStringList{"sucesso: Mensalista cadastrado.",
                           "sucesso: Pagamento de abr/2026 registrado.",
                           "info: Pagamento de abr/2026 estornado."}));
}

// The view model is disposed of while its payment waits for the busy database, as when the user
// leaves the page. The caller still gets an outcome, `interrompida`, instead of a future that
// never ends, and no notice reaches the shell.
TEST_F(MensalistasTest, DescartadaDuranteOPagamentoNaoMostraNada) {
    const Mensalista m = cliente("Carla", localEm(4, 2));
    auto vm = abrir();
    QFuture<Desfecho> pendente;
    {
        BancoOcupado ocupado(banco);
        pendente = vm->pagar(m.id, "2026-04", "150,00");
        vm->dispose();
    }
    EXPECT_EQ(desfechoDe(pendente).tipo, Desfecho::Tipo::interrompida);
    EXPECT_TRUE(casca.host.textos().isEmpty());
}

// No customer or payment exists here, so both ids are unknown. Each action answers with a general
// phrase and does not fail with an exception, which covers an item that vanished between drawing
// and tapping.
TEST_F(MensalistasTest, UmPagamentoQueJaNaoEstaNaListaDaAFraseFixa) {
    auto vm = abrir();
    EXPECT_EQ(desfechoDe(vm->estornarPagamento("sumido")).erro(), "Não foi possível concluir.");
    EXPECT_EQ(desfechoDe(vm->pagar("sumido", "2026-01", "10,00")).erro(),
              "Não foi possível concluir.");
}

} // namespace
} // namespace vallora
