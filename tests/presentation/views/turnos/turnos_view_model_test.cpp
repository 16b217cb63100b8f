// The shifts screen's view model over a real database: the cash lines, the
// owner's and an employee's lists, the own shift kept out of the list, live
// totals refreshed by the 30-second tick, opening and closing with their
// refusals, one start per double tap, unknown users as "—", and a rebuild
// overtaken by a newer one that cannot overwrite it.

#include "database/daos/turno_dao.h"
#include "database/escrita.h"
#include "presentation/views/turnos/turnos_view_model.h"
#include "support/acao_teste.h"
#include "support/banco_ocupado.h"
#include "support/leituras_usuarios.h"
#include "support/patio_teste.h"

namespace vallora {
namespace {

using namespace teste;
using namespace std::chrono_literals;

// The formatted amounts put a no-break space after R$, so expected text with an ordinary space
// would not match.
const QString kNbsp = QStringLiteral("\u00A0");

// Takes an amount already written out, such as "2,50", so the expected text does not depend on the
// formatter being tested.
QString reais(const char* valor) {
    return QStringLiteral("R$") + kNbsp + QString::fromUtf8(valor);
}

// Builds a shift that crosses both midnight and a month's end. Amounts are in cents, so 15250
// reads as 152,50, and an empty caixa means no cash was reported. The local hours are converted to
// UTC, so callers set the time zone first.
Turno turnoFechado(std::optional<qint64> caixa, qint64 cobrado) {
    Turno t;
    t.id = "t1";
    t.usuarioId = "u1";
    t.abertoEm = Instante::local(QDate(2026, 1, 31), QTime(22, 0)).paraUtc();
    t.fechadoEm = Instante::local(QDate(2026, 2, 1), QTime(6, 0)).paraUtc();
    t.totalEntradas = 4;
    t.totalSaidas = 3;
    t.totalCobrado = cobrado;
    t.valorInformado = caixa;
    return t;
}

TEST(ItemTurno, LinhasDoCaixa) {
    FusoHorario::Escopo fuso{"America/Sao_Paulo"};
    struct Caso {
        std::optional<qint64> caixa;
        qint64 cobrado;
        QString informado;
        QString linha;
        bool confere;
    };
    // The difference is reported minus charged: 15000 - 15250 = -250 gives "Faltou" 2,50, and
    // 16000 - 15250 = 750 gives "Sobrou" 7,50. A reported zero is still a report and matches a
    // charge of zero, while no report leaves both lines empty.
    const Caso casos[] = {
        {std::nullopt, 15250, "", "", false},
        {15000, 15250, "Informado em caixa: " + reais("150,00"),
         "Faltou " + reais("2,50") + " em relação ao cobrado.", false},
        {15250, 15250, "Informado em caixa: " + reais("152,50"), "Caixa confere com o cobrado.",
         true},
        {16000, 15250, "Informado em caixa: " + reais("160,00"),
         "Sobrou " + reais("7,50") + " em relação ao cobrado.", false},
        {0, 0, "Informado em caixa: " + reais("0,00"), "Caixa confere com o cobrado.", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha.toStdString());
        const ItemTurno item{turnoFechado(c.caixa, c.cobrado), "Bia", {4, 3, c.cobrado}};
        EXPECT_EQ(item.informado(), c.informado);
        EXPECT_EQ(item.linhaCaixa(), c.linha);
        // With no reported cash there is no difference; the fallback of 1 keeps that case from
        // counting as a match.
        EXPECT_EQ(item.diferenca().value_or(1) == 0, c.confere);
    }
}

TEST(ItemTurno, PeriodoEObservacao) {
    FusoHorario::Escopo fuso{"America/Sao_Paulo"};
    ItemTurno fechado{turnoFechado(std::nullopt, 0), "Bia", {}};
    // The closing shows its time only, also on the next day.
    EXPECT_EQ(fechado.periodo(), "31/01/2026 22:00 até 06:00");
    EXPECT_EQ(fechado.linhaObservacao(), "");
    fechado.turno.observacao = "Troco curto";
    EXPECT_EQ(fechado.linhaObservacao(), "Obs.: Troco curto");

    ItemTurno aberto = fechado;
    aberto.turno.fechadoEm.reset();
    // A cash amount is set on purpose, so the empty lines below come from the shift being open and
    // not from a missing amount.
    aberto.turno.valorInformado = 100;
    // The shift itself still holds 4 entries, 3 exits and nothing charged. The summary's 3, 2 and
    // 15,00 therefore have to come from these live totals.
    aberto.totais = {3, 2, 1500};
    EXPECT_EQ(aberto.periodo(), "Desde 31/01/2026 22:00");
    // No cash lines while the shift is open.
    EXPECT_EQ(aberto.informado(), "");
    EXPECT_EQ(aberto.linhaCaixa(), "");
    EXPECT_EQ(aberto.resumoFechamento(),
              "3 entradas · 2 saídas · " + reais("15,00") + " cobrados até agora.");
}

class TurnosTest : public PatioTeste {
protected:
    void SetUp() override {
        PatioTeste::SetUp();
        // Runs after the base SetUp because it needs the owner and the lot.
        bia = esperar(usuarios.criarFuncionario(dono.id, lote.id, std::nullopt, "Bia"));
    }

    // Without a reader the names come from the database. A test passes its own reader when it must
    // decide when, and in what order, names arrive.
    std::unique_ptr<TurnosViewModel> criar(NomesUsuarios::Leitor leitor = {}) {
        auto vm = std::make_unique<TurnosViewModel>(TurnosViewModel::Dependencias{
            casca.messenger, sessao, turnos, usuarios, std::move(leitor)});
        return vm;
    }
    void carregar(TurnosViewModel& vm) {
        ASSERT_TRUE(aguardar([&] { return !vm.carregando().valor(); }));
    }
    void entrarComo(const Usuario& u) { esperar(sessao.iniciar(u, lote)); }

    // An entry and an exit of `autor`, the exit charged `valor`.
    void movimentoDe(const Usuario& autor, const QString& p, qint64 valor) {
        // The spot is named after the plate's last two characters, so ABC1D23 parks in V23. Plates
        // used in one test need different endings to get different spots.
        const Vaga v = novaVaga("V" + p.right(2));
        const Movimentacao m = esperar(movimentacoes.registrarEntrada(
            NovaEntrada{.autorId = autor.id,
                        .entradaInformadaEm = relogio.agora(),
                        .estacionamentoId = lote.id,
                        .placa = placa(p),
                        .vagaId = v.id}));
        esperar(movimentacoes.registrarSaida(autor.id, m.id, relogio.agora(), std::nullopt, valor));
        // A shift counts up to the instant before now.
        relogio.avancar(std::chrono::seconds(1));
    }

    // Looks a role up by name, as a QML delegate does. A name that is not in the table yields role
    // 0 instead of an error, so a misspelled one shows up only as a wrong value.
    static QVariant papel(TurnosViewModel& vm, int linha, const char* nome) {
        auto& m = vm.linhas();
        return m.data(m.index(linha), m.roleNames().key(nome));
    }

    TurnoDao turnos{banco};
    Usuario bia;
};

TEST_F(TurnosTest, DonoSemTurnos) {
    auto vm = criar();
    // Checked before any event runs: the list is read asynchronously, so a new view model starts
    // out loading.
    EXPECT_TRUE(vm->carregando().valor());
    carregar(*vm);
    EXPECT_FALSE(vm->emTurno());
    EXPECT_EQ(vm->tituloLista(), "Turnos da equipe");
    EXPECT_EQ(vm->total(), 0);
}

TEST_F(TurnosTest, FuncionarioVeSoOsSeusESeuTurnoAbertoSoNoCartao) {
    // The owner's shift is there to be filtered out: the employee's lists below must not count it.
    esperar(turnos.abrir(dono.id, lote.id, dono.id));
    const Turno meu = esperar(turnos.abrir(bia.id, lote.id, bia.id));
    entrarComo(bia);
    auto vm = criar();
    carregar(*vm);
    EXPECT_EQ(vm->tituloLista(), "Seus turnos");
    EXPECT_TRUE(vm->emTurno());
    EXPECT_EQ(vm->meuTurnoId(), meu.id);
    // The own open shift is kept in itens() but left out of the rows, hence one item and a total
    // of zero.
    EXPECT_EQ(vm->itens().valor().size(), 1);
    EXPECT_EQ(vm->total(), 0);

    // Closed, it moves to the list, and the card offers a new one.
    esperar(turnos.fechar(meu.id, bia.id, "", std::nullopt));
    // The shift was closed through the DAO, not the view model, so the new row proves that the
    // screen follows the database.
    ASSERT_TRUE(aguardar([&] { return vm->total() == 1; }));
    EXPECT_FALSE(vm->emTurno());
    EXPECT_FALSE(papel(*vm, 0, "aberto").toBool());
    EXPECT_FALSE(papel(*vm, 0, "podeFechar").toBool());
    EXPECT_EQ(papel(*vm, 0, "nome").toString(), "Bia");
}

TEST_F(TurnosTest, TotaisDoTurnoAbertoSeguemOsMovimentosACada30s) {
    const Turno deBia = esperar(turnos.abrir(bia.id, lote.id, bia.id));
    auto vm = criar();
    carregar(*vm);
    ASSERT_EQ(vm->total(), 1);
    EXPECT_EQ(papel(*vm, 0, "entradas").toInt(), 0);
    EXPECT_TRUE(papel(*vm, 0, "podeFechar").toBool());

    // Moves past the opening instant, so the movements fall inside the shift.
    relogio.avancar(5min);
    movimentoDe(bia, "ABC1D23", 1250);
    movimentoDe(dono, "XYZ9K87", 900);   // someone else's: not in Bia's shift
    QCoreApplication::processEvents();
    // Movements alone do not refresh the totals; the row keeps its old count until the tick.
    EXPECT_EQ(papel(*vm, 0, "entradas").toInt(), 0);

    timers.avancar(TurnosViewModel::intervaloTotais);
    // The tick only starts a new count, which reads the database, so the result has to be waited
    // for.
    ASSERT_TRUE(aguardar([&] { return papel(*vm, 0, "entradas").toInt() == 1; }));
    EXPECT_EQ(papel(*vm, 0, "saidas").toInt(), 1);
    EXPECT_EQ(papel(*vm, 0, "cobrado").toString(), reais("12,50"));
    EXPECT_EQ(vm->resumoDe(deBia.id),
              "1 entradas · 1 saídas · " + reais("12,50") + " cobrados até agora.");
}

TEST_F(TurnosTest, DonoFechaOTurnoDeOutroComCaixa) {
    const Turno deBia = esperar(turnos.abrir(bia.id, lote.id, bia.id));
    relogio.avancar(1min);
    movimentoDe(bia, "ABC1D23", 15250);
    auto vm = criar();
    carregar(*vm);
    ASSERT_EQ(vm->nomeDe(deBia.id), "Bia");

    // The note is stored without its outer spaces and "150,00" is read as 15000 cents, which is
    // 250 short of the 15250 charged.
    const Desfecho d = desfechoDe(vm->fecharTurno(deBia.id, "  Troco curto  ", "150,00"));
    ASSERT_TRUE(d.ok()) << d.mensagem.toStdString();
    EXPECT_EQ(casca.host.textos().last(), "sucesso: Turno de Bia fechado.");
    ASSERT_TRUE(aguardar([&] { return !papel(*vm, 0, "aberto").toBool(); }));
    EXPECT_EQ(papel(*vm, 0, "informado").toString(), "Informado em caixa: " + reais("150,00"));
    EXPECT_EQ(papel(*vm, 0, "linhaCaixa").toString(),
              "Faltou " + reais("2,50") + " em relação ao cobrado.");
    EXPECT_FALSE(papel(*vm, 0, "caixaConfere").toBool());
    EXPECT_EQ(papel(*vm, 0, "observacao").toString(), "Obs.: Troco curto");
    EXPECT_FALSE(papel(*vm, 0, "podeFechar").toBool());

    // Closed meanwhile (a second press, another device): the rule's text.
    const ItemTurno item = vm->itens().valor().at(0);
    // Passes the item already closed, so the refusal comes from the shift rule. The action keeps
    // the same text in erro() for the form to show.
    EXPECT_EQ(desfechoDe(vm->fechar(item, "", std::nullopt)).erro(),
              QString("Este turno já está fechado."));
    EXPECT_EQ(vm->fechamento()->erro(), "Este turno já está fechado.");
}

TEST_F(TurnosTest, CaixaIlegivelOuVazioNaoInformaValor) {
    for (const QString& caixa : {QString(""), QString("abc")}) {
        SCOPED_TRACE(caixa.toStdString());
        // Both rounds use one database. The owner can open again because the previous round closed
        // its shift, and the clock step gives the new one a later start.
        relogio.avancar(1min);
        const Turno t = esperar(turnos.abrir(dono.id, lote.id, dono.id));
        auto vm = criar();
        ASSERT_TRUE(aguardar([&] { return vm->emTurno(); }));
        ASSERT_TRUE(desfechoDe(vm->fecharTurno(t.id, "", caixa)).ok());
        const auto fechado = sql([&](Sqlite& db) { return turnos.listar(db, lote.id); }).at(0);
        // Unreadable cash must stay absent: storing 0 would claim an empty till and report the
        // whole charge as missing.
        EXPECT_EQ(fechado.valorInformado, std::nullopt);
        EXPECT_EQ(fechado.observacao, std::nullopt);
    }
}

TEST_F(TurnosTest, AbrirUmaVezComMensagens) {
    auto vm = criar();
    carregar(*vm);
    {
        // Keeps the database busy so the first opening is still running when the second tap
        // arrives, whatever the machine's speed.
        BancoOcupado ocupado(banco);
        auto primeira = vm->abrir();
        EXPECT_TRUE(vm->abertura()->ocupada());
        EXPECT_EQ(desfechoDe(vm->abrir()).tipo, Desfecho::Tipo::recusada);
        // Must come before the wait on the first opening, which cannot finish while the database
        // is held.
        ocupado.liberar();
        EXPECT_TRUE(desfechoDe(primeira).ok());
    }
    // Exactly one message: the refused second tap says nothing to the user.
    EXPECT_EQ(casca.host.textos(), QStringList{"sucesso: Turno aberto. Bom trabalho!"});
    ASSERT_TRUE(aguardar([&] { return vm->emTurno(); }));
    EXPECT_EQ(vm->meuDesde(), "Desde 05/01/2026 10:45");
    EXPECT_EQ(vm->total(), 0);
    EXPECT_EQ(sql([&](Sqlite& db) { return turnos.listar(db, lote.id); }).size(), 1);

    // This time no opening is running, so the call reaches the database rule and fails with its
    // text instead of being refused as a double tap.
    EXPECT_EQ(desfechoDe(vm->abrir()).erro(),
              QString("Já existe um turno aberto para este usuário."));
}

TEST_F(TurnosTest, UsuarioDesconhecidoSemNome) {
    Turno t;
    t.id = novoId();
    t.criadoEm = t.alteradoEm = relogio.agora();
    t.autorId = "removido";
    t.estacionamentoId = lote.id;
    t.usuarioId = "removido";
    t.abertoEm = relogio.agora();
    t.fechadoEm = relogio.agora();
    // Written straight to the table because no user with this id exists to open a shift. It is
    // already closed, so it belongs in the list.
    sql([&](Sqlite& db) { inserir(db, t); });
    auto vm = criar();
    carregar(*vm);
    ASSERT_EQ(vm->total(), 1);
    EXPECT_EQ(papel(*vm, 0, "nome").toString(), "—");
    EXPECT_EQ(papel(*vm, 0, "entradas").toInt(), 0);
}

TEST_F(TurnosTest, ReconstrucaoMaisNovaVence) {
    const Turno deBia = esperar(turnos.abrir(bia.id, lote.id, bia.id));
    LeiturasManuais leituras;
    auto vm = criar(leituras.leitor());
    // The first rebuild waits for Bia's name.
    ASSERT_TRUE(aguardar([&] { return leituras.pendente(bia.id); }));

    // A newer list (the owner opens a shift) is rebuilt to its end first.
    relogio.avancar(1min);
    esperar(turnos.abrir(dono.id, lote.id, dono.id));
    ASSERT_TRUE(aguardar([&] { return leituras.pendente(dono.id); }));
    leituras.responder(dono.id, "Ana");
    // The second request for Bia's name belongs to the newer rebuild, which asks only after the
    // owner's name is answered. The older rebuild's request is still waiting.
    ASSERT_TRUE(aguardar([&] { return leituras.chamadas[bia.id] == 2; }));
    // The last argument sends this answer to the newer request, leaving the older one open for the
    // late reply below.
    leituras.responder(bia.id, "Bia nova", true);
    ASSERT_TRUE(terminou(vm->montagem()));
    ASSERT_TRUE(vm->emTurno());
    ASSERT_EQ(vm->total(), 1);

    // The older rebuild's late answer publishes nothing.
    leituras.responder(bia.id, "Bia velha");
    // Gives the overtaken rebuild its chance to run; without this, the checks below could pass
    // before it had tried to publish.
    QCoreApplication::processEvents();
    EXPECT_EQ(vm->itens().valor().size(), 2);
    EXPECT_EQ(vm->nomeDe(deBia.id), "Bia nova");
    EXPECT_TRUE(vm->emTurno());
}

TEST_F(TurnosTest, NadaDepoisDoDescarte) {
    LeiturasManuais leituras;
    esperar(turnos.abrir(bia.id, lote.id, bia.id));
    auto vm = criar(leituras.leitor());
    ASSERT_TRUE(aguardar([&] { return leituras.pendente(bia.id); }));
    vm->dispose();
    leituras.responder(bia.id, "Bia");
    QCoreApplication::processEvents();
    // Loading stays true because the rebuild that would have ended it was discarded, even though
    // its name was answered.
    EXPECT_TRUE(vm->carregando().valor());
    EXPECT_EQ(vm->total(), 0);
    // Disposal must also stop the periodic tick, or it would go on firing for a discarded screen.
    EXPECT_EQ(timers.ativos(), 0);
}

} // namespace
} // namespace vallora
