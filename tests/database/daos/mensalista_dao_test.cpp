/*
 * Exercises the DAO for monthly customers: creating, changing and deactivating them, recording and
 * reversing their payments, and listing them with those payments by lot. Fixture helpers build
 * valid input, so a test overrides just the fields it is about. mensagemDe gives a refusal's text,
 * empty on success, and a despejo before and after shows that a refusal wrote nothing. atualizar
 * takes the copy a screen loaded plus the wanted values, which is why some tests hold on to older
 * copies. Amounts are whole cents.
 */
#include "dao_teste.h"
#include "database/daos/mensalista_dao.h"
#include "turno_patio_teste.h"

namespace vallora {
namespace {

using namespace teste;

class MensalistaDaoTest : public BancoTeste {
protected:
    void SetUp() override {
        // Runs before each test. The tests refer to ids such as lot e1 and spot g1 without
        // creating them.
        sql([](Sqlite& db) { patio::semear(db); });
    }

    // A valid customer with no phone and no spot; an empty placa means no plate. The fee of 15000
    // cents is 150.00.
    static NovoMensalista novo(const QString& nome, const QString& placa = {},
                               const QString& lote = "e1") {
        // Designated initialisers must follow the order in which the struct declares its fields,
        // so a new field has to go in at its declared place.
        return NovoMensalista{.autorId = "u1",
                              .diaVencimento = 10,
                              .estacionamentoId = lote,
                              .nome = nome,
                              .placa = placa,
                              .valorMensal = 15000};
    }

    // Copies a customer's current values into a change request, so that saving it untouched
    // changes no field. A missing plate or phone becomes an empty string, the input form for
    // "none". The default author u2 differs from the creator u1, which lets a test see who wrote
    // last.
    static AlteracaoMensalista alteracao(const Mensalista& m, const QString& autor = "u2") {
        return AlteracaoMensalista{.ativo = m.ativo,
                                   .autorId = autor,
                                   .diaVencimento = m.diaVencimento,
                                   .nome = m.nome,
                                   .placa = m.placa.value_or(QString()),
                                   .telefone = m.telefone.value_or(QString()),
                                   .vagaId = m.vagaId,
                                   .valorMensal = m.valorMensal};
    }

    // competencia is the month being paid, written as year and month like "2025-03"; it is
    // independent of pagoEm, the moment of payment.
    static NovoPagamento pagamento(const Mensalista& m, const QString& competencia,
                                   qint64 valor = 15000) {
        return NovoPagamento{.autorId = "u2",
                             .competencia = competencia,
                             .mensalistaId = m.id,
                             .pagoEm = T0,
                             .valor = valor};
    }

    // Reads the row again, so a test can check what was stored and not just what the DAO returned.
    Mensalista armazenado(const QString& id) {
        return sql([id](Sqlite& db) { return exigirPorId<Mensalista>(db, id); });
    }

    // Loads the list once through the DAO's _carregar, without a subscription; the live version
    // through observar has its own test.
    QList<MensalistaComPagamentos> lista(const QString& lote = "e1") {
        return sql([this, lote](Sqlite& db) { return dao._carregar(db, lote); });
    }

    Relogio relogio;
    MensalistaDao dao{banco};
};

TEST_F(MensalistaDaoTest, CriaAtivoComOsDadosNormalizadosEOEvento) {
    NovoMensalista d = novo("  Ana Souza  ", "abc-1234");
    d.telefone = "(11) 98765-4321";
    d.vagaId = "g1";
    const Mensalista m = esperar(dao.criar(d));
    EXPECT_EQ(m.nome, "Ana Souza");
    // Plate and phone are stored in one form however they were typed: the plate in upper case
    // without its hyphen, the phone as digits alone.
    EXPECT_EQ(m.placa, "ABC1234");
    EXPECT_EQ(m.telefone, "11987654321");
    EXPECT_EQ(m.vagaId, "g1");
    EXPECT_EQ(m.valorMensal, 15000);
    EXPECT_EQ(m.diaVencimento, 10);
    EXPECT_TRUE(m.ativo);
    EXPECT_EQ(m.estacionamentoId, "e1");
    EXPECT_EQ(m.autorId, "u1");
    EXPECT_EQ(m.criadoEm, relogio.agora());
    EXPECT_EQ(m.alteradoEm, relogio.agora());
    EXPECT_EQ(armazenado(m.id), m);
    const auto ev = eventos();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].entidade, "mensalista");
    EXPECT_EQ(ev[0].entidadeId, m.id);
    EXPECT_EQ(ev[0].campo, "registro");
    EXPECT_EQ(ev[0].valorNovo, "Ana Souza");
    EXPECT_EQ(ev[0].autorId, "u1");

    // Fields left out are stored as missing values, not as empty texts.
    const Mensalista s = esperar(dao.criar(novo("Bruno")));
    EXPECT_EQ(s.placa, std::nullopt);
    EXPECT_EQ(s.telefone, std::nullopt);
    EXPECT_EQ(s.vagaId, std::nullopt);
}

TEST_F(MensalistaDaoTest, ChecagensDosDados) {
    // One row of the table: mudar alters a valid record, mensagem is the expected refusal, and
    // conferir, when set, inspects the customer returned by an accepted case.
    struct Caso {
        const char* nome;
        std::function<void(NovoMensalista&)> mudar;
        QString mensagem; // empty: accepted
        std::function<void(const Mensalista&)> conferir{};
    };
    // The longest accepted name. Lambdas in the table capture it by reference, so it must be
    // declared before the table and live as long.
    const QString oitenta(80, u'x');
    const std::vector<Caso> casos{
        {"nome vazio", [](auto& d) { d.nome = "   "; }, "Informe o nome do cliente."},
        {"80 letras", [&](auto& d) { d.nome = " " + oitenta + " "; }, "",
         [&](const Mensalista& m) {
             // The limit applies after trimming: 82 characters go in and 80 are stored.
             EXPECT_EQ(m.nome, oitenta);
         }},
        {"81 letras", [&](auto& d) { d.nome = oitenta + u'y'; },
         "O nome pode ter no máximo 80 letras."},
        {"mensalidade zero", [](auto& d) { d.valorMensal = 0; }, "Informe o valor da mensalidade."},
        {"mensalidade de um centavo", [](auto& d) { d.valorMensal = 1; }, ""},
        {"dia 0", [](auto& d) { d.diaVencimento = 0; },
         "O vencimento deve ser entre o dia 1 e o dia 28."},
        {"dia 29", [](auto& d) { d.diaVencimento = 29; },
         "O vencimento deve ser entre o dia 1 e o dia 28."},
        {"dia 28", [](auto& d) { d.diaVencimento = 28; }, ""},
        {"dia 1", [](auto& d) { d.diaVencimento = 1; }, ""},
        {"telefone de 9", [](auto& d) { d.telefone = "98765-4321"; },
         "Telefone inválido. Use DDD + número."},
        {"telefone de 14", [](auto& d) { d.telefone = "55 11 98765 43210"; },
         "Telefone inválido. Use DDD + número."},
        {"telefone só de pontuação", [](auto& d) { d.telefone = "( ) - "; }, "",
         [](const Mensalista& m) {
             // Without digits there is nothing left of the number, so it counts as no phone and is
             // not refused as too short.
             EXPECT_EQ(m.telefone, std::nullopt);
         }},
        {"telefone de 13", [](auto& d) { d.telefone = "+55 (11) 98765-4321"; }, "",
         [](const Mensalista& m) {
             // Digits alone are counted: this number has 13 and passes, while the ones with 9 and
             // 14 above are refused.
             EXPECT_EQ(m.telefone, "5511987654321");
         }},
        {"placa inválida", [](auto& d) { d.placa = "ABC12"; }, "Placa fora dos formatos aceitos."},
        {"placa Mercosul", [](auto& d) { d.placa = " bra 2e19 "; }, "",
         [](const Mensalista& m) {
             // Spaces inside the plate are dropped as well as those around it.
             EXPECT_EQ(m.placa, "BRA2E19");
         }},
        {"placa em branco", [](auto& d) { d.placa = "  "; }, "",
         [](const Mensalista& m) {
             EXPECT_EQ(m.placa, std::nullopt);
         }},
        {"nome antes da mensalidade",
         [](auto& d) {
             // This case and the next three break two rules at once. The message that comes back
             // fixes the order of the checks: name, fee, due day, phone, plate.
             d.nome = "";
             d.valorMensal = 0;
         },
         "Informe o nome do cliente."},
        {"mensalidade antes do dia",
         [](auto& d) {
             d.valorMensal = 0;
             d.diaVencimento = 40;
         },
         "Informe o valor da mensalidade."},
        {"dia antes do telefone",
         [](auto& d) {
             d.diaVencimento = 40;
             d.telefone = "1";
         },
         "O vencimento deve ser entre o dia 1 e o dia 28."},
        {"telefone antes da placa",
         [](auto& d) {
             d.telefone = "1";
             d.placa = "x";
         },
         "Telefone inválido. Use DDD + número."},
    };
    int i = 0;
    for (const auto& c : casos) {
        // The database is shared by the whole loop, so customers accepted earlier remain. A plate
        // accepted in one case would be refused as taken in a later one.
        NovoMensalista d = novo(QStringLiteral("Cliente %1").arg(i++));
        c.mudar(d);
        const auto antes = despejo(banco);
        // The future is kept because an accepted case reads its result again below, after
        // mensagemDe has waited for it.
        auto f = dao.criar(d);
        EXPECT_EQ(mensagemDe(f), c.mensagem) << c.nome;
        if (!c.mensagem.isEmpty())
            EXPECT_EQ(despejo(banco), antes) << c.nome;
        else if (c.conferir)
            c.conferir(f.result());
    }
}

TEST_F(MensalistaDaoTest, PlacaDeOutroClienteAtivoDoEstacionamento) {
    const Mensalista ana = esperar(dao.criar(novo("Ana", "ABC1234")));
    const Mensalista mercosul = esperar(dao.criar(novo("Bia", "BRA2E19")));
    // The typed plate is normalised before the comparison, so "abc-1234" meets the stored ABC1234.
    // The message shows the older format with its hyphen and the Mercosul format without one.
    EXPECT_EQ(mensagemDe(dao.criar(novo("Caio", "abc-1234"))), "A placa ABC-1234 já é de Ana.");
    EXPECT_EQ(mensagemDe(dao.criar(novo("Caio", "bra2e19"))), "A placa BRA2E19 já é de Bia.");
    // Another lot's customer does not hold the plate here.
    EXPECT_EQ(mensagemDe(dao.criar(novo("Duda", "ABC1234", "e2"))), "");
    // Saving a customer with its own unchanged plate passes.
    EXPECT_EQ(mensagemDe(dao.atualizar(ana, alteracao(ana))), "");
    // Changing to a plate held by another active customer does not.
    AlteracaoMensalista troca = alteracao(mercosul);
    troca.placa = "ABC1234";
    EXPECT_EQ(mensagemDe(dao.atualizar(mercosul, troca)), "A placa ABC-1234 já é de Ana.");
}

TEST_F(MensalistaDaoTest, DesativadoLiberaAPlacaEReativarVerificaDeNovo) {
    const Mensalista ana = esperar(dao.criar(novo("Ana", "ABC1234")));
    AlteracaoMensalista sai = alteracao(ana);
    sai.ativo = false;
    const Mensalista inativa = esperar(dao.atualizar(ana, sai));
    EXPECT_FALSE(inativa.ativo);
    EXPECT_FALSE(armazenado(ana.id).ativo);
    const auto ev = eventos();
    // One event comes from the creation and one from the deactivation. Booleans are audited as the
    // texts "true" and "false".
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[1].campo, "ativo");
    EXPECT_EQ(ev[1].valorAnterior, "true");
    EXPECT_EQ(ev[1].valorNovo, "false");

    // While Ana is inactive, Bia may take the plate; Ana cannot come back
    // with it.
    const Mensalista bia = esperar(dao.criar(novo("Bia", "abc1234")));
    AlteracaoMensalista volta = alteracao(inativa);
    volta.ativo = true;
    const auto antes = despejo(banco);
    // The plate itself does not change here; turning ativo back on is enough to have it checked
    // again.
    EXPECT_EQ(mensagemDe(dao.atualizar(inativa, volta)), "A placa ABC-1234 já é de Bia.");
    EXPECT_EQ(despejo(banco), antes);

    // Two active customers with one plate (as a merge may leave them): either
    // can still be deactivated.
    sql([ana](Sqlite& db) {
        // Direct SQL goes around the plate check and produces a state that the DAO refuses to
        // create.
        db.executar("UPDATE mensalistas SET ativo = 1 WHERE id = ?", {ana.id});
    });
    // Read again so that the copy says active like the row; inativa is out of date by now.
    const Mensalista anaAtiva = armazenado(ana.id);
    AlteracaoMensalista desliga = alteracao(anaAtiva);
    desliga.ativo = false;
    EXPECT_EQ(mensagemDe(dao.atualizar(anaAtiva, desliga)), "");
    (void)bia;
}

TEST_F(MensalistaDaoTest, AtualizaECompararComALinhaArmazenada) {
    const Mensalista carregado = esperar(dao.criar(novo("Ana", "ABC1234")));
    relogio.avancar(minutos(5));
    // Another screen changes the fee and the name meanwhile.
    AlteracaoMensalista outra = alteracao(carregado, "u3");
    outra.valorMensal = 20000;
    outra.nome = "Ana Maria";
    esperar(dao.atualizar(carregado, outra));

    relogio.avancar(minutos(5));
    // This screen still holds the first copy: it changes the due day and the
    // name, and sends the fee it loaded.
    AlteracaoMensalista esta = alteracao(carregado, "u2");
    esta.diaVencimento = 15;
    esta.nome = "  Ana Souza ";
    esta.telefone = "11 3456 7890";
    esta.vagaId = "g2";
    // The copy passed in is stale: the row already says 20000 and "Ana Maria". The save still goes
    // through and the request's values win in full, including the fee of 15000 this screen merely
    // loaded.
    const Mensalista novo = esperar(dao.atualizar(carregado, esta));
    EXPECT_EQ(novo.id, carregado.id);
    EXPECT_EQ(novo.criadoEm, carregado.criadoEm);
    EXPECT_EQ(novo.estacionamentoId, "e1");
    EXPECT_EQ(novo.alteradoEm, relogio.agora());
    EXPECT_EQ(novo.autorId, "u2");
    EXPECT_EQ(novo.nome, "Ana Souza");
    EXPECT_EQ(novo.valorMensal, 15000);
    EXPECT_EQ(novo.diaVencimento, 15);
    EXPECT_EQ(novo.telefone, "1134567890");
    EXPECT_EQ(novo.vagaId, "g2");
    EXPECT_EQ(armazenado(carregado.id), novo);

    auto ev = eventos();
    ev.erase(ev.begin(), ev.begin() + 3); // creation and the other screen's two
    struct Esperado {
        QString campo;
        std::optional<QString> anterior, novo;
    };
    // The previous values come from the stored row, not from the copy that was passed in. Against
    // that copy the fee would go from 15000 to 15000 and leave no event; against the row it is
    // 20000 to 15000. The plate did not change and is absent. The order of the entries is the
    // order in which the events are written.
    const std::vector<Esperado> esperados{
        {"nome", "Ana Maria", "Ana Souza"}, {"telefone", std::nullopt, "1134567890"},
        {"vagaId", std::nullopt, "g2"},     {"valorMensal", "20000", "15000"},
        {"diaVencimento", "10", "15"},
    };
    // Stops the test on a size mismatch, before the loop could index past the end of esperados.
    ASSERT_EQ(ev.size(), esperados.size());
    for (size_t i = 0; i < ev.size(); ++i) {
        EXPECT_EQ(ev[i].campo, esperados[i].campo);
        EXPECT_EQ(ev[i].valorAnterior, esperados[i].anterior) << esperados[i].campo.toStdString();
        EXPECT_EQ(ev[i].valorNovo, esperados[i].novo) << esperados[i].campo.toStdString();
        EXPECT_EQ(ev[i].autorId, "u2");
        EXPECT_EQ(ev[i].entidadeId, carregado.id);
    }

    // Saving what is stored again writes no event.
    const auto n = eventos().size();
    esperar(dao.atualizar(novo, alteracao(novo)));
    EXPECT_EQ(eventos().size(), n);
}

TEST_F(MensalistaDaoTest, AtualizarUmClienteQueNaoExisteFalhaSemRastro) {
    // Starts from a real customer so that its values pass the checks; the unknown id is then the
    // one reason for the failure.
    Mensalista fantasma = esperar(dao.criar(novo("Ana")));
    fantasma.id = "nenhum";
    const auto antes = despejo(banco);
    EXPECT_THROW(esperar(dao.atualizar(fantasma, alteracao(fantasma))), ErroLinhaAusente);
    EXPECT_EQ(despejo(banco), antes);
}

TEST_F(MensalistaDaoTest, MesDoPagamentoEValor) {
    const Mensalista m = esperar(dao.criar(novo("Ana")));
    const auto antes = despejo(banco);
    // The month must be four ASCII digits, a hyphen and 01 to 12, with nothing around it. The
    // trailing newline matters because in many regular expression engines "$" also matches just
    // before a final newline; the full-width digits matter because a Unicode digit class would
    // take them.
    for (const char* c : {"2025-13", "2025-1", "25-03", "2025-00", "2025/03", "2025-03\n",
                          " 2025-03", "２０２５-03", ""})
        EXPECT_EQ(mensagemDe(dao.registrarPagamento(pagamento(m, c))), "Mês inválido.") << c;
    EXPECT_EQ(mensagemDe(dao.registrarPagamento(pagamento(m, "2025-03", 0))),
              "Informe o valor pago.");
    EXPECT_EQ(mensagemDe(dao.registrarPagamento(pagamento(m, "2025-03", -5))),
              "Informe o valor pago.");
    // With both values wrong, the month is reported before the amount.
    EXPECT_EQ(mensagemDe(dao.registrarPagamento(pagamento(m, "2025-13", 0))), "Mês inválido.");
    EXPECT_EQ(despejo(banco), antes);
    // The first and last months pass, and the year has no lower bound. Different months are used
    // because one customer can pay a month just once.
    for (const char* c : {"2025-01", "2025-12", "0000-10"})
        EXPECT_EQ(mensagemDe(dao.registrarPagamento(pagamento(m, c))), "") << c;
}

TEST_F(MensalistaDaoTest, PagaEstornaEPagaDeNovo) {
    // Pins the local zone, so the conversion below does not depend on the machine running the
    // test.
    FusoHorario::Escopo fuso("America/Sao_Paulo");
    const Mensalista m = esperar(dao.criar(novo("Ana")));
    NovoPagamento d = pagamento(m, "2025-03");
    // 21:30 in São Paulo, three hours behind UTC, is 00:30 UTC on the following day, which is the
    // value expected back.
    d.pagoEm = Instante::local(QDate(2025, 3, 10), QTime(21, 30));
    const PagamentoMensalidade p = esperar(dao.registrarPagamento(d));
    EXPECT_EQ(p.mensalistaId, m.id);
    EXPECT_EQ(p.competencia, "2025-03");
    EXPECT_EQ(p.valor, 15000);
    EXPECT_EQ(p.pagoEm, Instante::utc(QDate(2025, 3, 11), QTime(0, 30)));
    EXPECT_TRUE(p.pagoEm.ehUtc());
    EXPECT_FALSE(p.anulado);
    EXPECT_EQ(p.autorId, "u2");
    EXPECT_EQ(p.criadoEm, relogio.agora());
    auto ev = eventos();
    ASSERT_EQ(ev.size(), 2u);
    // The event is filed under the customer, not under the payment's own id, and its text joins
    // the month with the amount in cents.
    EXPECT_EQ(ev[1].campo, "pagamento");
    EXPECT_EQ(ev[1].entidade, "mensalista");
    EXPECT_EQ(ev[1].entidadeId, m.id);
    EXPECT_EQ(ev[1].valorAnterior, std::nullopt);
    EXPECT_EQ(ev[1].valorNovo, "mar/2025: 15000");
    EXPECT_EQ(ev[1].autorId, "u2");

    const auto pago = despejo(banco);
    // The amount differs from the first payment's, yet the call is refused: what must be unique is
    // the customer and month.
    EXPECT_EQ(mensagemDe(dao.registrarPagamento(pagamento(m, "2025-03", 100))),
              "mar/2025 já está pago.");
    EXPECT_EQ(despejo(banco), pago);
    // Another month, and the same month of another customer, are free.
    const Mensalista bia = esperar(dao.criar(novo("Bia")));
    esperar(dao.registrarPagamento(pagamento(m, "2025-04")));
    esperar(dao.registrarPagamento(pagamento(bia, "2025-03")));

    relogio.avancar(minutos(10));
    esperar(dao.anularPagamento(p.id, "u1"));
    // Reversal keeps the row and marks it. The amount and payment time stay as evidence of what
    // was paid, while author and alteradoEm become those of the reversal.
    const auto estornado =
        sql([id = p.id](Sqlite& db) { return exigirPorId<PagamentoMensalidade>(db, id); });
    EXPECT_TRUE(estornado.anulado);
    EXPECT_EQ(estornado.alteradoEm, relogio.agora());
    EXPECT_EQ(estornado.autorId, "u1");
    EXPECT_EQ(estornado.pagoEm, p.pagoEm);
    EXPECT_EQ(estornado.valor, p.valor);
    ev = eventos();
    EXPECT_EQ(ev.back().campo, "pagamento");
    EXPECT_EQ(ev.back().entidadeId, m.id);
    EXPECT_EQ(ev.back().valorAnterior, "mar/2025: 15000");
    EXPECT_EQ(ev.back().valorNovo, "estornado");
    EXPECT_EQ(ev.back().autorId, "u1");

    // A second reversal changes nothing.
    const auto depois = despejo(banco);
    // Sent by another user, so a write that merely renewed the author would show up in the
    // snapshot.
    esperar(dao.anularPagamento(p.id, "u2"));
    EXPECT_EQ(despejo(banco), depois);

    // A reversed payment frees its month, and the new payment may have another amount.
    const PagamentoMensalidade outro =
        esperar(dao.registrarPagamento(pagamento(m, "2025-03", 14000)));
    // The list leaves out reversed payments: of Ana's three rows, April and the new March remain.
    // Ana is at index 0 because the list goes by name.
    const auto l = lista();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].mensalista.id, m.id);
    EXPECT_EQ(l[0].competenciasPagas(), (QSet<QString>{"2025-03", "2025-04"}));
    for (const auto& x : l[0].pagamentos)
        EXPECT_NE(x.id, p.id);
    EXPECT_EQ(l[0].pagamentos.size(), 2);
    (void)outro;

    EXPECT_THROW(esperar(dao.anularPagamento("nenhum", "u1")), ErroLinhaAusente);
}

TEST_F(MensalistaDaoTest, ClienteInativoPodePagar) {
    const Mensalista m = esperar(dao.criar(novo("Ana")));
    AlteracaoMensalista sai = alteracao(m);
    sai.ativo = false;
    // Being inactive does not block payments, so an outstanding month can still be settled after a
    // customer leaves.
    const Mensalista inativo = esperar(dao.atualizar(m, sai));
    EXPECT_EQ(mensagemDe(dao.registrarPagamento(pagamento(inativo, "2026-01"))), "");
}

TEST_F(MensalistaDaoTest, ListaDoEstacionamentoEmOrdemDeNome) {
    // Inserted out of order and with mixed case and accents, so the expected order cannot come
    // from insertion.
    for (const char* nome : {"ana", "Zé", "Álvaro", "Ana", "Bruno"})
        esperar(dao.criar(novo(nome)));
    esperar(dao.criar(novo("Norte", {}, "e2")));
    const auto inicial = lista();
    ASSERT_EQ(inicial.size(), 5);
    // In the list's order index 1 is Bruno. He is deactivated to show that inactive customers stay
    // listed.
    AlteracaoMensalista sai = alteracao(inicial[1].mensalista);
    sai.ativo = false;
    esperar(dao.atualizar(inicial[1].mensalista, sai));

    QList<MensalistaComPagamentos> vista;
    int emissoes = 0;
    // The first list arrives without a write, and later ones after writes. Delivery is
    // asynchronous, so the test counts emissions and waits for a given number before it reads
    // vista.
    auto inscricao = dao.observar(&contexto, "e1", [&](const QList<MensalistaComPagamentos>& l) {
        vista = l;
        ++emissoes;
    });
    ASSERT_TRUE(aguardar([&] { return emissoes == 1; }));
    QStringList nomes;
    for (const auto& x : vista) {
        nomes << x.mensalista.nome;
        EXPECT_TRUE(x.pagamentos.isEmpty());
        EXPECT_EQ(x.mensalista.estacionamentoId, "e1");
    }
    // Binary order: upper case, then lower case, then accented letters.
    EXPECT_EQ(nomes, (QStringList{"Ana", "Bruno", "Zé", "ana", "Álvaro"}));
    EXPECT_FALSE(vista[1].mensalista.ativo);

    // A payment, and a write of another lot, re-run the list.
    esperar(dao.registrarPagamento(pagamento(vista[2].mensalista, "2026-01")));
    ASSERT_TRUE(aguardar([&] { return emissoes == 2; }));
    EXPECT_EQ(vista[2].pagamentos.size(), 1);
    esperar(dao.criar(novo("Outro norte", {}, "e2")));
    // Nothing in e1 changed, yet its list is delivered again: writes to the tables trigger a
    // re-run whichever lot they concern. The size stays at five because the new customer belongs
    // to e2.
    ASSERT_TRUE(aguardar([&] { return emissoes == 3; }));
    EXPECT_EQ(vista.size(), 5);
}

} // namespace
} // namespace vallora
