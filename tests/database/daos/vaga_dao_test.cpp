/*
 * Exercises VagaDao against a test database: naming rules, the audit trail, removal, blocking, the
 * walk-in spot and the live list. The fixture first creates a lot and its owner, and the helpers
 * then create spots in that lot, signed by that owner. Refusals are checked by their message, and
 * several tests also compare a dump of the database taken before and after, so that a refused
 * write must leave no trace. States the DAO itself would refuse or cannot produce, such as
 * repeated names or open movements, are written straight into the tables through `sql`.
 */
#include "dao_teste.h"
#include "database/daos/estacionamento_dao.h"
#include "database/daos/vaga_dao.h"

namespace vallora {
namespace {

using namespace teste;

class VagaDaoTest : public BancoTeste {
protected:
    // One call yields both the lot that holds the spots and the author who signs the writes. Tests
    // that count events therefore compare with a count taken beforehand, not with zero.
    void SetUp() override {
        const auto r = esperar(EstacionamentoDao(banco).criarComDono("", "Ana", "Pátio"));
        lote = r.estacionamento.id;
        autor = r.dono.id;
    }

    // The position and size are fixed, and tests rely on them: the audit test expects "100" as the
    // old value of `x`. The identifier goes in as typed, so the returned spot may carry another
    // spelling.
    Vaga criar(const QString& identificador, TipoVeiculo tipo = TipoVeiculo::carro) {
        return esperar(dao.criar(autor, lote,
                                 {.identificador = identificador,
                                  .tipo = tipo,
                                  .x = 100,
                                  .y = 40,
                                  .largura = 60,
                                  .altura = 120}));
    }
    // Gives a valid size, so that the identifier is what the refusal is about.
    QString recusaCriar(const QString& identificador) {
        return mensagemDe(
            dao.criar(autor, lote, {.identificador = identificador, .largura = 1, .altura = 1}));
    }
    // Keeps the order the DAO returns, so comparing with a list checks the sorting as well as the
    // contents.
    QStringList identificadores() {
        QStringList l;
        for (const auto& v : esperar(dao.listarPorEstacionamento(lote)))
            l << v.identificador;
        return l;
    }
    // An open movement in the spot (closed when `saida` is given).
    void ocupar(const QString& vagaId, std::optional<Instante> saida = std::nullopt) {
        // The vehicle goes in first, under an id made here, because the movement refers to it.
        // Both exit fields take the same value, so a missing `saida` leaves the movement open.
        sql([=, this](Sqlite& db) {
            const QString veiculo = novoId();
            inserir(db, Veiculo{.id = veiculo,
                                .criadoEm = T0,
                                .alteradoEm = T0,
                                .autorId = autor,
                                .placa = "ABC1234",
                                .tipo = TipoVeiculo::carro,
                                .formatoPlaca = FormatoPlaca::antigo});
            inserir(db, Movimentacao{.id = novoId(),
                                     .criadoEm = T0,
                                     .alteradoEm = T0,
                                     .autorId = autor,
                                     .estacionamentoId = lote,
                                     .vagaId = vagaId,
                                     .veiculoId = veiculo,
                                     .entradaInformadaEm = T0,
                                     .entradaRegistradaEm = T0,
                                     .saidaInformadaEm = saida,
                                     .saidaRegistradaEm = saida,
                                     .origemEntrada = OrigemEntrada::manual,
                                     .autorEntradaId = autor});
        });
    }

    // Needs at least one matching row, since `front()` has no meaning on an empty result. The text
    // is compared as stored, so pass the normalized form, "A1" and not "a1". The lot is not part
    // of the search.
    static Vaga vagaDe(Sqlite& db, const QString& identificador) {
        return selecionar<Vaga>(db, QStringLiteral("WHERE identificador = ?"), {identificador})
            .front();
    }

    // Supplies the time expected in the stamps. Tests advance it so that a new stamp cannot be
    // mistaken for an earlier one.
    Relogio relogio;
    VagaDao dao{banco};
    // Ids filled in by SetUp; the helpers read them on each call.
    QString lote, autor;
};

// The accepted cases share one lot, so their normalized names must differ or the uniqueness rule
// would refuse them.
TEST_F(VagaDaoTest, IdentificadorNormalizadoEValidado) {
    struct Caso {
        QString digitado;
        QString guardado; // empty: refused with `mensagem`
        QString mensagem;
    };
    // The limit is inclusive: "b12345678901" has 12 characters and passes, "c123456789012" has 13
    // and is refused. Text made only of spaces gets the same message as empty text, as nothing is
    // left after trimming.
    const std::vector<Caso> casos{
        {"  a3 ", "A3", ""},
        {"b12345678901", "B12345678901", ""},
        {"c123456789012", "", "Identificador com no máximo 12 caracteres."},
        {"    ", "", "Informe o identificador da vaga."},
        {"", "", "Informe o identificador da vaga."},
        {" \t m1\n", "M1", ""},
    };
    for (const auto& c : casos) {
        if (c.guardado.isEmpty()) {
            EXPECT_EQ(recusaCriar(c.digitado), c.mensagem) << c.digitado.toStdString();
        } else {
            EXPECT_EQ(criar(c.digitado).identificador, c.guardado);
        }
    }
}

TEST_F(VagaDaoTest, CriarGravaOsValoresEAudita) {
    // Moves away from the time of SetUp, so the check of `criadoEm` shows that the stamp was taken
    // at this creation.
    relogio.avancar(minutos(1));
    const auto v = esperar(dao.criar(autor, lote,
                                     {.identificador = "m1",
                                      .tipo = TipoVeiculo::moto,
                                      .x = 12.5,
                                      .y = 7,
                                      .largura = 34,
                                      .altura = 70,
                                      .rotacao = 90}));
    EXPECT_EQ(v.tipo, TipoVeiculo::moto);
    EXPECT_EQ(v.x, 12.5);
    EXPECT_EQ(v.rotacao, 90.0);
    EXPECT_FALSE(v.bloqueada);
    EXPECT_FALSE(v.removida);
    EXPECT_FALSE(v.avulsa);
    EXPECT_EQ(v.categoria, CategoriaVaga::comum);
    EXPECT_EQ(v.criadoEm, relogio.agora());
    // Reading the row back shows that the returned spot is what was stored, not just an echo of
    // the input.
    EXPECT_EQ(esperar(dao.obter(v.id)), v);
    // Creation is audited as one "registro" entry whose new value joins the type's label and the
    // normalized name: moto and "m1" give "Moto M1".
    const auto ev = eventos().back();
    EXPECT_EQ(ev.entidade, "vaga");
    EXPECT_EQ(ev.entidadeId, v.id);
    EXPECT_EQ(ev.campo, "registro");
    EXPECT_EQ(ev.valorNovo, "Moto M1");
    // The helper gives no rotation, so this checks the default.
    EXPECT_EQ(criar("a3").rotacao, 0.0);
    EXPECT_EQ(eventos().back().valorNovo, "Carro A3");
}

TEST_F(VagaDaoTest, UnicidadeEntreVagasNaoRemovidas) {
    const auto a3 = criar("A3");
    const auto antes = despejo(banco);
    // The search uses the normalized name, so "a3" collides with "A3" and the message shows the
    // stored spelling.
    EXPECT_EQ(recusaCriar("a3"), "Já existe a vaga A3.");
    EXPECT_EQ(despejo(banco), antes);

    // Removal frees the name for a new spot while the old row stays in the table.
    esperar(dao.remover(a3.id, autor));
    const auto nova = criar("A3"); // the removed one does not count
    const auto b1 = criar("B1");

    // Renaming to its own identifier in another case: no search, accepted.
    Vaga minuscula = nova;
    minuscula.identificador = "a3";
    EXPECT_EQ(esperar(dao.atualizar(minuscula, autor)).identificador, "A3");
    // Renaming to another spot's identifier: refused.
    Vaga outra = b1;
    // Trimmed and put in upper case this is "A3", now held by `nova`. An update normalizes before
    // it compares, just as a creation does.
    outra.identificador = " a3";
    EXPECT_EQ(mensagemDe(dao.atualizar(outra, autor)), "Já existe a vaga A3.");
    outra.identificador = "";
    EXPECT_EQ(mensagemDe(dao.atualizar(outra, autor)), "Informe o identificador da vaga.");

    // Another lot may use the same identifier.
    const auto outroLote = esperar(EstacionamentoDao(banco).criarComDono("", "Bia", "Outro"));
    EXPECT_NO_THROW(esperar(dao.criar(autor, outroLote.estacionamento.id,
                                      {.identificador = "A3", .largura = 1, .altura = 1})));
}

TEST_F(VagaDaoTest, IdentificadorJaRepetidoPodeSerSalvoSemMudar) {
    // Two spots named A1, as a merge may leave them.
    const auto a = criar("A1");
    // Inserted directly because the DAO would refuse a second A1 in the lot. Only the id differs
    // from the original.
    sql([this](Sqlite& db) {
        Vaga copia = vagaDe(db, "A1");
        copia.id = "repetida";
        inserir(db, copia);
    });
    // The name is unchanged, so the repeated A1 must not block the move. Without this, a spot with
    // a duplicated name could not be edited until it was renamed.
    Vaga movida = a;
    movida.x = 300;
    EXPECT_EQ(esperar(dao.atualizar(movida, autor)).x, 300.0);
    Vaga renomeada = a;
    renomeada.identificador = "A2";
    esperar(dao.atualizar(renomeada, autor));
    // The stored name is A2 by now, so A1 counts as a change, the search runs and it finds
    // "repetida".
    renomeada.identificador = "A1"; // back to the other one's name: refused
    EXPECT_EQ(mensagemDe(dao.atualizar(renomeada, autor)), "Já existe a vaga A1.");
}

TEST_F(VagaDaoTest, AvulsaEReusadaENaoEntraNasListas) {
    criar("avulso"); // an ordinary spot named AVULSO before the walk-in one exists
    const size_t eventosAntes = eventos().size();
    // The ordinary spot of the same name is not taken for the walk-in one: the result has `avulsa`
    // set, so the name alone does not decide.
    const auto avulsa = esperar(dao.obterOuCriarAvulsa(lote, autor));
    EXPECT_TRUE(avulsa.avulsa);
    EXPECT_EQ(avulsa.identificador, "AVULSO");
    EXPECT_EQ(avulsa.tipo, TipoVeiculo::carro);
    EXPECT_EQ(avulsa.x, 0.0);
    EXPECT_EQ(avulsa.largura, 60.0);
    EXPECT_EQ(avulsa.altura, 120.0);
    EXPECT_EQ(avulsa.rotacao, 0.0);
    EXPECT_FALSE(avulsa.removida);
    EXPECT_EQ(eventos().size(), eventosAntes); // not audited
    // A second call by another author returns the spot equal to the first result, so reuse does
    // not sign it again.
    EXPECT_EQ(esperar(dao.obterOuCriarAvulsa(lote, "outro")), avulsa);
    EXPECT_EQ(identificadores(), QStringList({"AVULSO"})); // the ordinary one only

    // With the walk-in spot there, no ordinary spot may be named avulso.
    const auto ordinaria = esperar(dao.listarPorEstacionamento(lote))[0];
    // With the ordinary spot gone, the refusal below can only come from the walk-in one.
    esperar(dao.remover(ordinaria.id, autor));
    EXPECT_EQ(recusaCriar("Avulso"), "Já existe a vaga AVULSO.");
}

TEST_F(VagaDaoTest, ListaEmOrdemDeTextoSemRemovidas) {
    // Created out of order, so the expected list cannot come from insertion order.
    for (const char* id : {"B1", "A2", "A10", "A1", "C9"})
        criar(id);
    const auto c9 = esperar(dao.listarPorEstacionamento(lote)).back();
    esperar(dao.remover(c9.id, autor));
    esperar(dao.obterOuCriarAvulsa(lote, autor));
    // Names sort as text, not as numbers: "A10" precedes "A2" because '1' comes before '2'. The
    // walk-in spot, if listed, would stand between "A2" and "B1".
    EXPECT_EQ(identificadores(), QStringList({"A1", "A10", "A2", "B1"}));
    // Removal only sets a flag: the lists skip the row, but a lookup by id still finds it.
    EXPECT_TRUE(esperar(dao.obter(c9.id))->removida);
}

TEST_F(VagaDaoTest, AtualizarAuditaCadaCampoMudado) {
    const auto v = criar("A1");
    // Also the index of the first event the update adds.
    const size_t antes = eventos().size();
    relogio.avancar(minutos(1));
    Vaga mudada = v;
    mudada.x = 120.5;
    mudada.bloqueada = true;
    mudada.tipo = TipoVeiculo::moto;
    const auto salva = esperar(dao.atualizar(mudada, "u2"));
    EXPECT_EQ(salva.alteradoEm, relogio.agora());
    EXPECT_EQ(salva.autorId, "u2");
    EXPECT_EQ(esperar(dao.obter(v.id)), salva);
    const auto ev = eventos();
    // One event for each of the three edited fields. The new `alteradoEm` and `autorId` are saved
    // without events of their own.
    ASSERT_EQ(ev.size(), antes + 3);
    // The events come as type, `x`, blocked, although the test assigned the type last. Numbers are
    // written without needless decimals: "100", but "120.5".
    EXPECT_EQ(ev[antes].campo, "tipo");
    EXPECT_EQ(ev[antes + 1].campo, "x");
    EXPECT_EQ(ev[antes + 1].valorAnterior, "100");
    EXPECT_EQ(ev[antes + 1].valorNovo, "120.5");
    EXPECT_EQ(ev[antes + 2].campo, "bloqueada");

    Vaga fantasma = v;
    // An id with no row is an error; the update does not fall back to inserting.
    fantasma.id = "nenhuma";
    EXPECT_THROW(esperar(dao.atualizar(fantasma, autor)), ErroLinhaAusente);
    EXPECT_THROW(esperar(dao.remover("nenhuma", autor)), ErroLinhaAusente);
}

TEST_F(VagaDaoTest, RemoverVagaOcupadaSoDepoisDaSaida) {
    const auto a3 = criar("A3");
    ocupar(a3.id);
    const auto antes = despejo(banco);
    EXPECT_EQ(mensagemDe(dao.remover(a3.id, autor)),
              "A vaga A3 está ocupada. Registre a saída antes de excluir.");
    EXPECT_EQ(despejo(banco), antes);

    // Closes the movement by setting only the registered exit. The informed exit stays empty, so
    // it is the registered one that frees the spot. No filter is needed, as the test has a single
    // movement.
    sql([](Sqlite& db) {
        db.executar("UPDATE movimentacoes SET saida_registrada_em = entrada_registrada_em");
    });
    const size_t n = eventos().size();
    esperar(dao.remover(a3.id, autor));
    const auto ev = eventos();
    ASSERT_EQ(ev.size(), n + 1);
    EXPECT_EQ(ev.back().campo, "removida");
    EXPECT_EQ(ev.back().valorAnterior, "false");
    EXPECT_EQ(ev.back().valorNovo, "true");
    EXPECT_TRUE(esperar(dao.listarPorEstacionamento(lote)).isEmpty());
    EXPECT_TRUE(esperar(dao.obter(a3.id))->removida);
}

TEST_F(VagaDaoTest, BloquearVagaOcupadaRecusadoNaTransacao) {
    // The screen refuses from what it last heard; the spot may have been
    // filled since by another device, so the save refuses it too.
    const auto a3 = criar("A3");
    ocupar(a3.id);
    // Differs from the stored row only in the flag, so the refusal is about blocking.
    Vaga bloqueada = a3;
    bloqueada.bloqueada = true;
    const auto antes = despejo(banco);
    EXPECT_EQ(mensagemDe(dao.atualizar(bloqueada, autor)),
              "Vaga ocupada não pode ser bloqueada. Registre a saída antes.");
    EXPECT_EQ(despejo(banco), antes);

    // Other edits of an occupied spot are saved.
    Vaga movida = a3;
    // The refusal depends on turning the flag on, not on the spot being occupied, so a move goes
    // through.
    movida.x = 300;
    EXPECT_EQ(esperar(dao.atualizar(movida, autor)).x, 300.0);

    // A spot a merge left blocked and occupied can still be edited and
    // unblocked.
    sql([](Sqlite& db) { db.executar("UPDATE vagas SET bloqueada = 1"); });
    // Read again because the flag was changed behind the DAO; saving a copy of `a3` would unblock
    // the spot instead of keeping it blocked.
    Vaga ainda = *esperar(dao.obter(a3.id));
    ainda.identificador = "A4";
    EXPECT_TRUE(esperar(dao.atualizar(ainda, autor)).bloqueada);
    ainda.bloqueada = false;
    EXPECT_FALSE(esperar(dao.atualizar(ainda, autor)).bloqueada);

    // After the exit it may be blocked.
    sql([](Sqlite& db) {
        db.executar("UPDATE movimentacoes SET saida_registrada_em = entrada_registrada_em");
    });
    ainda = *esperar(dao.obter(a3.id));
    ainda.bloqueada = true;
    EXPECT_TRUE(esperar(dao.atualizar(ainda, autor)).bloqueada);
}

TEST_F(VagaDaoTest, EdicaoDeVagaRemovidaNaoATrazDeVolta) {
    // Removed on another device while this one still shows it: moving it
    // here must not undo the removal.
    const auto a3 = criar("A3");
    esperar(dao.remover(a3.id, autor));
    // This copy still has `removida` false, so writing it whole would bring the spot back.
    Vaga movida = a3;
    movida.x = 300;
    const auto antes = despejo(banco);
    EXPECT_EQ(mensagemDe(dao.atualizar(movida, autor)), "Vaga não encontrada.");
    EXPECT_EQ(despejo(banco), antes);
    EXPECT_TRUE(identificadores().isEmpty());
    // Removing it again changes nothing.
    esperar(dao.remover(a3.id, autor));
    // The second removal raises no error, unlike the removal of an id with no row.
    EXPECT_TRUE(esperar(dao.obter(a3.id))->removida);
}

TEST_F(VagaDaoTest, ListaVivaAcompanhaAsEscritas) {
    // Keeps every delivery, so the test can count them. Declared before the subscription, whose
    // callback refers to it, so it is destroyed after it.
    QList<QStringList> entregas;
    auto inscricao = dao.observarPorEstacionamento(&contexto, lote, [&](const QList<Vaga>& l) {
        QStringList ids;
        for (const auto& v : l)
            ids << v.identificador;
        entregas.append(ids);
    });
    // The first delivery comes before any spot is written and holds the current list, here empty.
    ASSERT_TRUE(aguardar([&] { return entregas.size() == 1; }));
    EXPECT_TRUE(entregas[0].isEmpty());
    criar("B2");
    ASSERT_TRUE(aguardar([&] { return entregas.size() == 2; }));
    EXPECT_EQ(entregas[1], QStringList({"B2"}));
    // A refused creation commits nothing and announces nothing.
    recusaCriar("b2");
    // Lets pending deliveries arrive before counting. Without it the count could still be 2 only
    // because a third was on its way.
    drenar();
    EXPECT_EQ(entregas.size(), 2);
    // The walk-in spot is a write of `vagas` too, but never in the list.
    esperar(dao.obterOuCriarAvulsa(lote, autor));
    // A delivery follows the write to the table even when the resulting list equals the previous
    // one, so an observer must accept repeats.
    ASSERT_TRUE(aguardar([&] { return entregas.size() == 3; }));
    EXPECT_EQ(entregas[2], QStringList({"B2"}));
}

} // namespace
} // namespace vallora
