/*
 * Checks the counting of vehicles in a lot: the number someone counted is stored beside the number
 * of movements open at that moment. Tests seed two lots, insert movements directly, call registrar
 * or registrarComPatio, and compare the returned count with the row, the audit event and the live
 * lists. Time comes from a clock moved by hand, so stamps and list order are exact. Refused or
 * failed counts are checked with a dump of the whole database, which must not change.
 */
#include "dao_teste.h"
#include "database/daos/contagem_dao.h"
#include "turno_patio_teste.h"

namespace vallora {
namespace {

using namespace teste;
using patio::Movimento;

class ContagemDaoTest : public BancoTeste {
protected:
    void SetUp() override {
        sql([](Sqlite& db) { patio::semear(db); });
    }

    // Inserts the whole list in one job, in the given order, so a test can choose an insertion
    // order that differs from the order of entry.
    void movimentos(std::vector<Movimento> ms) {
        sql([ms](Sqlite& db) {
            for (const auto& m : ms)
                patio::inserirMovimento(db, m);
        });
    }

    Relogio relogio;
    ContagemDao dao{banco};
};

TEST_F(ContagemDaoTest, ForaDeZeroANoveMilNaoGravaNada) {
    const auto antes = despejo(banco);
    // The last value is 2 to the power of 40, whose low 32 bits are all zero. A check made after
    // narrowing to 32 bits would see 0 and accept it.
    for (qint64 n : {qint64(-1), qint64(10000), qint64(-9999), qint64(1) << 40})
        EXPECT_EQ(mensagemDe(dao.registrar(n, "e1", "", "u2")),
                  "Informe quantos veículos você contou (de 0 a 9999).")
            << n;
    // The range is checked before anything is read: an unknown lot does not
    // change the message.
    EXPECT_EQ(mensagemDe(dao.registrar(-1, "nenhum", "", "u2")),
              "Informe quantos veículos você contou (de 0 a 9999).");
    EXPECT_EQ(despejo(banco), antes);
    // Both ends of the range are accepted.
    EXPECT_EQ(esperar(dao.registrar(0, "e1", "", "u2")).contados, 0);
    EXPECT_EQ(esperar(dao.registrar(9999, "e1", "", "u2")).contados, 9999);
}

TEST_F(ContagemDaoTest, EsperadosSaoOsMovimentosAbertosDoEstacionamento) {
    std::vector<Movimento> ms;
    // 11 open movements on spots of the floor plan and one walk-in entry.
    for (int i = 0; i < 11; ++i)
        ms.push_back({.id = QStringLiteral("a%1").arg(i), .entrada = T0 - minutos(60 + i)});
    // The walk-in entry counts like the others, which gives 11 + 1 = 12 expected. The two
    // movements added after it must not raise that number.
    ms.push_back({.id = "avulso", .vaga = "gav", .entrada = T0 - minutos(5)});
    // Taken out before the count, and open in another lot.
    ms.push_back({.id = "saiu",
                  .entrada = T0 - minutos(90),
                  .autorSaida = QString("u2"),
                  .saida = T0 - minutos(1),
                  .valor = 1000});
    ms.push_back({.id = "norte", .lote = "e2", .vaga = "h1", .entrada = T0 - minutos(30)});
    movimentos(ms);

    // Counting 11 where 12 are expected is stored as it stands; a difference is not an error.
    const Contagem c = esperar(dao.registrar(11, "e1", "  portão fechado ", "u2"));
    EXPECT_EQ(c.contados, 11);
    EXPECT_EQ(c.esperados, 12);
    EXPECT_EQ(c.estacionamentoId, "e1");
    EXPECT_EQ(c.usuarioId, "u2");
    EXPECT_EQ(c.autorId, "u2");
    EXPECT_EQ(c.contadoEm, relogio.agora());
    // The three stamps are equal because the count is new and nothing has changed it since.
    EXPECT_EQ(c.criadoEm, c.contadoEm);
    EXPECT_EQ(c.alteradoEm, c.contadoEm);
    // Spaces around the note are trimmed, while those inside it stay.
    EXPECT_EQ(c.observacao, "portão fechado");
    EXPECT_EQ(sql([id = c.id](Sqlite& db) { return exigirPorId<Contagem>(db, id); }), c);
    const auto ev = eventos();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].entidade, "contagem");
    EXPECT_EQ(ev[0].entidadeId, c.id);
    EXPECT_EQ(ev[0].campo, "contagem");
    EXPECT_EQ(ev[0].autorId, "u2");
    // A count has no earlier value, so the event carries just the new one, with both numbers in
    // its text.
    EXPECT_EQ(ev[0].valorAnterior, std::nullopt);
    EXPECT_EQ(ev[0].valorNovo, "contados 11, esperados 12");

    // The open movement that was left out for e1 is the one expected in e2.
    const Contagem norte = esperar(dao.registrar(1, "e2", "", "u4"));
    EXPECT_EQ(norte.esperados, 1);
}

TEST_F(ContagemDaoTest, PatioLidoNaMesmaTransacaoDaContagem) {
    // Inserted ahead of the older entry on purpose: a list in insertion order would give depois
    // first.
    movimentos({{.id = "depois", .entrada = T0 - minutos(10)},
                {.id = "antes", .vaga = "gav", .entrada = T0 - minutos(50)},
                {.id = "saiu",
                 .entrada = T0 - minutos(90),
                 .autorSaida = QString("u2"),
                 .saida = T0 - minutos(1),
                 .valor = 1000},
                {.id = "norte", .lote = "e2", .vaga = "h1", .entrada = T0 - minutos(30)}});
    const ContagemRegistrada r = esperar(dao.registrarComPatio(5, "e1", "", "u2"));
    EXPECT_EQ(r.contagem.esperados, 2);
    QStringList ids;
    for (const MovimentacaoDetalhada& m : r.noPatio)
        ids << m.movimentacao.id;
    // Oldest entry first, as many as the count expected.
    EXPECT_EQ(ids, (QStringList{"antes", "depois"}));

    const auto antes = despejo(banco);
    EXPECT_EQ(mensagemDe(dao.registrarComPatio(10000, "e1", "", "u2")),
              "Informe quantos veículos você contou (de 0 a 9999).");
    EXPECT_EQ(despejo(banco), antes);
}

TEST_F(ContagemDaoTest, DuasContagensSeguidasEUmaSaidaEntreElas) {
    movimentos({{.id = "m1"}, {.id = "m2", .vaga = "g2"}, {.id = "m3", .vaga = "g3"}});
    relogio.avancar(minutos(1));
    EXPECT_EQ(esperar(dao.registrar(3, "e1", "", "u2")).esperados, 3);
    relogio.avancar(minutos(1));
    // A count does not alter what the next one expects. The first found 3 and so does this one,
    // although 2 were counted.
    EXPECT_EQ(esperar(dao.registrar(2, "e1", "", "u3")).esperados, 3);
    // Records the exit of m2 directly in the table, which leaves two open movements and adds no
    // audit event through the count's own path.
    sql([t = relogio.agora()](Sqlite& db) {
        db.executar("UPDATE movimentacoes SET saida_registrada_em = ?, saida_informada_em = ?, "
                    "autor_saida_id = 'u2' WHERE id = 'm2'",
                    {instanteSql(t), instanteSql(t)});
    });
    relogio.avancar(minutos(1));
    const Contagem c = esperar(dao.registrar(2, "e1", "   ", "u2"));
    EXPECT_EQ(c.esperados, 2);
    // A note made of spaces alone is stored as null, not as an empty text.
    EXPECT_EQ(c.observacao, std::nullopt);
    EXPECT_EQ(eventos().back().valorNovo, "contados 2, esperados 2");
}

TEST_F(ContagemDaoTest, SemMovimentosEsperaZero) {
    EXPECT_EQ(esperar(dao.registrar(0, "e1", "", "u2")).esperados, 0);
    EXPECT_EQ(eventos().back().valorNovo, "contados 0, esperados 0");
}

TEST_F(ContagemDaoTest, EstacionamentoInexistenteFalhaSemRastro) {
    const auto antes = despejo(banco);
    // The number 3 is within range, so here it is the unknown lot that makes the call fail.
    EXPECT_THROW(esperar(dao.registrar(3, "nenhum", "", "u2")), ErroBancoDados);
    EXPECT_EQ(despejo(banco), antes);
}

TEST_F(ContagemDaoTest, DentroDaTransacaoDeQuemChamaVeOQueElaJaGravou) {
    movimentos({{.id = "m1"}});
    const auto antes = despejo(banco);
    // A movement written earlier in the same transaction counts; when that
    // transaction fails, neither the count nor its event stays.
    EXPECT_THROW(sql([this](Sqlite& db) {
                     db.transacao([&] {
                         patio::inserirMovimento(db, {.id = "m2", .vaga = "g2"});
                         // This overload works on the caller's connection and sees m2 before it is
                         // committed: 1 stored + 1 pending = 2 expected.
                         EXPECT_EQ(dao.registrar(db, 5, "e1", "", "u2").esperados, 2);
                         // Thrown after the count has succeeded, so undoing it depends on the
                         // caller's transaction.
                         throw ErroBancoDados("falha depois da contagem");
                     });
                 }),
                 ErroBancoDados);
    EXPECT_EQ(despejo(banco), antes);
    // With m2 rolled back, m1 is the only open movement again.
    EXPECT_EQ(esperar(dao.registrar(1, "e1", "", "u2")).esperados, 1);
}

TEST_F(ContagemDaoTest, ListaAsCemMaisRecentesDoEstacionamentoEDoUsuario) {
    for (int i = 0; i < 110; ++i) {
        // The counted number doubles as the position in time, 0 to 109. Even ones belong to u2 and
        // odd ones to u3, 55 each.
        esperar(dao.registrar(i, "e1", "", i % 2 ? "u3" : "u2"));
        relogio.avancar(minutos(1));
    }
    // Stamped later than the counts of e1, so it would head the list if the lot were ignored.
    esperar(dao.registrar(1, "e2", "", "u4"));

    QList<Contagem> todas, deU2;
    auto a =
        dao.observar(&contexto, "e1", std::nullopt, [&](const QList<Contagem>& l) { todas = l; });
    auto b =
        dao.observar(&contexto, "e1", QString("u2"), [&](const QList<Contagem>& l) { deU2 = l; });
    // The limit of 100 applies after the filter by user. Cutting first would keep numbers 10 to
    // 109, of which only 50 are from u2 instead of 55.
    ASSERT_TRUE(aguardar([&] { return todas.size() == 100 && deU2.size() == 55; }));
    EXPECT_EQ(todas.front().contados, 109);
    // Of 110 counts the oldest ten, 0 to 9, fall off the list.
    EXPECT_EQ(todas.back().contados, 10);
    for (qsizetype i = 1; i < todas.size(); ++i)
        EXPECT_GT(todas[i - 1].contadoEm, todas[i].contadoEm);
    for (const auto& c : deU2) {
        EXPECT_EQ(c.usuarioId, "u2");
        EXPECT_EQ(c.estacionamentoId, "e1");
    }

    // The clock has moved past count 109, so this one must come first in both lists. The list of
    // u2 grows to 56, still under the limit.
    const Contagem nova = esperar(dao.registrar(7, "e1", "", "u2"));
    ASSERT_TRUE(aguardar([&] {
        return todas.front().id == nova.id && !deU2.isEmpty() && deU2.front().id == nova.id;
    }));
    EXPECT_EQ(deU2.size(), 56);
}

} // namespace
} // namespace vallora
