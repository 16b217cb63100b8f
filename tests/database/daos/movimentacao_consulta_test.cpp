/*
 * Checks how a movement is corrected and how movements are read back: one by one, as live lists,
 * as filtered history and by period. The tests set the clock relogio by hand or read it once, so
 * expected times are exact to the microsecond. Data goes in through the dao or straight by SQL,
 * and the outcome is judged by returned records, by audit events or by a dump of the database. The
 * live tests wait with aguardar for a delivery and call drenar before asserting that nothing new
 * came. The period test first pins down dao.listarNoPeriodo and then uses it as the reference for
 * the narrower reads of EstadiasDao.
 */
#include "movimentacao_teste.h"

#include "database/daos/estadias_dao.h"

#include <algorithm>
#include <tuple>

// The history filters below name only the criteria they set.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace vallora {
namespace {

using namespace teste;

// Adds a ready-made closed stay and a per-record view of the audit trail; the clock, database,
// spaces and dao are inherited or come from the teste namespace.
class CorrecaoConsultaTest : public MovimentacaoTeste {
public:
    // ABC-1234 entered 2 h ago in A3 and closed 1 h ago for R$ 15,00.
    Movimentacao fechada() {
        // Both times are relative to the clock at the call, so the stay lasts 60 minutes whenever
        // it is made. The exit empties A3, and the tests put XYZ9876 there afterwards.
        const auto m = entrar("ABC1234", a3.id, relogio.agora() - minutos(120));
        return sair(m, 1500, relogio.agora() - minutos(60));
    }
    // Keeps the order of eventos(), so back() is the record's latest event. Only the id is
    // compared, not the kind of entity.
    std::vector<EventoAuditoria> eventosDe(const QString& id) const {
        std::vector<EventoAuditoria> r;
        for (auto& e : eventos())
            if (e.entidadeId == id)
                r.push_back(e);
        return r;
    }
};

// Each case must be refused with exactly one message. Where a correction breaks two rules, the
// message shows which check runs first.
TEST_F(CorrecaoConsultaTest, OrdemDasVerificacoesDaCorrecao) {
    const auto aberta = entrar("BRA2E19", b1.id, relogio.agora() - minutos(30));
    const auto feita = fechada();
    // Has to come after fechada(), which uses A3 itself and leaves it empty.
    entrar("XYZ9876", a3.id);
    // The clock stands still during the loop, so offsets from this moment mean the same in each
    // case.
    const Instante agora = relogio.agora();
    using C = CorrecaoMovimentacao;
    struct Caso {
        const char* nome;
        QString id;
        C correcao;
        QString mensagem;
    };
    // The closed stay runs from 120 to 60 minutes ago: an entry moved to 59 minutes ago falls one
    // minute after the exit, and an exit moved to 121 minutes ago falls one minute before the
    // entry. The unknown id with -1 gets the amount's message, so that check precedes the lookup.
    // An amount of 0 on an open movement is refused too, because being set is what counts. The
    // future cases use 61 and 90 seconds and do not show where the limit lies.
    const std::vector<Caso> casos{
        {"inexistente", "nenhuma", C{.valorCobrado = 100}, "Movimentação não encontrada."},
        {"valor negativo antes de tudo", "nenhuma", C{.valorCobrado = -1},
         "O valor não pode ser negativo."},
        {"saída de aberta", aberta.id, C{.saidaInformadaEm = agora},
         "O veículo ainda está no pátio."},
        {"valor de aberta", aberta.id, C{.valorCobrado = 0}, "O veículo ainda está no pátio."},
        {"placa no pátio (aberta)", aberta.id, C{.placa = placa("XYZ9876")},
         "XYZ-9876 já está no pátio, na vaga A3."},
        // The plate check comes before the exit check.
        {"placa no pátio e saída", aberta.id,
         C{.placa = placa("xyz9876"), .saidaInformadaEm = agora},
         "XYZ-9876 já está no pátio, na vaga A3."},
        {"entrada no futuro (aberta)", aberta.id, C{.entradaInformadaEm = agora + segundos(61)},
         "O horário de entrada não pode ficar no futuro."},
        {"entrada depois da saída", feita.id, C{.entradaInformadaEm = agora - minutos(59)},
         "A saída não pode ser antes da entrada."},
        {"saída antes da entrada", feita.id, C{.saidaInformadaEm = agora - minutos(121)},
         "A saída não pode ser antes da entrada."},
        {"saída no futuro", feita.id, C{.saidaInformadaEm = agora + segundos(61)},
         "O horário de saída não pode ficar no futuro."},
        {"saída e entrada no futuro", feita.id,
         C{.entradaInformadaEm = agora + segundos(90), .saidaInformadaEm = agora + segundos(90)},
         "O horário de saída não pode ficar no futuro."},
        // A failure after the plate step undoes the new vehicle and the event.
        {"placa nova e saída inválida", feita.id,
         C{.placa = placa("QWE4R56"), .saidaInformadaEm = agora - minutos(500)},
         "A saída não pode ser antes da entrada."},
    };
    // Comparing the whole dump shows that a refusal leaves no trace in any table, and it also
    // keeps the cases independent of each other.
    const auto antes = despejo(banco);
    for (const auto& c : casos) {
        // mensagemDe gives an empty text on success, so a correction accepted by mistake fails
        // here as well.
        EXPECT_EQ(mensagemDe(dao.corrigir(dono, c.id, c.correcao)), c.mensagem) << c.nome;
        EXPECT_EQ(despejo(banco), antes) << c.nome;
    }
}

TEST_F(CorrecaoConsultaTest, CorrecoesAceitasEAuditadas) {
    const auto aberta = entrar("BRA2E19", b1.id, relogio.agora() - minutos(30));
    const auto feita = fechada();
    // Moves the clock past the moment of the entries, so that alteradoEm below can only match if
    // the correction wrote it anew.
    relogio.avancar(minutos(1));

    // Only the entry time of a vehicle still in the yard.
    const Instante novaEntrada = relogio.agora() - minutos(45);
    // The correction is made by u2, not by the owner: autorId of the record passes to whoever
    // changed it last.
    const auto c1 = esperar(dao.corrigir("u2", aberta.id, {.entradaInformadaEm = novaEntrada}));
    EXPECT_EQ(c1.entradaInformadaEm, novaEntrada);
    EXPECT_EQ(c1.alteradoEm, relogio.agora());
    EXPECT_EQ(c1.autorId, "u2");
    EXPECT_TRUE(c1.aberta());
    auto ev = eventosDe(aberta.id);
    EXPECT_EQ(ev.back().campo, "entradaInformadaEm");
    EXPECT_EQ(ev.back().valorNovo, textoDeDataJson(novaEntrada));

    // Only the amount of a closed one: exactly one event.
    const size_t n = eventos().size();
    // n counts the events of all records, so n + 1 also rules out an extra event on any other
    // record.
    const auto c2 = esperar(dao.corrigir(dono, feita.id, {.valorCobrado = 2000}));
    EXPECT_EQ(c2.valorCobrado, 2000);
    // Correcting the amount leaves the recorded exit time alone.
    EXPECT_EQ(c2.saidaRegistradaEm, feita.saidaRegistradaEm);
    ev = eventos();
    ASSERT_EQ(ev.size(), n + 1);
    EXPECT_EQ(ev.back().campo, "valorCobrado");
    // The audit trail keeps amounts as text in cents, not as formatted money.
    EXPECT_EQ(ev.back().valorAnterior, "1500");
    EXPECT_EQ(ev.back().valorNovo, "2000");

    // Times given in local time are stored in UTC; an entry and an amount
    // give one event each.
    const Instante e2 = relogio.agora() - minutos(150);
    // Zero is a valid amount for a closed stay; only negative ones are refused. The new entry, 150
    // minutes ago, still lies before the exit, now 61 minutes ago.
    const auto c3 = esperar(
        dao.corrigir(dono, feita.id, {.entradaInformadaEm = e2.paraLocal(), .valorCobrado = 0}));
    EXPECT_EQ(c3.entradaInformadaEm, e2);
    ev = eventos();
    ASSERT_EQ(ev.size(), n + 3);
    // Index n is the event of the previous correction, so the two new ones start at n + 1, entry
    // time before amount.
    EXPECT_EQ(ev[n + 1].campo, "entradaInformadaEm");
    EXPECT_EQ(ev[n + 2].campo, "valorCobrado");
    EXPECT_EQ(ev[n + 2].valorNovo, "0");
    EXPECT_EQ(*esperar(dao.obterDetalhada(feita.id)), *esperar(dao.obterDetalhada(c3.id)));
    // The record that corrigir returned equals the stored one, so a caller need not read it again.
    EXPECT_EQ(esperar(dao.obterDetalhada(feita.id))->movimentacao, c3);
}

TEST_F(CorrecaoConsultaTest, CorrecaoDePlaca) {
    const auto aberta = entrar("BRA2E19", b1.id, relogio.agora() - minutos(30));
    // Sets the type by hand so that the later check for moto shows the new vehicle took it from
    // the vehicle of the corrected movement.
    sql([](Sqlite& db) { db.executar("UPDATE veiculos SET tipo = 'moto'"); });
    const qint64 veiculos = contar("veiculos");
    const size_t n = eventos().size();

    // The same plate typed in lower case: nothing changes.
    esperar(dao.corrigir(
        dono, aberta.id,
        {.placa = ResultadoPlaca{.texto = "bra2e19", .formato = FormatoPlaca::mercosul}}));
    // Plates are compared without regard to case, so this correction is accepted but leaves
    // neither an event nor a vehicle behind.
    EXPECT_EQ(eventos().size(), n);
    EXPECT_EQ(contar("veiculos"), veiculos);

    relogio.avancar(minutos(1));
    const auto c = esperar(dao.corrigir("u2", aberta.id, {.placa = placa("abc1234")}));
    // ABC1234 has no vehicle yet, so the correction creates one and points the movement at it; the
    // old vehicle's row is not renamed.
    EXPECT_EQ(contar("veiculos"), veiculos + 1);
    const auto d = *esperar(dao.obterDetalhada(aberta.id));
    EXPECT_EQ(d.veiculo.placa, "ABC1234");
    EXPECT_EQ(d.veiculo.tipo, TipoVeiculo::moto); // the movement's vehicle type
    EXPECT_EQ(d.movimentacao.veiculoId, c.veiculoId);
    const auto ev = eventos();
    ASSERT_EQ(ev.size(), n + 2);
    // The creation of the vehicle is recorded before the change that refers to it.
    EXPECT_EQ(ev[n].entidade, "veiculo"); // the new vehicle
    EXPECT_EQ(ev[n + 1].campo, "placa");
    EXPECT_EQ(ev[n + 1].entidadeId, aberta.id);
    EXPECT_EQ(ev[n + 1].valorAnterior, "BRA2E19");
    // The event holds the plate as displayed, with the hyphen of the old format, while the
    // vehicle's row stores ABC1234. The newer format has no hyphen, hence BRA2E19 above.
    EXPECT_EQ(ev[n + 1].valorNovo, "ABC-1234");
    EXPECT_EQ(ev[n + 1].ocorridoEm, relogio.agora());
    // The old vehicle stays as it was.
    EXPECT_TRUE(esperar(VeiculoDao(banco).obterPorPlaca("BRA2E19")).has_value());

    // On a closed movement a plate that is in the yard now is accepted.
    sair(c);
    // fechada() enters ABC1234, the plate that c carries since its correction, so c has to leave
    // first.
    const auto feita = fechada();
    entrar("XYZ9876", a3.id);
    // An empty message means accepted. The same plate is refused on an open movement, as that
    // would put one vehicle in the yard twice.
    EXPECT_EQ(mensagemDe(dao.corrigir(dono, feita.id, {.placa = placa("XYZ9876")})), "");
}

TEST_F(CorrecaoConsultaTest, AtivasVivasEmOrdemDeEntrada) {
    QList<QStringList> entregas;
    // Each delivery is flattened to plate@space/author, so one comparison covers the order, the
    // joined space and the author's name.
    auto inscricao = dao.observarAtivas(&contexto, lote, [&](const auto& lista) {
        QStringList placas;
        for (const auto& m : lista)
            placas << m.veiculo.placa + u'@' + m.vaga.identificador + u'/' + m.autorEntradaNome;
        entregas.append(placas);
    });
    // Subscribing delivers the current list once, even when it is empty.
    ASSERT_TRUE(aguardar([&] { return entregas.size() == 1; }));
    EXPECT_TRUE(entregas.back().isEmpty());

    entrar("ABC1234", a3.id, relogio.agora() - minutos(10));
    ASSERT_TRUE(aguardar([&] { return entregas.size() == 2; }));
    const auto velha = entrar("BRA2E19", b1.id, relogio.agora() - minutos(50));
    esperar(dao.registrarEntradaAvulsa(entrada("XYZ9876", {}, relogio.agora() - minutos(5))));
    // Waits for the content and not for a number of deliveries, since the two writes may arrive
    // together or one by one.
    ASSERT_TRUE(aguardar([&] { return !entregas.isEmpty() && entregas.back().size() == 3; }));
    // Entered 50, 10 and 5 minutes ago but written in another order: the list follows the entry
    // time, not the insertion. An entry without a space shows up in one labelled AVULSO.
    EXPECT_EQ(entregas.back(),
              QStringList({"BRA2E19@B1/Ana", "ABC1234@A3/Ana", "XYZ9876@AVULSO/Ana"}));

    // A new name of the author re-runs it; an exit takes the vehicle out.
    qsizetype vistas = entregas.size();
    sql([](Sqlite& db) { db.executar("UPDATE usuarios SET nome = 'Ana B'"); });
    ASSERT_TRUE(aguardar([&] { return entregas.size() > vistas; }));
    // The name is read from the user's row at each run and not copied into the movement, so open
    // stays show the new one.
    EXPECT_EQ(entregas.back()[0], "BRA2E19@B1/Ana B");
    vistas = entregas.size();
    sair(velha);
    ASSERT_TRUE(aguardar([&] { return entregas.size() > vistas; }));
    EXPECT_EQ(entregas.back(), QStringList({"ABC1234@A3/Ana B", "XYZ9876@AVULSO/Ana B"}));

    // Another lot's writes change nothing in this list.
    vistas = entregas.size();
    const auto outro = esperar(EstacionamentoDao(banco).criarComDono("", "Bia", "Outro"));
    drenar();
    // A write to a shared table may run the query again, so further deliveries are allowed as long
    // as each equals the last one seen before.
    for (auto i = vistas; i < entregas.size(); ++i)
        EXPECT_EQ(entregas[i], entregas[vistas - 1]);
    (void)outro;
}

TEST_F(CorrecaoConsultaTest, DetalhadaViva) {
    QList<std::optional<MovimentacaoDetalhada>> ausente, presente;
    // The id belongs to no record: the observer has to deliver an empty value instead of staying
    // silent.
    auto i1 = dao.observarDetalhada(&contexto, novoId(), [&](const auto& d) { ausente.append(d); });
    ASSERT_TRUE(aguardar([&] { return ausente.size() == 1; }));
    EXPECT_EQ(ausente[0], std::nullopt);

    const auto m = entrar("ABC1234", a3.id);
    auto i2 = dao.observarDetalhada(&contexto, m.id, [&](const auto& d) { presente.append(d); });
    ASSERT_TRUE(aguardar([&] { return presente.size() == 1; }));
    ASSERT_TRUE(presente[0]);
    EXPECT_TRUE(presente[0]->movimentacao.aberta());
    sair(m);
    // The watcher of the missing id may run again after any write, hence at least 2, while the
    // existing movement must be at exactly 2.
    ASSERT_TRUE(aguardar([&] { return presente.size() == 2 && ausente.size() >= 2; }));
    ASSERT_TRUE(presente[1]);
    EXPECT_FALSE(presente[1]->movimentacao.aberta());
    EXPECT_EQ(presente[1]->autorSaidaNome, "Ana");
    EXPECT_EQ(ausente.back(), std::nullopt);

    // A cancelled subscription gets nothing more.
    i2.cancelar();
    esperar(dao.corrigir(dono, m.id, {.valorCobrado = 1}));
    // Gives a delivery still on its way time to arrive; otherwise the count could be 2 merely
    // because the check came too early.
    drenar();
    EXPECT_EQ(presente.size(), 2);
}

TEST_F(CorrecaoConsultaTest, HistoricoFiltros) {
    // A day back, so that all six entries and the exits, up to base plus 4 h 30 min, lie in the
    // past.
    const Instante base = relogio.agora() - std::chrono::hours(24);
    // Six movements an hour apart; the second closed by another user.
    const char* placas[] = {"ABC1D23", "ABC1234", "XYZ9876", "BRA2E19", "QWE1D29", "ZZZ0000"};
    std::vector<Movimentacao> m;
    for (int i = 0; i < 6; ++i) {
        // Even indexes use A3 and odd ones B1. Each closed stay lasts 30 minutes, so a space is
        // empty again when its next vehicle comes two hours later.
        auto e = entrada(placas[i], i % 2 ? b1.id : a3.id, base + std::chrono::hours(i));
        m.push_back(esperar(dao.registrarEntrada(e)));
        // The last movement stays open and must still appear in the history. The user filter
        // accepts the author of either end: the owner finds ABC1234, closed by u-bia, and the open
        // ZZZ0000 through their entries, while u-bia finds only the one she closed.
        if (i < 5)
            m.back() = esperar(dao.registrarSaida(i == 1 ? "u-bia" : dono, m.back().id,
                                                  base + std::chrono::hours(i) + minutos(30),
                                                  std::nullopt, 100));
    }
    const auto ids = [&](const FiltroHistorico& f) {
        QStringList r;
        for (const auto& d : esperar(dao.buscarHistorico(lote, f)))
            r << d.veiculo.placa;
        return r;
    };
    using F = FiltroHistorico;
    // The expected plates are in result order, newest entry first, so each case checks order as
    // well as selection.
    struct Caso {
        const char* nome;
        F filtro;
        QStringList esperadas;
    };
    // The period applies to the entry time, start included and end excluded. QWE1D29 entered at
    // base + 4 h, so a start at that moment keeps it and one microsecond later drops it; ABC1234
    // entered at base + 1 h and is gained when the end moves one microsecond past it. Plate text
    // ignores case and signs: "1d-2" is sought as 1D2, and text made only of signs sets no filter.
    // "A%C" finds nothing, though as a LIKE pattern it would match ABC1234. Criteria set together
    // must all hold.
    const std::vector<Caso> casos{
        {"sem filtro, mais nova primeiro",
         F{},
         {"ZZZ0000", "QWE1D29", "BRA2E19", "XYZ9876", "ABC1234", "ABC1D23"}},
        {"início inclusivo", F{.inicio = base + std::chrono::hours(4)}, {"ZZZ0000", "QWE1D29"}},
        {"fim exclusivo", F{.fim = base + std::chrono::hours(1)}, {"ABC1D23"}},
        {"início um microssegundo depois",
         F{.inicio = base + std::chrono::hours(4) + Duracao(1)},
         {"ZZZ0000"}},
        {"fim um microssegundo depois",
         F{.fim = base + std::chrono::hours(1) + Duracao(1)},
         {"ABC1234", "ABC1D23"}},
        {"fim igual ao início",
         F{.inicio = base + std::chrono::hours(2), .fim = base + std::chrono::hours(2)},
         {}},
        {"início em hora local",
         F{.inicio = (base + std::chrono::hours(5)).paraLocal()},
         {"ZZZ0000"}},
        {"parte da placa", F{.placa = "1d-2"}, {"QWE1D29", "ABC1D23"}},
        {"placa em minúsculas", F{.placa = "abc"}, {"ABC1234", "ABC1D23"}},
        {"placa só com sinais vale como vazia",
         F{.placa = " -%_ "},
         {"ZZZ0000", "QWE1D29", "BRA2E19", "XYZ9876", "ABC1234", "ABC1D23"}},
        {"curinga não casa", F{.placa = "A%C"}, {}},
        {"vaga", F{.vagaId = b1.id}, {"ZZZ0000", "BRA2E19", "ABC1234"}},
        {"usuário da saída", F{.usuarioId = QString("u-bia")}, {"ABC1234"}},
        {"usuário da entrada ou saída",
         F{.usuarioId = dono},
         {"ZZZ0000", "QWE1D29", "BRA2E19", "XYZ9876", "ABC1234", "ABC1D23"}},
        {"tudo junto",
         F{.inicio = base,
           .fim = base + std::chrono::hours(6),
           .placa = "abc",
           .vagaId = b1.id,
           .usuarioId = QString("u-bia")},
         {"ABC1234"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ids(c.filtro), c.esperadas) << c.nome;
    // An unknown lot gives an empty list and no error.
    EXPECT_TRUE(esperar(dao.buscarHistorico("outro", F{})).isEmpty());
}

TEST_F(CorrecaoConsultaTest, HistoricoLimitadoAs500MaisNovas) {
    // 510 movements straight in the table, one minute apart.
    sql([this](Sqlite& db) {
        // One vehicle serves all 510 movements. Inserting directly skips the dao's checks and the
        // audit trail; only the limit matters here.
        inserir(db, Veiculo{.id = "v",
                            .criadoEm = T0,
                            .alteradoEm = T0,
                            .autorId = dono,
                            .placa = "ABC1234",
                            .tipo = TipoVeiculo::carro,
                            .formatoPlaca = FormatoPlaca::antigo});
        for (int i = 0; i < 510; ++i) {
            const Instante t = T0 - minutos(1000) + minutos(i);
            // The number is padded to three digits, m000 to m509, so ids rise with the entry time.
            // Each stay ends in the minute in which the next begins, so the shared space and
            // vehicle never overlap.
            inserir(db, Movimentacao{.id = QStringLiteral("m%1").arg(i, 3, 10, QChar(u'0')),
                                     .criadoEm = t,
                                     .alteradoEm = t,
                                     .autorId = dono,
                                     .estacionamentoId = lote,
                                     .vagaId = b1.id,
                                     .veiculoId = "v",
                                     .entradaInformadaEm = t,
                                     .entradaRegistradaEm = t,
                                     .saidaInformadaEm = t + minutos(1),
                                     .saidaRegistradaEm = t + minutos(1),
                                     .origemEntrada = OrigemEntrada::manual,
                                     .autorEntradaId = dono});
        }
    });
    const auto todas = esperar(dao.buscarHistorico(lote, {}));
    ASSERT_EQ(todas.size(), 500);
    // 510 rows less the 500 newest leaves out m000 to m009, so m010 is the oldest one returned.
    EXPECT_EQ(todas.front().movimentacao.id, "m509");
    EXPECT_EQ(todas.back().movimentacao.id, "m010");
    // All 510 rows match this plate part, so the limit also holds on a filtered search.
    EXPECT_EQ(esperar(dao.buscarHistorico(lote, {.placa = "234"})).size(), 500);
}

TEST_F(CorrecaoConsultaTest, MovimentacoesDoPeriodo) {
    // Both limits are fixed before the clock is moved below; computed later they would shift with
    // it.
    const Instante inicio = relogio.agora() - std::chrono::hours(10);
    const Instante fim = relogio.agora() - std::chrono::hours(5);
    // Entered before the period and still open: in.
    const auto aberta = entrar("ABC1234", a3.id, inicio - std::chrono::hours(3));
    // Exit recorded exactly at the start: out. Recorded after the start: in.
    relogio.definir(inicio);
    const auto noInicio = sair(entrar("BRA2E19", b1.id, inicio - minutos(30)), 0, inicio);
    // One microsecond after the start (a text with six decimals against the
    // start's three) is after it.
    relogio.definir(inicio + Duracao(1));
    // Both this stay and the previous one have an informed exit equal to the start; only the
    // recorded exit differs, by one microsecond. So it is the recorded exit that decides whether a
    // stay reaches into the period.
    const auto depois = sair(entrar("XYZ9876", b1.id, inicio - minutos(30)), 0, inicio);
    // Puts the clock six hours past the end, so the next exit is recorded after the period and
    // only the entry time can keep that stay out.
    relogio.definir(fim + std::chrono::hours(6));
    // Entry exactly at the end: out; just before it: in.
    const auto noFim = entrar("QWE1234", b1.id, fim);
    sair(noFim, 0);
    // Reuses B1, which the exit of the previous stay has just emptied.
    const auto antesDoFim = entrar("QWE1235", b1.id, fim - Duracao(1));

    QStringList ids;
    for (const auto& m : esperar(dao.listarNoPeriodo(lote, inicio, fim)))
        ids << m.id;
    // The ids are generated, so both sides are sorted and only membership is compared here.
    ids.sort();
    QStringList esperados{aberta.id, depois.id, antesDoFim.id};
    esperados.sort();
    EXPECT_EQ(ids, esperados);
    (void)noInicio;
    EXPECT_TRUE(esperar(dao.listarNoPeriodo("outro", inicio, fim)).isEmpty());

    // The reports' narrow read: the same rows in the same order, each with
    // the columns they count.
    sair(antesDoFim, 1250);
    const EstadiasDao estadias(banco);
    // Three windows: the period itself, one starting a day earlier, which also takes in the stay
    // that ended exactly at the first start, and one that begins where the period ended.
    for (const auto& [de, ate] : {std::pair{inicio, fim}, std::pair{inicio - std::chrono::hours(24), fim},
                                  std::pair{fim, fim + std::chrono::hours(24)}}) {
        // The expectation comes from the full read checked above, so the narrow read has to agree
        // with it row by row and in order.
        QList<EstadiaPeriodo> esperadas;
        for (const auto& m : esperar(dao.listarNoPeriodo(lote, de, ate)))
            esperadas.append({m.entradaInformadaEm, m.entradaRegistradaEm, m.saidaInformadaEm,
                              m.saidaRegistradaEm, m.valorCobrado, m.autorEntradaId,
                              m.autorSaidaId, m.origemEntrada == OrigemEntrada::foto});
        EXPECT_EQ(esperar(estadias.listarNoPeriodo(lote, de, ate)), esperadas);
        // Each screen's read: the same rows with only its columns; the
        // others stay empty.
        const auto soOcupacao = [](EstadiaPeriodo e) {
            // The occupancy read keeps the informed entry, both exits and the amount; authors,
            // recorded entry and the photo flag keep their empty values.
            return EstadiaPeriodo{.entradaInformadaEm = e.entradaInformadaEm,
                                  .saidaInformadaEm = e.saidaInformadaEm,
                                  .saidaRegistradaEm = e.saidaRegistradaEm,
                                  .valorCobrado = e.valorCobrado};
        };
        const auto soRanking = [](EstadiaPeriodo e) {
            // The ranking read drops just the informed times. The parameter is a copy, so the
            // expected list stays intact for the next comparison.
            e.entradaInformadaEm = Instante();
            e.saidaInformadaEm.reset();
            return e;
        };
        // The first pair spells out its type because the two lambdas have different ones; having
        // no captures, each converts to the plain function pointer.
        for (const auto& [uso, recorte] :
             {std::pair<UsoEstadias, EstadiaPeriodo (*)(EstadiaPeriodo)>{UsoEstadias::ocupacao,
                                                                         soOcupacao},
              {UsoEstadias::ranking, soRanking}}) {
            QList<EstadiaPeriodo> recortadas;
            for (const auto& e : esperadas)
                recortadas.append(recorte(e));
            EXPECT_EQ(esperar(estadias.listarNoPeriodo(lote, de, ate, uso)), recortadas)
                << int(uso);
        }
        // The records the ranking counts, in the same order, and those the
        // occupancy reports count (the exit as informed, else as recorded,
        // in local time), in any order.
        QList<RegistroRanking> ranking;
        QList<RegistroOcupacao> ocupacao;
        for (const auto& e : esperadas) {
            // Ranking times are expected in UTC, unlike the local times of the occupancy records
            // below.
            ranking.append({e.autorEntradaId, e.entradaRegistradaEm.paraUtc(), e.autorSaidaId,
                            e.saidaRegistradaEm ? std::optional(e.saidaRegistradaEm->paraUtc())
                                                : std::nullopt,
                            e.valorCobrado, e.porFoto});
            // For a stay still open both are empty, and so is the exit in the record.
            const auto saida = e.saidaInformadaEm ? e.saidaInformadaEm : e.saidaRegistradaEm;
            ocupacao.append({e.entradaInformadaEm.paraLocal(),
                             saida ? std::optional(saida->paraLocal()) : std::nullopt,
                             e.valorCobrado});
        }
        EXPECT_EQ(esperar(estadias.listarParaRanking(lote, de, ate)), ranking);
        // The occupancy read promises no order, so both lists are sorted by the same key before
        // they are compared.
        const auto emOrdem = [](QList<RegistroOcupacao> l) {
            std::sort(l.begin(), l.end(), [](const RegistroOcupacao& a, const RegistroOcupacao& b) {
                const auto chave = [](const RegistroOcupacao& r) {
                    // An open stay counts as -1, which sorts it before those with an exit at the
                    // same entry time.
                    return std::tuple(r.entrada.microssegundos(),
                                      r.saida ? r.saida->microssegundos() : -1, r.valor);
                };
                return chave(a) < chave(b);
            });
            return l;
        };
        EXPECT_EQ(emOrdem(esperar(estadias.listarParaOcupacao(lote, de, ate))), emOrdem(ocupacao));
        // Without a row in each window the comparisons above would hold for empty lists and prove
        // nothing.
        EXPECT_FALSE(ranking.isEmpty());
    }
}

} // namespace
} // namespace vallora
