/*
 * Checks that a package built from the change diary holds what one lot wrote after a given
 * sequence number. The fixture reads the number through the database connection and collects
 * through the same one, so a test takes the number first, then writes, then collects. Collecting
 * from number zero is compared with the full backup of the same lot. The last test drives the
 * diary alone, without a database, through pending, confirmed and undone notes.
 */
#include "dao_teste.h"
#include "database/daos/backup_dao.h"
#include "database/daos/coleta_alteracoes.h"
#include "database/diario_alteracoes.h"
#include "mesclagem_teste.h"

namespace vallora {
namespace {

using namespace teste;
using namespace pacote_teste;

class ColetaAlteracoes : public BancoTeste {
protected:
    quint64 sequencia() {
        return sql([](Sqlite& db) { return db.diario().sequencia(); });
    }
    // An empty optional means that the number cannot be served, which differs from a package
    // without rows.
    std::optional<DadosBackup> desde(quint64 n) {
        return sql([n](Sqlite& db) { return coletarAlteracoes(db, QStringLiteral("e1"), n); });
    }
};

TEST_F(ColetaAlteracoes, DesdeOInicioEOPacoteInteiro) {
    sql([&](Sqlite& db) {
        gravar(db, pacoteCompleto());
        // The second lot and its spot g9 would show up in the package if the collection ignored
        // the lot.
        gravar(db, DadosBackup{.estacionamentos = {lote(QStringLiteral("e2"))},
                               .vagas = {vaga(QStringLiteral("g9"), QStringLiteral("B1"),
                                              QStringLiteral("e2"))}});
    });
    const DadosBackup inteiro = esperar(BackupDao(banco).coletar(QStringLiteral("e1")));
    const std::optional<DadosBackup> tudo = desde(0);
    ASSERT_TRUE(tudo.has_value());
    EXPECT_EQ(*tudo, inteiro);
    EXPECT_EQ(hashDe(*tudo), hashDe(inteiro));
}

TEST_F(ColetaAlteracoes, SoOQueOLoteEscreveuDepoisDoNumero) {
    sql([&](Sqlite& db) {
        gravar(db, pacoteCompleto());
        gravar(db, DadosBackup{.estacionamentos = {lote(QStringLiteral("e2"))},
                               .vagas = {vaga(QStringLiteral("g9"), QStringLiteral("B1"),
                                              QStringLiteral("e2"))}});
    });
    // Read after the seeding and before the updates: taken any earlier, the seeded rows would
    // count as changes too.
    const quint64 antes = sequencia();
    sql([&](Sqlite& db) {
        db.executar(QStringLiteral("UPDATE movimentacoes SET valor_cobrado = 99 WHERE id = 'm1'"));
        // Another lot's spot, and a write that is rolled back.
        db.executar(QStringLiteral("UPDATE vagas SET x = 5 WHERE id = 'g9'"));
        try {
            db.transacao([&] {
                db.executar(QStringLiteral("UPDATE turnos SET observacao = 'x' WHERE id = 's1'"));
                // The throw rolls back the change to s1. It is caught within the job, so the
                // insert of ev9 still runs.
                throw std::runtime_error("desfeito");
            });
        } catch (const std::runtime_error&) {
        }
        inserir(db, evento(QStringLiteral("ev9"), P0 + std::chrono::hours(1)));
    });
    const std::optional<DadosBackup> d = desde(antes);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->estacionamentoId, QStringLiteral("e1"));
    ASSERT_EQ(d->movimentacoes.size(), 1);
    EXPECT_EQ(d->movimentacoes[0].valorCobrado, 99);
    // Its vehicle travels with it, though unchanged.
    ASSERT_EQ(d->veiculos.size(), 1);
    EXPECT_EQ(d->veiculos[0].id, d->movimentacoes[0].veiculoId);
    ASSERT_EQ(d->eventosAuditoria.size(), 1);
    EXPECT_EQ(d->eventosAuditoria[0].id, QStringLiteral("ev9"));
    EXPECT_TRUE(d->vagas.isEmpty() && d->turnos.isEmpty() && d->usuarios.isEmpty() &&
                d->estacionamentos.isEmpty() && d->faixasPreco.isEmpty());
    // Nothing after the last number.
    const std::optional<DadosBackup> nada = desde(sequencia());
    // A reader that is up to date gets a package with just the lot's id.
    ASSERT_TRUE(nada.has_value());
    EXPECT_EQ(*nada, DadosBackup{.estacionamentoId = QStringLiteral("e1")});
    // A number this diary never gave.
    EXPECT_FALSE(desde(sequencia() + 1).has_value());
}

TEST(DiarioAlteracoes, ConfirmaDesfazEEsqueceAlemDoLimite) {
    DiarioAlteracoes d(3);
    EXPECT_FALSE(d.epoca().isEmpty());
    EXPECT_NE(d.epoca(), DiarioAlteracoes().epoca());
    d.anotar("vagas", 1);
    d.anotar("vagas", 2);
    d.confirmar();
    // Row 3 is still pending when it is undone, so it takes no number and the sequence stays at 1.
    d.anotar("vagas", 3);
    d.desfazer();
    d.confirmar(); // nothing pending: no number
    EXPECT_EQ(d.sequencia(), 1u);
    d.anotar("vagas", 2);
    d.confirmar();
    // Row 2 was confirmed under numbers 1 and 2 but is listed once: since 0 gives rows 1 and 2,
    // since 1 gives row 2 alone.
    EXPECT_EQ(d.alteradasDesde(QStringLiteral("vagas"), 0).size(), 2);
    EXPECT_EQ(d.alteradasDesde(QStringLiteral("vagas"), 1), QList<qint64>{2});
    EXPECT_TRUE(d.conhece(0));
    // Two more rows go past the limit of three: the diary starts again.
    d.anotar("turnos", 7);
    d.anotar("turnos", 8);
    d.confirmar();
    EXPECT_EQ(d.sequencia(), 3u);
    // The floor rises to the current number, 3. A reader at 2 can no longer be served from the
    // diary, while one at 3 can and has nothing to fetch.
    EXPECT_EQ(d.piso(), 3u);
    EXPECT_FALSE(d.conhece(2));
    EXPECT_TRUE(d.conhece(3));
    EXPECT_TRUE(d.alteradasDesde(QStringLiteral("turnos"), 3).isEmpty());
}

} // namespace
} // namespace vallora
