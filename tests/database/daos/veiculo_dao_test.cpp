/*
 * Exercises VeiculoDao, which finds a vehicle by its plate or creates it, and audits what it
 * changed. Plates go through the validator first, as the DAO takes its result and not raw text;
 * one test skips it to reach the database's own check. The same call is repeated with another
 * author, time or type to separate plain reuse from a real update.
 */
#include "dao_teste.h"
#include "database/daos/veiculo_dao.h"

namespace vallora {
namespace {

using namespace teste;

class VeiculoDaoTest : public BancoTeste {
protected:
    // The text must be a valid plate: the result is dereferenced without a check.
    static ResultadoPlaca placa(const char* texto) { return *Placa::validar(QString(texto)); }

    Relogio relogio;
    VeiculoDao dao{banco};
};

TEST_F(VeiculoDaoTest, CriaUmaVezDepoisDevolveOMesmo) {
    // The hyphen and the letter case are dropped for storage, "abc-1234" becoming "ABC1234", while
    // the audit text below shows the hyphen again.
    const auto v = esperar(dao.obterOuCriar(placa("abc-1234"), TipoVeiculo::carro, "u1"));
    EXPECT_EQ(v.placa, "ABC1234");
    EXPECT_EQ(v.formatoPlaca, FormatoPlaca::antigo);
    EXPECT_EQ(v.tipo, TipoVeiculo::carro);
    EXPECT_EQ(v.autorId, "u1");
    EXPECT_EQ(v.criadoEm, relogio.agora());
    auto ev = eventos();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].entidade, "veiculo");
    EXPECT_EQ(ev[0].campo, "registro");
    EXPECT_EQ(ev[0].valorNovo, "Carro ABC-1234");

    // A later time and another author would show up in the returned vehicle if the second call
    // wrote anything.
    relogio.avancar(minutos(10));
    EXPECT_EQ(esperar(dao.obterOuCriar(placa("ABC1234"), TipoVeiculo::carro, "u2")), v);
    EXPECT_EQ(eventos().size(), 1u);
    EXPECT_EQ(esperar(dao.obterPorPlaca("ABC1234")), v);
    EXPECT_EQ(esperar(dao.obterPorPlaca("ZZZ9999")), std::nullopt);

    // The other plate format is audited without a hyphen, so the audit text depends on the format.
    esperar(dao.obterOuCriar(placa("bra2e19"), TipoVeiculo::moto, "u1"));
    EXPECT_EQ(eventos().back().valorNovo, "Moto BRA2E19");
}

TEST_F(VeiculoDaoTest, OutroTipoAtualizaEAuditaSoOTipo) {
    const auto v = esperar(dao.obterOuCriar(placa("ABC1234"), TipoVeiculo::carro, "u1"));
    relogio.avancar(minutos(10));
    const auto moto = esperar(dao.obterOuCriar(placa("ABC1234"), TipoVeiculo::moto, "u2"));
    // The same id means that a different type updates the row and does not create a second vehicle
    // for the plate.
    EXPECT_EQ(moto.id, v.id);
    EXPECT_EQ(moto.tipo, TipoVeiculo::moto);
    EXPECT_EQ(moto.alteradoEm, relogio.agora());
    EXPECT_EQ(moto.autorId, "u2");
    EXPECT_EQ(moto.criadoEm, v.criadoEm);
    EXPECT_EQ(esperar(dao.obterPorPlaca("ABC1234")), moto);
    const auto ev = eventos();
    // One event from the creation and one for the type. The changed time and author are saved but
    // not audited.
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[1].campo, "tipo");
    EXPECT_EQ(ev[1].valorAnterior, "carro");
    EXPECT_EQ(ev[1].valorNovo, "moto");
    EXPECT_EQ(ev[1].autorId, "u2");
}

TEST_F(VeiculoDaoTest, PlacaComDuasLinhasUsaAMaisAntiga) {
    sql([](Sqlite& db) {
        // The newer row goes in first, so taking the first one inserted would give the wrong
        // answer. Their creation times are ten minutes apart, on either side of T0.
        for (const auto& [id, quando] :
             {std::pair{"novo", T0 + minutos(5)}, std::pair{"antigo", T0 - minutos(5)}})
            inserir(db, Veiculo{.id = id,
                                .criadoEm = quando,
                                .alteradoEm = quando,
                                .autorId = "u1",
                                .placa = "ABC1234",
                                .tipo = TipoVeiculo::carro,
                                .formatoPlaca = FormatoPlaca::antigo});
    });
    // Asks for the other type so that the chosen row is written, which shows which of the two was
    // touched.
    const auto v = esperar(dao.obterOuCriar(placa("ABC1234"), TipoVeiculo::moto, "u1"));
    EXPECT_EQ(v.id, "antigo");
    // Sorted by id, "antigo" comes before "novo", which fixes the indexes used below.
    const auto todos =
        sql([](Sqlite& db) { return selecionar<Veiculo>(db, QStringLiteral("ORDER BY \"id\"")); });
    ASSERT_EQ(todos.size(), 2u);
    EXPECT_EQ(todos[0].tipo, TipoVeiculo::moto);  // antigo
    EXPECT_EQ(todos[1].tipo, TipoVeiculo::carro); // novo, unchanged
    EXPECT_EQ(todos[1].alteradoEm, T0 + minutos(5));
}

TEST_F(VeiculoDaoTest, PlacaForaDoTamanhoFalhaSemDeixarNada) {
    const auto antes = despejo(banco);
    // Builds the plate result by hand, bypassing the validator. The six characters get as far as
    // the database, which refuses them with an integrity error.
    EXPECT_THROW(esperar(dao.obterOuCriar({.texto = "ABC123"}, TipoVeiculo::carro, "u1")),
                 ErroIntegridade);
    // The equal dump shows that no vehicle and no audit event outlived the failure.
    EXPECT_EQ(despejo(banco), antes);
}

} // namespace
} // namespace vallora
