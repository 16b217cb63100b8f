/*
 * Creates, lists and updates users and sets their PINs, checking each change together with the
 * audit events it leaves. SetUp makes a lot with its owner and notes how many events exist by
 * then, so `novosEventos` returns only what the test caused. Failed calls must leave the database
 * dump unchanged.
 */
#include "dao_teste.h"
#include "database/daos/estacionamento_dao.h"
#include "database/daos/usuario_dao.h"

namespace vallora {
namespace {

using namespace teste;

class UsuarioDaoTest : public BancoTeste {
protected:
    void SetUp() override {
        const auto r = esperar(EstacionamentoDao(banco).criarComDono("", "Dono", "Pátio"));
        lote = r.estacionamento.id;
        dono = r.dono.id;
        iniciais = eventos().size();
    }

    // Skips the first `iniciais` events, which relies on `eventos` listing them oldest first. A
    // test may raise `iniciais` again to leave out its own preparation.
    std::vector<EventoAuditoria> novosEventos() const {
        auto ev = eventos();
        return {ev.begin() + static_cast<long>(iniciais), ev.end()};
    }

    Relogio relogio;
    UsuarioDao dao{banco};
    QString lote, dono;
    size_t iniciais = 0;
};

TEST_F(UsuarioDaoTest, ListaEmOrdemDeBytesEFiltraAtivos) {
    for (const char* nome : {"ana", "Bruno", "Álvaro"})
        esperar(dao.criarFuncionario(dono, lote, std::nullopt, nome));
    // Bruno comes first because names are compared by bytes: "B" is below "D", capitals are below
    // lower case, and the accented "Á" comes after all plain letters.
    const auto bruno = esperar(dao.listarPorEstacionamento(lote))[0];
    ASSERT_EQ(bruno.nome, "Bruno");
    esperar(dao.atualizar(bruno.id, dono, {.ativo = false}));

    auto nomes = [](const QList<Usuario>& l) {
        QStringList n;
        for (const auto& u : l)
            n << u.nome;
        return n;
    };
    // An inactive user stays in the full list; the flag in the next call leaves him out.
    EXPECT_EQ(nomes(esperar(dao.listarPorEstacionamento(lote))),
              QStringList({"Bruno", "Dono", "ana", "Álvaro"}));
    EXPECT_EQ(nomes(esperar(dao.listarPorEstacionamento(lote, true))),
              QStringList({"Dono", "ana", "Álvaro"}));
    EXPECT_TRUE(esperar(dao.listarPorEstacionamento("outro")).isEmpty());
}

TEST_F(UsuarioDaoTest, CriarFuncionarioAparaONomeEAudita) {
    const auto u = esperar(dao.criarFuncionario(dono, lote, std::nullopt, "  Carla "));
    EXPECT_EQ(u.nome, "Carla");
    EXPECT_EQ(u.papel, PapelUsuario::funcionario);
    EXPECT_EQ(u.autorId, dono);
    EXPECT_EQ(u.criadoEm, relogio.agora());
    EXPECT_TRUE(u.ativo);
    EXPECT_EQ(esperar(dao.obter(u.id)), u);
    const auto ev = novosEventos();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].campo, "registro");
    EXPECT_EQ(ev[0].entidade, "usuario");
    EXPECT_EQ(ev[0].entidadeId, u.id);
    // The event text joins the trimmed name and the role's label.
    EXPECT_EQ(ev[0].valorNovo, "Carla (Funcionário)");

    // A given id is used; taken again it fails and leaves nothing.
    const auto comId = esperar(dao.criarFuncionario(dono, lote, QString("id-escolhido"), "Davi"));
    EXPECT_EQ(comId.id, "id-escolhido");
    const auto antes = despejo(banco);
    EXPECT_THROW(esperar(dao.criarFuncionario(dono, lote, QString("id-escolhido"), "Eva")),
                 ErroBancoDados);
    // A lot that does not exist, a blank name, an 81-character one.
    EXPECT_THROW(esperar(dao.criarFuncionario(dono, "sem-lote", std::nullopt, "Eva")),
                 ErroBancoDados);
    // Name rules fail as an integrity error, unlike the repeated id and the unknown lot above,
    // which fail in the database.
    EXPECT_THROW(esperar(dao.criarFuncionario(dono, lote, std::nullopt, "   ")), ErroIntegridade);
    EXPECT_THROW(esperar(dao.criarFuncionario(dono, lote, std::nullopt, QString(81, u'x'))),
                 ErroIntegridade);
    EXPECT_EQ(despejo(banco), antes);
}

TEST_F(UsuarioDaoTest, AtualizarAuditaSoOQueMudou) {
    const auto u = esperar(dao.criarFuncionario(dono, lote, std::nullopt, "Carla"));
    // Leaves the event of the creation out of the counts below.
    iniciais = eventos().size();
    relogio.avancar(minutos(2));

    // Only the fields given are changed, so the name stays.
    const auto inativo = esperar(dao.atualizar(u.id, dono, {.ativo = false}));
    EXPECT_EQ(inativo.nome, "Carla");
    EXPECT_FALSE(inativo.ativo);
    EXPECT_EQ(inativo.alteradoEm, relogio.agora());
    auto ev = novosEventos();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].campo, "ativo");
    EXPECT_EQ(ev[0].valorAnterior, "true");
    EXPECT_EQ(ev[0].valorNovo, "false");

    relogio.avancar(minutos(2));
    // After trimming, the name equals the stored one, so no event is written. The row still takes
    // the new author and instant.
    const auto igual = esperar(dao.atualizar(u.id, "outro", {.nome = " Carla "}));
    EXPECT_EQ(igual.alteradoEm, relogio.agora());
    EXPECT_EQ(igual.autorId, "outro");
    EXPECT_FALSE(igual.ativo);
    EXPECT_EQ(novosEventos().size(), 1u);

    const auto renomeado = esperar(dao.atualizar(u.id, dono, {.ativo = true, .nome = "Carla S"}));
    ev = novosEventos();
    // Two more events, name before active state, although the call gives them in the other order.
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[1].campo, "nome");
    EXPECT_EQ(ev[1].valorNovo, "Carla S");
    EXPECT_EQ(ev[2].campo, "ativo");
    EXPECT_EQ(renomeado.papel, PapelUsuario::funcionario);
}

TEST_F(UsuarioDaoTest, PinDefinidoERemovidoSemOHashNoRastro) {
    relogio.avancar(minutos(5));
    // The first id is the user changed, the second the author of the change.
    esperar(dao.definirPin(dono, dono, {.hash = "h4sh", .sal = "s4l"}));
    auto u = *esperar(dao.obter(dono));
    EXPECT_EQ(u.pinHash, "h4sh");
    EXPECT_EQ(u.pinSal, "s4l");
    EXPECT_EQ(u.alteradoEm, relogio.agora());
    EXPECT_EQ(u.nome, "Dono");

    // A general update keeps the PIN and says nothing about it.
    esperar(dao.atualizar(dono, dono, {.nome = "Dono Novo"}));
    EXPECT_EQ(esperar(dao.obter(dono))->pinHash, "h4sh");

    // Without the last argument the PIN is removed, hash and salt together.
    esperar(dao.definirPin(dono, "u7"));
    u = *esperar(dao.obter(dono));
    EXPECT_EQ(u.pinHash, std::nullopt);
    EXPECT_EQ(u.pinSal, std::nullopt);
    EXPECT_EQ(u.autorId, "u7");

    const auto ev = novosEventos();
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].campo, "pin");
    EXPECT_EQ(ev[0].valorAnterior, std::nullopt);
    // The trail records just a word for what happened, and the previous value stays empty.
    EXPECT_EQ(ev[0].valorNovo, "definido");
    EXPECT_EQ(ev[1].campo, "nome");
    EXPECT_EQ(ev[2].valorNovo, "removido");
    // Goes through all events, those of SetUp included, on both the old and the new value.
    for (const auto& e : eventos()) {
        EXPECT_FALSE(e.valorNovo.value_or("").contains("h4sh"));
        EXPECT_FALSE(e.valorAnterior.value_or("").contains("h4sh"));
    }
}

TEST_F(UsuarioDaoTest, UsuarioInexistenteFalhaSemEvento) {
    const auto antes = despejo(banco);
    EXPECT_THROW(esperar(dao.definirPin("ninguem", dono, {.hash = "h", .sal = "s"})),
                 ErroLinhaAusente);
    EXPECT_THROW(esperar(dao.atualizar("ninguem", dono, {.nome = "X"})), ErroLinhaAusente);
    EXPECT_EQ(despejo(banco), antes);
    // Reading an unknown user gives an empty result, whereas changing one throws.
    EXPECT_EQ(esperar(dao.obter("ninguem")), std::nullopt);
}

} // namespace
} // namespace vallora
