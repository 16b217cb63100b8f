/*
 * Tests the audit trail: how two versions of a record become one event per changed field, how
 * values turn into text, and how the list of events is watched. Calls that take the Sqlite first
 * work inside the caller's job or transaction, while the others give back a future that the test
 * waits for. The records compared are built in memory and need not be stored. The access log and
 * the objects handed out by the database are checked at the end.
 */
#include "dao_teste.h"
#include "database/daos/auditoria_dao.h"
#include "database/daos/estacionamento_dao.h"
#include "database/daos/movimentacao_dao.h"
#include "database/daos/tabela_preco_dao.h"
#include "database/daos/usuario_dao.h"

namespace vallora {
namespace {

using namespace teste;

class AuditoriaDaoTest : public BancoTeste {
protected:
    void SetUp() override {
        sql([](Sqlite& db) {
            inserir(db, Estacionamento{.id = "e1",
                                       .criadoEm = T0,
                                       .alteradoEm = T0,
                                       .autorId = "u1",
                                       .nome = "Pátio Central"});
            // This user gives the author name "Ana" that the watched lists show for "u1". No other
            // user is stored, so "u2" and "fantasma" are authors without a row.
            inserir(db, Usuario{.id = "u1",
                                .criadoEm = T0,
                                .alteradoEm = T0,
                                .autorId = "u1",
                                .nome = "Ana",
                                .papel = PapelUsuario::dono,
                                .estacionamentoId = "e1",
                                .ativo = true});
        });
    }

    // Fields left out keep their defaults, which the expected events rely on: bloqueada is false
    // and categoria is comum.
    static Vaga vagaBase() {
        return Vaga{.id = "g1",
                    .criadoEm = T0,
                    .alteradoEm = T0,
                    .autorId = "u1",
                    .estacionamentoId = "e1",
                    .identificador = "A1",
                    .tipo = TipoVeiculo::carro,
                    .x = 100.0,
                    .y = 20,
                    .largura = 60,
                    .altura = 120};
    }

    // Gives back the number of events written. The id of the first record names the entity, so
    // both versions should have the same id.
    template <typename R>
    int diferencas(const R& a, const R& b, EntidadeAuditada e, const QSet<QString>& ignorar = {}) {
        return esperar(dao.registrarDiferencas(a, "u2", b, e, a.id, ignorar));
    }

    // The clock is not handed to the dao, yet events without a time of their own get exactly
    // relogio.agora(). It is declared before the dao, so it is in place when the dao is built.
    Relogio relogio;
    AuditoriaDao dao{banco};
};

TEST_F(AuditoriaDaoTest, TextosDosValores) {
    struct Caso {
        Json valor;
        // No value and an empty text are different results: null gives nullopt, while "" stays "".
        std::optional<QString> texto;
    };
    // Whole numbers lose their decimals, and others keep one, rounded half away from zero: 0.25
    // gives "0.3" and -0.25 gives "-0.3". The choice is made before rounding, so 12.96 gives
    // "13.0" and not "13". The doubles nearest 0.15 and 9.95 lie just below the half, yet they
    // must give "0.2" and "10.0". A negative that rounds to zero loses its sign: -0.04 gives
    // "0.0".
    const std::vector<Caso> casos{
        {Json(nullptr), std::nullopt},
        {Json(90.0), "90"},
        {Json(-3.0), "-3"},
        {Json(0.0), "0"},
        {Json(12.34), "12.3"},
        {Json(120.5), "120.5"},
        {Json(0.25), "0.3"},
        {Json(-0.25), "-0.3"},
        {Json(0.15), "0.2"},
        {Json(2.45), "2.5"},
        {Json(12.96), "13.0"},
        {Json(9.95), "10.0"},
        {Json(-0.04), "0.0"},
        {Json(0.04999), "0.0"},
        {Json(1500), "1500"},
        {Json(-7), "-7"},
        {Json(true), "true"},
        {Json(false), "false"},
        {Json("2026-01-05T13:45:07.120Z"), "2026-01-05T13:45:07.120Z"},
        {Json("moto"), "moto"},
        {Json(""), ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(AuditoriaDao::textoDoValor(c.valor), c.texto) << c.valor.dump();
}

TEST_F(AuditoriaDaoTest, TipoDoVeiculoDaUmEventoSoETodosOsCamposBaseSaoOmitidos) {
    const Veiculo antes{.id = "v1",
                        .criadoEm = T0,
                        .alteradoEm = T0,
                        .autorId = "u1",
                        .placa = "ABC1234",
                        .tipo = TipoVeiculo::carro,
                        .formatoPlaca = FormatoPlaca::antigo};
    Veiculo depois = antes;
    depois.tipo = TipoVeiculo::moto;
    // alteradoEm and autorId differ as well, but they belong to the bookkeeping of the record, so
    // the count below stays at 1.
    depois.alteradoEm = T0 + minutos(5);
    depois.autorId = "u2";
    // The clock moves 7 minutes and alteradoEm only 5, so the last check can tell that the event
    // takes its time from the clock and not from the record.
    relogio.avancar(minutos(7));

    EXPECT_EQ(diferencas(antes, depois, EntidadeAuditada::veiculo), 1);
    const auto ev = eventos();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].entidade, "veiculo");
    EXPECT_EQ(ev[0].entidadeId, "v1");
    EXPECT_EQ(ev[0].campo, "tipo");
    EXPECT_EQ(ev[0].valorAnterior, "carro");
    EXPECT_EQ(ev[0].valorNovo, "moto");
    EXPECT_EQ(ev[0].autorId, "u2");
    EXPECT_EQ(ev[0].ocorridoEm, relogio.agora());
}

TEST_F(AuditoriaDaoTest, ReaisDaVagaEmOrdemDeColunaComUmSoHorario) {
    Vaga depois = vagaBase();
    depois.x = 120.5;
    depois.y = 20.0;      // unchanged
    depois.rotacao = 0.0; // 0.0 → 0.0: nothing
    depois.bloqueada = true;
    depois.identificador = "B7";
    depois.categoria = CategoriaVaga::pcd;
    // Six fields are assigned but only four differ: y and rotacao get the value they already had.
    EXPECT_EQ(diferencas(vagaBase(), depois, EntidadeAuditada::vaga), 4);

    const auto ev = eventos();
    ASSERT_EQ(ev.size(), 4u);
    // The order is that of the columns, not of the assignments above: identificador comes first
    // although x was changed before it. The texts follow the rules of textoDoValor, so 100.0 is
    // stored as "100".
    const std::vector<std::tuple<QString, QString, QString>> esperados{
        {"identificador", "A1", "B7"},
        {"x", "100", "120.5"},
        {"bloqueada", "false", "true"},
        {"categoria", "comum", "pcd"},
    };
    for (size_t i = 0; i < ev.size(); ++i) {
        EXPECT_EQ(ev[i].campo, std::get<0>(esperados[i]));
        EXPECT_EQ(ev[i].valorAnterior, std::get<1>(esperados[i]));
        EXPECT_EQ(ev[i].valorNovo, std::get<2>(esperados[i]));
        EXPECT_EQ(ev[i].ocorridoEm, ev[0].ocorridoEm);
    }
}

TEST_F(AuditoriaDaoTest, CampoQueFicaSemValorEIgnorados) {
    const Estacionamento antes{.id = "e1",
                               .criadoEm = T0,
                               .alteradoEm = T0,
                               .autorId = "u1",
                               .nome = "Pátio",
                               .endereco = "Rua A, 1"};
    Estacionamento depois = antes;
    // Losing a value is a change like any other. The event keeps the old text and has no
    // valorNovo, which is not the same as an empty one.
    depois.endereco = std::nullopt;
    EXPECT_EQ(diferencas(antes, depois, EntidadeAuditada::estacionamento), 1);
    auto ev = eventos();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].campo, "endereco");
    EXPECT_EQ(ev[0].valorAnterior, "Rua A, 1");
    EXPECT_EQ(ev[0].valorNovo, std::nullopt);

    // Staying without value gives nothing; an ignored key gives nothing.
    Estacionamento outro = depois;
    outro.nome = "Outro";
    EXPECT_EQ(diferencas(depois, depois, EntidadeAuditada::estacionamento), 0);
    EXPECT_EQ(diferencas(depois, outro, EntidadeAuditada::estacionamento, {"nome"}), 0);
    // Still the single event of the first comparison: the two calls above wrote nothing, besides
    // giving back 0.
    EXPECT_EQ(eventos().size(), 1u);
}

TEST_F(AuditoriaDaoTest, PinESegredoNuncaChegamAoRastro) {
    const Usuario antes{.id = "u3",
                        .criadoEm = T0,
                        .alteradoEm = T0,
                        .autorId = "u1",
                        .nome = "Bia",
                        .papel = PapelUsuario::funcionario,
                        .estacionamentoId = "e1",
                        .ativo = true};
    Usuario depois = antes;
    depois.pinHash = "hash-secreto";
    depois.pinSal = "sal-secreto";
    // Both fields go from no value to a value, a real difference, and still give no event although
    // ignorar is empty. The dao leaves them out by itself, so a caller cannot forget to.
    EXPECT_EQ(diferencas(antes, depois, EntidadeAuditada::usuario), 0);

    const Estacionamento lote{
        .id = "e1", .criadoEm = T0, .alteradoEm = T0, .autorId = "u1", .nome = "Pátio"};
    Estacionamento comSegredo = lote;
    comSegredo.segredoSync = "c2VncmVkbw==";
    // The same holds for the secret of a lot. Only segredoSync differs here, so any event would
    // have to come from it.
    EXPECT_EQ(diferencas(lote, comSegredo, EntidadeAuditada::estacionamento), 0);
    EXPECT_TRUE(eventos().empty());
}

TEST_F(AuditoriaDaoTest, DentroDeTransacaoDesfeitaNaoFicaNenhumEvento) {
    Vaga depois = vagaBase();
    depois.x = 1;
    depois.y = 2;
    auto f = banco.transacao([this, depois](Sqlite& db) {
        // x and y differ, so this writes two events and the next call a third. Both use the db of
        // the open transaction, so the throw takes all three back.
        dao.registrarDiferencas(db, vagaBase(), "u1", depois, EntidadeAuditada::vaga, "g1");
        dao.registrarCriacao(db, EntidadeAuditada::vaga, "g1", "u1", "Carro A1");
        throw RegraNegocioException("Recusado.");
    });
    EXPECT_EQ(mensagemDe(f), "Recusado.");
    EXPECT_TRUE(eventos().empty());
}

TEST_F(AuditoriaDaoTest, RegistrarComValoresOpcionais) {
    esperar(dao.registrarCriacao(EntidadeAuditada::vaga, "g1", "u1", "Carro A1"));
    const Instante quando = T0 - minutos(90);
    // The time given here is 90 minutes before T0, 12:15:07.120. The event still comes second in
    // eventos(), so that list follows the order of writing and not the time.
    esperar(dao.registrar("u1", "pagamento", EntidadeAuditada::mensalista, "m1", "estornado",
                          {.valorAnterior = "R$ 10,00", .ocorridoEm = quando}));
    const auto ev = eventos();
    ASSERT_EQ(ev.size(), 2u);
    // A creation is stored under the field "registro", with the description as the new value and
    // no old one.
    EXPECT_EQ(ev[0].campo, "registro");
    EXPECT_EQ(ev[0].valorAnterior, std::nullopt);
    EXPECT_EQ(ev[0].valorNovo, "Carro A1");
    EXPECT_EQ(ev[0].ocorridoEm, relogio.agora());
    EXPECT_EQ(ev[1].entidade, "mensalista");
    EXPECT_EQ(ev[1].valorAnterior, "R$ 10,00");
    EXPECT_EQ(ev[1].ocorridoEm, quando);
    // A UUID written with hyphens and without braces has 36 characters.
    EXPECT_EQ(ev[0].id.size(), 36);
    EXPECT_NE(ev[0].id, ev[1].id);
}

TEST_F(AuditoriaDaoTest, ObservarLimitaFiltraOrdenaEMostraAutor) {
    sql([this](Sqlite& db) {
        // One event per second, from "g0" at T0 to "g399" at T0 + 399 s. With the three below
        // there are 403, more than a list delivers.
        for (int i = 0; i < 400; ++i)
            dao.registrar(db, "u1", "registro", EntidadeAuditada::vaga,
                          QStringLiteral("g%1").arg(i), "x", {.ocorridoEm = T0 + segundos(i)});
        // Two events at one time, and one by an author who is not a user.
        dao.registrar(db, "u1", "saida", EntidadeAuditada::movimentacao, "m1", "a",
                      {.ocorridoEm = T0 - minutos(10)});
        dao.registrar(db, "fantasma", "placa", EntidadeAuditada::movimentacao, "m1", "b",
                      {.ocorridoEm = T0 - minutos(10)});
        dao.registrar(db, "u1", "registro", EntidadeAuditada::movimentacao, "m2", "c",
                      {.ocorridoEm = T0 + minutos(60)});
    });

    QList<QList<EventoAuditoriaDetalhado>> todos, doM1;
    auto i1 = dao.observar(&contexto, {}, [&](const auto& l) { todos.append(l); });
    // Both fields of the filter count: "m2" is of the same kind but stays out. The events of "m1"
    // are too old for the 300 of the full list, so the filter must be applied before the limit.
    auto i2 = dao.observar(&contexto, {.entidade = "movimentacao", .entidadeId = "m1"},
                           [&](const auto& l) { doM1.append(l); });
    ASSERT_TRUE(aguardar([&] { return todos.size() == 1 && doM1.size() == 1; }));

    ASSERT_EQ(todos[0].size(), 300);
    EXPECT_EQ(todos[0][0].evento.entidadeId, "m2"); // newest first
    EXPECT_EQ(todos[0][1].evento.entidadeId, "g399");
    // Position 0 holds "m2" and position k holds "g" with 400 - k, so the last one, 299, holds
    // "g101". The older ones are cut off.
    EXPECT_EQ(todos[0][299].evento.entidadeId, "g101");
    EXPECT_EQ(todos[0][0].nome, "Ana");

    ASSERT_EQ(doM1[0].size(), 2);
    // Same time: the higher id first.
    EXPECT_GT(doM1[0][0].evento.id, doM1[0][1].evento.id);
    for (const auto& e : doM1[0])
        EXPECT_EQ(e.nome, e.evento.autorId == "fantasma" ? "—" : "Ana");

    // A new name of the author reaches both lists.
    sql([](Sqlite& db) { db.executar("UPDATE usuarios SET nome = 'Ana Maria' WHERE id = 'u1'"); });
    ASSERT_TRUE(aguardar([&] { return todos.size() == 2 && doM1.size() == 2; }));
    for (const auto& e : doM1[1])
        EXPECT_EQ(e.nome, e.evento.autorId == "fantasma" ? "—" : "Ana Maria");
    // A write elsewhere does not re-run them.
    sql([](Sqlite& db) { db.executar("UPDATE estacionamentos SET nome = 'X'"); });
    drenar();
    EXPECT_EQ(todos.size(), 2);
}

TEST_F(AuditoriaDaoTest, LogDeAcesso) {
    LogAcessoDao log{banco};
    // The call takes no time: the entry gets that of the clock, as an event without ocorridoEm
    // does.
    esperar(log.registrar("consultar", "movimentacao:m1", "u1"));
    const auto linhas =
        sql([](Sqlite& db) { return selecionar<LogAcesso>(db, QStringLiteral("ORDER BY rowid")); });
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].acao, "consultar");
    EXPECT_EQ(linhas[0].recurso, "movimentacao:m1");
    EXPECT_EQ(linhas[0].usuarioId, "u1");
    EXPECT_EQ(linhas[0].ocorridoEm, relogio.agora());
}

} // namespace
} // namespace vallora

namespace vallora {
namespace {

TEST(DaosDoBanco, CadaObjetoECriadoUmaVezEUsaOBanco) {
    AppDatabase banco{AppDatabase::abrirConexao(QStringLiteral(":memory:"))};
    // Comparing addresses shows that a second call gives the same object and not an equal copy.
    EXPECT_EQ(&banco.auditoriaDao(), &banco.auditoriaDao());
    EXPECT_EQ(&banco.movimentacaoDao(), &banco.movimentacaoDao());
    EXPECT_EQ(&banco.vagaDao(), &banco.vagaDao());
    const auto r = teste::esperar(banco.estacionamentoDao().criarComDono("", "Ana", "Pátio"));
    // Each ":memory:" connection is a database of its own, so a user created through one dao is
    // found by another only if both work on the same banco.
    EXPECT_EQ(teste::esperar(banco.usuarioDao().obter(r.dono.id)), r.dono);
    // A missing row is nullopt here and not an error.
    EXPECT_EQ(teste::esperar(banco.veiculoDao().obterPorPlaca("ABC1234")), std::nullopt);
    EXPECT_EQ(teste::esperar(banco.tabelaPrecoDao().vigente(r.estacionamento.id)), std::nullopt);
}

} // namespace
} // namespace vallora
