/*
 * Checks the DAO that creates a parking lot together with its owner, edits the lot and hands out
 * its sync secret. The tests wait for asynchronous results with esperar, then look at the returned
 * value, the stored row and the audit events. Refused calls are checked by comparing a despejo
 * from before with one from after.
 */
#include "dao_teste.h"
#include "database/daos/estacionamento_dao.h"

namespace vallora {
namespace {

using namespace teste;

class EstacionamentoDaoTest : public BancoTeste {
protected:
    // Time moves when a test calls avancar, so timestamps can be compared exactly with agora().
    Relogio relogio;
    // banco belongs to the base class and is therefore constructed before this member uses it.
    EstacionamentoDao dao{banco};
};

TEST_F(EstacionamentoDaoTest, CriarComDonoGravaOsDoisEOsDoisEventos) {
    // The arguments run address, owner, lot. A blank address is stored as no value, and names are
    // trimmed.
    const auto r = esperar(dao.criarComDono("  ", "  Ana ", " Pátio Central "));
    EXPECT_EQ(r.estacionamento.nome, "Pátio Central");
    EXPECT_EQ(r.estacionamento.endereco, std::nullopt);
    EXPECT_EQ(r.estacionamento.segredoSync, std::nullopt);
    // Creation takes no author argument: the new owner is the author of both rows, its own
    // included.
    EXPECT_EQ(r.estacionamento.autorId, r.dono.id);
    EXPECT_EQ(r.estacionamento.criadoEm, relogio.agora());
    EXPECT_EQ(r.estacionamento.alteradoEm, relogio.agora());
    EXPECT_EQ(r.dono.nome, "Ana");
    EXPECT_EQ(r.dono.autorId, r.dono.id);
    EXPECT_EQ(r.dono.papel, PapelUsuario::dono);
    EXPECT_EQ(r.dono.estacionamentoId, r.estacionamento.id);
    EXPECT_TRUE(r.dono.ativo);
    EXPECT_EQ(r.dono.pinHash, std::nullopt);
    EXPECT_EQ(esperar(dao.obter(r.estacionamento.id)), r.estacionamento);

    const auto ev = eventos();
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].entidade, "estacionamento");
    EXPECT_EQ(ev[0].entidadeId, r.estacionamento.id);
    EXPECT_EQ(ev[0].campo, "registro");
    EXPECT_EQ(ev[0].valorNovo, "Pátio Central");
    EXPECT_EQ(ev[0].autorId, r.dono.id);
    EXPECT_EQ(ev[1].entidade, "usuario");
    EXPECT_EQ(ev[1].entidadeId, r.dono.id);
    EXPECT_EQ(ev[1].valorNovo, "Ana (Dono)");

    const auto comEndereco = esperar(dao.criarComDono(" Rua A, 1 ", "Bia", "Outro"));
    EXPECT_EQ(comEndereco.estacionamento.endereco, "Rua A, 1");
}

TEST_F(EstacionamentoDaoTest, NomesForaDasRegrasNaoDeixamNada) {
    const auto antes = despejo(banco);
    // The pairs are (owner, lot): a blank lot, a blank owner, then a lot of 121 and an owner of 81
    // characters, one past the limits of 120 and 80.
    for (const auto& [dono, lote] :
         std::vector<std::pair<QString, QString>>{{"Ana", "   "},
                                                  {"   ", "Pátio"},
                                                  {"Ana", QString(121, u'x')},
                                                  {QString(81, u'x'), "P"}})
        EXPECT_THROW(esperar(dao.criarComDono("", dono, lote)), ErroIntegridade);
    EXPECT_EQ(despejo(banco), antes);
    // The limits themselves are accepted.
    EXPECT_NO_THROW(esperar(dao.criarComDono("", QString(80, u'x'), QString(120, u'y'))));
}

TEST_F(EstacionamentoDaoTest, AtualizarRenovaALinhaEAuditaSoOQueMudou) {
    const auto r = esperar(dao.criarComDono("Rua A", "Ana", "Pátio"));
    const QString id = r.estacionamento.id;
    // Events from creation come first, so ev[iniciais] below is the first one written by an
    // update.
    const size_t iniciais = eventos().size();

    relogio.avancar(minutos(3));
    // " Pátio " trims back to the stored name. The row still gets a new time and author, but no
    // field differs, so no event is written.
    const auto igual = esperar(dao.atualizar(id, "u9", "Rua A", " Pátio "));
    EXPECT_EQ(igual.alteradoEm, relogio.agora());
    EXPECT_EQ(igual.autorId, "u9");
    EXPECT_EQ(igual.criadoEm, r.estacionamento.criadoEm);
    EXPECT_EQ(esperar(dao.obter(id)), igual);
    EXPECT_EQ(eventos().size(), iniciais);

    relogio.avancar(minutos(3));
    // Two fields change, giving two events, nome before endereco. The blank address clears the
    // stored one, recorded as a missing new value.
    const auto novo = esperar(dao.atualizar(id, "u9", "   ", "Pátio Norte"));
    EXPECT_EQ(novo.endereco, std::nullopt);
    const auto ev = eventos();
    ASSERT_EQ(ev.size(), iniciais + 2);
    EXPECT_EQ(ev[iniciais].campo, "nome");
    EXPECT_EQ(ev[iniciais].valorAnterior, "Pátio");
    EXPECT_EQ(ev[iniciais].valorNovo, "Pátio Norte");
    EXPECT_EQ(ev[iniciais + 1].campo, "endereco");
    EXPECT_EQ(ev[iniciais + 1].valorNovo, std::nullopt);
    EXPECT_EQ(ev[iniciais + 1].autorId, "u9");
}

TEST_F(EstacionamentoDaoTest, LoteInexistenteFalhaSemEscrever) {
    esperar(dao.criarComDono("", "Ana", "Pátio"));
    const auto antes = despejo(banco);
    EXPECT_THROW(esperar(dao.atualizar("nenhum", "u1", "", "Nome")), ErroLinhaAusente);
    EXPECT_THROW(esperar(dao.garantirSegredoSync("nenhum")), ErroLinhaAusente);
    EXPECT_EQ(despejo(banco), antes);
    EXPECT_EQ(esperar(dao.obter("nenhum")), std::nullopt);
}

TEST_F(EstacionamentoDaoTest, SegredoCriadoUmaVezSemAuditoriaNemAlteracao) {
    const auto r = esperar(dao.criarComDono("", "Ana", "Pátio"));
    const size_t iniciais = eventos().size();
    relogio.avancar(minutos(1));

    const QByteArray primeiro = esperar(dao.garantirSegredoSync(r.estacionamento.id));
    // The secret is 32 raw bytes, stored as base64 text: 11 groups of up to three bytes, four
    // characters each, make 44.
    EXPECT_EQ(primeiro.size(), 32);
    const auto lido = *esperar(dao.obter(r.estacionamento.id));
    ASSERT_TRUE(lido.segredoSync);
    EXPECT_EQ(lido.segredoSync->size(), 44);
    EXPECT_EQ(*lido.segredoSync, QString::fromLatin1(primeiro.toBase64()));
    EXPECT_EQ(lido.alteradoEm, r.estacionamento.alteradoEm);
    EXPECT_EQ(lido.autorId, r.estacionamento.autorId);

    // Two calls issued together, and a later one: the same bytes.
    auto a = dao.garantirSegredoSync(r.estacionamento.id);
    auto b = dao.garantirSegredoSync(r.estacionamento.id);
    EXPECT_EQ(esperar(a), primeiro);
    EXPECT_EQ(esperar(b), primeiro);
    EXPECT_EQ(eventos().size(), iniciais);

    // Two lots get different secrets.
    const auto outro = esperar(dao.criarComDono("", "Bia", "Outro"));
    EXPECT_NE(esperar(dao.garantirSegredoSync(outro.estacionamento.id)), primeiro);
}

TEST_F(EstacionamentoDaoTest, SegredoGuardadoInvalidoFalhaENaoESubstituido) {
    const auto r = esperar(dao.criarComDono("", "Ana", "Pátio"));
    const QString id = r.estacionamento.id;
    // Written straight to the table, past the DAO, to plant a text that does not decode.
    sql([id](Sqlite& db) {
        db.executar("UPDATE estacionamentos SET segredo_sync = 'não é base64!' WHERE id = ?", {id});
    });
    EXPECT_THROW(esperar(dao.garantirSegredoSync(id)), ErroBancoDados);
    // A damaged secret is reported and stays as it was; it is not replaced by a new one.
    EXPECT_EQ(esperar(dao.obter(id))->segredoSync, "não é base64!");
}

} // namespace
} // namespace vallora
