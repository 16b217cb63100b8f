// The movement detail over a real database: the access log and the two live
// streams, a missing movement, the rows' texts, every correction (plate,
// amount, entry and exit, with the amount recomputed from the movement's own
// table), owner-only corrections, a second tap while one is saved, an
// unexpected failure, dispose and the pickers' range.

#include "../historico/historico_teste.h"
#include "presentation/views/movimentacao/movimentacao_view_model.h"
#include "shared/formatters/formatadores.h"
#include "support/acao_teste.h"
#include "support/banco_ocupado.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace vallora {
namespace {

using namespace teste;

// Builds on the history fixture, which supplies the stored people, spots, entry and exit helpers
// and a clock that reads 15:00 on 7 January 2026. That time matters below: it is when exits count
// as registered and the limit beyond which an entry lies in the future.
class MovimentacaoTest : public HistoricoTeste {
protected:
    // Returns once the first load is over, whether or not the movement exists. A test that reads
    // rows or events calls `emDia` next, because later changes arrive by themselves.
    std::unique_ptr<MovimentacaoViewModel> abrir(const QString& id) {
        auto vm = std::make_unique<MovimentacaoViewModel>(auditoria, logAcesso, casca.messenger,
                                                          id, movimentacoes, casca.navigator, sessao,
                                                          tabelas);
        EXPECT_TRUE(aguardar([&] { return !vm->carregando().valor(); }));
        return vm;
    }
    // Waits until the screen shows the stored movement and its trail.
    void emDia(MovimentacaoViewModel& vm) {
        // The database is read first and then the screen is awaited until it agrees. Movement and
        // trail arrive by separate streams, so both have to match: with only one compared, a test
        // could read the new movement beside the old trail.
        const auto guardada = esperar(movimentacoes.obterDetalhada(vm.movimentacaoId()));
        const qint64 eventosGuardados = contarEventos(vm.movimentacaoId());
        EXPECT_TRUE(aguardar([&] {
            return vm.movimentacao().valor() == guardada &&
                   vm.eventos().valor().size() == eventosGuardados;
        }));
    }
    // Counts the stored events of one movement, all of them or only those of one field when
    // `campo` is given. A count query always returns a row, so the result can be dereferenced.
    // Minus one stands for a missing number, which no expected count could match by accident.
    qint64 contarEventos(const QString& id, const QString& campo = {}) {
        return sql([id, campo](Sqlite& db) {
            return db.consultarUm(campo.isEmpty()
                                      ? QStringLiteral("SELECT count(*) AS n FROM eventos_auditoria "
                                                       "WHERE entidade_id = ?")
                                      : QStringLiteral("SELECT count(*) AS n FROM eventos_auditoria "
                                                       "WHERE entidade_id = ? AND campo = ?"),
                                  campo.isEmpty() ? Parametros{id} : Parametros{id, campo})
                ->inteiro(QStringLiteral("n")).value_or(-1);
        });
    }
    // The movement must exist: the optional is dereferenced without a check.
    Movimentacao guardada(const QString& id) {
        return esperar(movimentacoes.obterDetalhada(id))->movimentacao;
    }
    // Every 30 started minutes cost R$ 5,00.
    TabelaPrecoCompleta tabelaMeiaHora(qint64 valor = 500) {
        // Saves a new version each time, which becomes the one in force, and charges by started
        // fractions only. At 500 cents, 50 minutes are two started half hours, so 1000.
        ConfiguracaoPreco c;
        c.fracao = FracaoAdicional{30, valor};
        return esperar(tabelas.salvarNovaVersao(lote.id, c, dono.id));
    }
};

TEST_F(MovimentacaoTest, AbrirRegistraOAcessoESegueAMovimentacaoEATrilha) {
    const auto m = entrar("ABC1234", a1, local(2026, 1, 7, 9));
    auto vm = abrir(m.id);
    // Opening writes exactly one access entry, naming the movement and the person who looked.
    EXPECT_EQ(acessos(), QStringList{"consultar movimentacao:" + m.id + " " + dono.id});
    ASSERT_TRUE(vm->existe());
    emDia(*vm);
    EXPECT_EQ(vm->placa(), "ABC-1234");
    EXPECT_TRUE(vm->noPatio());
    EXPECT_FALSE(vm->temSaida());
    EXPECT_EQ(vm->tituloVaga(), "Vaga A1");
    EXPECT_EQ(vm->subtituloVaga(), "Carro · entrada manual");
    // An entry leaves one event in the trail, with "registro" in place of a changed field.
    EXPECT_EQ(vm->totalEventos(), 1);
    EXPECT_EQ(vm->linhasDosEventos().valor(0, "evento").toMap().value("campo"), "registro");

    // An exit made elsewhere shows by itself, its event on top.
    sair(m, local(2026, 1, 7, 10, 10), 1250, &bia);
    // The exit was stored by the helper, with the view model taking no part, so everything below
    // depends on the streams bringing it to the screen.
    emDia(*vm);
    EXPECT_FALSE(vm->noPatio());
    EXPECT_TRUE(vm->temSaida());
    EXPECT_EQ(vm->tituloSaida(), "Saída 07/01/2026 10:10");
    // Two times are in play. The exit was informed as 10:10 and written down at 15:00, so the
    // title shows the first and this line the second, with the person who did it.
    EXPECT_EQ(vm->subtituloSaida(), "Registrada às 15:00 · Bia");
    EXPECT_EQ(vm->tituloValor(), QStringLiteral("R$\u00a012,50"));
    // Measured between the informed times: 09:00 to 10:10 is 1h 10min. The 15:00 of the
    // registration does not enter into it.
    EXPECT_EQ(vm->subtituloValor(), "Permanência 1h 10min");
    const QVariantMap topo = vm->linhasDosEventos().valor(0, "evento").toMap();
    EXPECT_EQ(topo.value("campo"), "saida");
    EXPECT_EQ(topo.value("autorNome"), "Bia");
    EXPECT_EQ(topo.value("ocorridoEm"), "07/01/2026 15:00");
    // An exit replaces nothing, so the previous value is absent and not an empty text.
    EXPECT_FALSE(topo.value("valorAnterior").isValid());
}

// A page may be opened on an id that is not stored. Texts and picker limits are then empty and
// corrections are refused, but the view model keeps watching for the row.
TEST_F(MovimentacaoTest, RegistroQueNaoExisteAtualizaQuandoSurge) {
    auto vm = abrir("m-que-vem");
    EXPECT_FALSE(vm->existe());
    EXPECT_EQ(vm->placa(), "");
    EXPECT_EQ(vm->tituloEntrada(), "");
    EXPECT_TRUE(vm->limitesSeletorHorario(false).toMap().isEmpty());
    EXPECT_EQ(desfechoDe(vm->corrigirValor()).tipo, Desfecho::Tipo::recusada);

    // Written later (a merge, say): the screen follows.
    sql([this](Sqlite& db) {
        // The rows are written directly, past the DAOs and their checks. The vehicle goes in
        // before the movement that names it.
        const Instante t = local(2026, 1, 7, 9);
        inserir(db, Veiculo{.id = "v-novo", .criadoEm = t, .alteradoEm = t, .autorId = dono.id,
                            .placa = "XYZ9876", .tipo = TipoVeiculo::moto,
                            .formatoPlaca = FormatoPlaca::antigo});
        inserir(db, Movimentacao{.id = "m-que-vem", .criadoEm = t, .alteradoEm = t,
                                 .autorId = dono.id, .estacionamentoId = lote.id, .vagaId = a2.id,
                                 .veiculoId = "v-novo", .entradaInformadaEm = t,
                                 .entradaRegistradaEm = t, .saidaInformadaEm = {},
                                 .saidaRegistradaEm = {}, .valorCobrado = {}, .tabelaPrecoId = {},
                                 .origemEntrada = OrigemEntrada::foto,
                                 .autorEntradaId = "ninguem", .autorSaidaId = {}, .cor = {}});
    });
    // Nothing was reloaded by hand: the stream that reported nothing at first now delivers the
    // movement.
    ASSERT_TRUE(aguardar([&] { return vm->existe(); }));
    EXPECT_EQ(vm->subtituloVaga(), "Moto · entrada foto");
    // The entry's author, "ninguem", matches no stored person, and a dash takes the place of the
    // name.
    EXPECT_EQ(vm->subtituloEntrada(), "Por —");
}

TEST(TextosMovimentacaoTest, LinhasDeEntradaSaidaEValor) {
    // This test has no fixture, so it pins the time zone itself. The scope object must live to the
    // end of the test, since both the times built below and the texts made from them use the local
    // zone.
    FusoHorario::Escopo fuso("America/Sao_Paulo");
    const auto as = [](int h, int m, int s = 0) {
        return Instante::local(QDate(2026, 1, 7), QTime(h, m, s));
    };
    MovimentacaoDetalhada base;
    base.vaga.identificador = "A1";
    base.autorEntradaNome = "Ana";
    // Every entry row below compares its registration against this informed time of 10:00.
    base.movimentacao.entradaInformadaEm = as(10, 0);

    struct Caso {
        const char* nome;
        Instante registrada;
        const char* subtitulo;
    };
    // The gap counts whole minutes and drops the rest. At 10:00:59 it is zero and only the author
    // is shown, while 10:20:30 gives "20min". The same holds backwards, where 09:59:30 counts as
    // no gap and 09:30 reads "30min depois".
    const QList<Caso> entradas{
        {"mesmo instante", as(10, 0), "Por Ana"},
        {"no mesmo minuto", as(10, 0, 59), "Por Ana"},
        {"um minuto inteiro", as(10, 1), "Registrada às 10:01 (informada 1min antes) · Ana"},
        {"vinte minutos", as(10, 20, 30), "Registrada às 10:20 (informada 20min antes) · Ana"},
        {"mais de uma hora", as(11, 5), "Registrada às 11:05 (informada 1h 05min antes) · Ana"},
        // A corrected entry may lie after the moment it was written.
        {"informada depois", as(9, 30), "Registrada às 09:30 (informada 30min depois) · Ana"},
        {"menos de um minuto depois", as(9, 59, 30), "Por Ana"},
    };
    for (const Caso& c : entradas) {
        SCOPED_TRACE(c.nome);
        MovimentacaoDetalhada m = base;
        m.movimentacao.entradaRegistradaEm = c.registrada;
        EXPECT_EQ(TextosMovimentacao::subtituloEntrada(m), QString::fromUtf8(c.subtitulo));
    }
    EXPECT_EQ(TextosMovimentacao::tituloEntrada(base), "Entrada 07/01/2026 10:00");

    // No exit: no exit or amount rows.
    EXPECT_EQ(TextosMovimentacao::tituloSaida(base), "");
    // The amount line depends on the exit, not on the amount: without an exit it is empty, while
    // an exit without an amount reads as zero, as below.
    EXPECT_EQ(TextosMovimentacao::subtituloValor(base), "");

    MovimentacaoDetalhada informada = base;
    // Informed and registered exit differ by a minute, so the texts reveal which is used: title
    // and stay take 12:10, giving 2h 10min from 10:00, and the registration line takes 12:11.
    informada.movimentacao.saidaInformadaEm = as(12, 10);
    informada.movimentacao.saidaRegistradaEm = as(12, 11);
    informada.autorSaidaNome = "Bia";
    EXPECT_EQ(TextosMovimentacao::tituloSaida(informada), "Saída 07/01/2026 12:10");
    EXPECT_EQ(TextosMovimentacao::subtituloSaida(informada), "Registrada às 12:11 · Bia");
    EXPECT_EQ(TextosMovimentacao::tituloValor(informada), QStringLiteral("R$\u00a00,00"));
    EXPECT_EQ(TextosMovimentacao::subtituloValor(informada), "Permanência 2h 10min");

    // Here only the registered exit is set, so the title falls back on it. Without an author's
    // name the line ends in a dash.
    MovimentacaoDetalhada registrada = base;
    registrada.movimentacao.saidaRegistradaEm = as(12, 40);
    registrada.movimentacao.valorCobrado = 1250;
    EXPECT_EQ(TextosMovimentacao::tituloSaida(registrada), "Saída 07/01/2026 12:40");
    EXPECT_EQ(TextosMovimentacao::subtituloSaida(registrada), "Registrada às 12:40 · —");
    EXPECT_EQ(TextosMovimentacao::tituloValor(registrada), QStringLiteral("R$\u00a012,50"));
}

// Every correction on a fresh movement: what is stored after it, the notice
// and the trail. Entered 09:00, out 09:50 when closed, price table "every 30
// started minutes" unless the case says otherwise.
TEST_F(MovimentacaoTest, Correcoes) {
    // The fields a correction may touch, read from the database before and after each case.
    struct Resultado {
        std::optional<qint64> valor;
        Instante entrada;
        std::optional<Instante> saida;
        QString placa;
    };
    // One case: the starting state, the correction to run, the notice and the audited fields.
    // `esperado` receives the state read before the correction and changes only what should
    // differ, so the fields it leaves alone are checked as unchanged too.
    struct Caso {
        const char* nome;
        bool encerrada;
        bool comTabela;
        std::function<QFuture<Desfecho>(MovimentacaoViewModel&)> corrigir;
        QString aviso;
        std::function<Resultado(const Resultado& antes)> esperado;
        QStringList camposAuditados;
    };
    const QString salva = QStringLiteral("sucesso: Correção salva e registrada na auditoria.");
    // The lambdas capture the fixture by reference and run later, in the loop below. Any extra row
    // a case stores, such as a second car in the yard, is therefore made only when its turn comes.
    const QList<Caso> casos{
        {"entrada no pátio muda só a entrada", false, true,
         [&](MovimentacaoViewModel& vm) { return vm.corrigirEntrada(local(2026, 1, 7, 8, 0)); },
         salva,
         [&](Resultado r) {
             // The movement is still open, so there is no amount to recompute and a single field
             // is audited, although a price table exists.
             r.entrada = local(2026, 1, 7, 8, 0);
             return r;
         },
         {"entradaInformadaEm"}},
        // 09:50 − 08:30 is 80 minutes: three half hours with the movement's
        // own table, though a dearer version is in force now.
        {"entrada de encerrada recalcula com a tabela dela", true, true,
         [&](MovimentacaoViewModel& vm) {
             // Saved after the movement was closed, so this version is in force but is not the
             // movement's own. Pricing with it would give 3 × 9900 instead of 1500.
             tabelaMeiaHora(9900);
             return vm.corrigirEntrada(local(2026, 1, 7, 8, 30));
         },
         salva,
         [&](Resultado r) {
             r.entrada = local(2026, 1, 7, 8, 30);
             r.valor = 1500;
             return r;
         },
         {"entradaInformadaEm", "valorCobrado"}},
        {"sem tabela nenhuma o valor fica", true, false,
         [&](MovimentacaoViewModel& vm) { return vm.corrigirEntrada(local(2026, 1, 7, 8, 0)); },
         salva,
         [&](Resultado r) {
             // The stay grows by an hour, yet the amount remains the 1000 charged at the exit,
             // because there is nothing to compute a new one with. The trail accordingly lists the
             // entry alone.
             r.entrada = local(2026, 1, 7, 8, 0);
             return r;
         },
         {"entradaInformadaEm"}},
        // 09:00 → 11:30 is five half hours.
        {"saída recalcula pela nova permanência", true, true,
         [&](MovimentacaoViewModel& vm) { return vm.corrigirSaida(local(2026, 1, 7, 11, 30)); },
         salva,
         [&](Resultado r) {
             r.saida = local(2026, 1, 7, 11, 30);
             r.valor = 2500;
             return r;
         },
         {"saidaInformadaEm", "valorCobrado"}},
        {"saída antes da entrada", true, true,
         [&](MovimentacaoViewModel& vm) { return vm.corrigirSaida(local(2026, 1, 7, 8, 59)); },
         "erro: A saída não pode ser antes da entrada.", [](Resultado r) { return r; }, {}},
        {"entrada no futuro", false, true,
         [&](MovimentacaoViewModel& vm) { return vm.corrigirEntrada(local(2026, 1, 7, 15, 2)); },
         "erro: O horário de entrada não pode ficar no futuro.", [](Resultado r) { return r; },
         {}},
        {"valor digitado", true, true,
         [&](MovimentacaoViewModel& vm) {
             vm.campoValor().definirTexto("12,50");
             return vm.corrigirValor();
         },
         salva,
         [](Resultado r) {
             // "12,50" is stored as 1250 cents. A typed amount is taken as it is, with no regard
             // to the price table.
             r.valor = 1250;
             return r;
         },
         {"valorCobrado"}},
        {"valor em branco", true, true,
         [&](MovimentacaoViewModel& vm) {
             vm.campoValor().definirTexto("");
             return vm.corrigirValor();
         },
         "erro: Valor inválido.", [](Resultado r) { return r; }, {}},
        {"valor de quem ainda está no pátio", false, true,
         [&](MovimentacaoViewModel& vm) {
             // The text itself is a valid amount. The refusal comes from the open movement, which
             // has not been charged yet.
             vm.campoValor().definirTexto("10,00");
             return vm.corrigirValor();
         },
         "erro: O veículo ainda está no pátio.", [](Resultado r) { return r; }, {}},
        {"placa inválida", true, true,
         [&](MovimentacaoViewModel& vm) {
             vm.campoPlaca().definirTexto("AB-12");
             return vm.corrigirPlaca();
         },
         "erro: Placa inválida. Use ABC1234 ou ABC1D23.", [](Resultado r) { return r; }, {}},
        // Only an open movement checks the yard.
        {"placa de encerrada para uma que está no pátio", true, true,
         [&](MovimentacaoViewModel& vm) {
             entrar("XYZ9876", a2, local(2026, 1, 7, 14));
             // Lower case and hyphen are accepted and stored as "XYZ9876". The other car with that
             // plate is in the yard at this moment, but a closed movement does not compete with
             // it.
             vm.campoPlaca().definirTexto("xyz-9876");
             return vm.corrigirPlaca();
         },
         salva,
         [](Resultado r) {
             r.placa = "XYZ9876";
             return r;
         },
         {"placa"}},
        {"placa de aberta para uma que está no pátio", false, true,
         [&](MovimentacaoViewModel& vm) {
             // The same situation as in the case before, except that the movement is still open.
             // Accepting the plate would put one car in the yard twice, so the message names the
             // spot where it already stands.
             entrar("XYZ9876", a2, local(2026, 1, 7, 14));
             vm.campoPlaca().definirTexto("XYZ9876");
             return vm.corrigirPlaca();
         },
         "erro: XYZ-9876 já está no pátio, na vaga A2.", [](Resultado r) { return r; }, {}},
        {"a mesma placa não muda de veículo", true, true,
         [&](MovimentacaoViewModel& vm) {
             // Preparing fills the field with the present plate, so nothing is changed by hand.
             // The save succeeds and gives its notice, but without a difference it writes no
             // event.
             vm.prepararCorrecaoPlaca();
             return vm.corrigirPlaca();
         },
         salva, [](Resultado r) { return r; }, {}},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case on its own plate and a fresh table list.
        sql([](Sqlite& db) {
            // The order matters: the bands go first, then the movements let go of their tables,
            // and only then are the tables deleted, so that no row points at a table that is gone.
            db.executar("DELETE FROM faixas_preco");
            db.executar("UPDATE movimentacoes SET tabela_preco_id = NULL");
            db.executar("DELETE FROM tabelas_preco");
            // Closes whatever earlier cases left open. Every case enters a car at A1 and some use
            // A2, so a movement still open there would keep the next entry out.
            db.executar("UPDATE movimentacoes SET saida_registrada_em = '2026-01-07T12:00:00.000Z' "
                        "WHERE saida_registrada_em IS NULL");
        });
        // The table has to exist before the movement is created and closed, so that the movement
        // can be tied to it. The cases without one skip this and so run with no table at all.
        if (c.comTabela)
            tabelaMeiaHora();
        // Plates run ABC1000, ABC1001 and so on, so a case never meets the vehicle of another.
        const QString p = QStringLiteral("ABC%1").arg(1000 + n++);
        Movimentacao m = entrar(p.toLatin1().constData(), a1, local(2026, 1, 7, 9));
        // 50 minutes at 500 per started half hour make the 1000 charged here, so the starting
        // amount agrees with the table where there is one.
        if (c.encerrada)
            m = sair(m, local(2026, 1, 7, 9, 50), 1000);
        auto vm = abrir(m.id);
        emDia(*vm);
        // The shell is shared by all cases. Emptying its messages after the page has opened leaves
        // only the notices of the correction itself.
        casca.host.mensagens.clear();
        const qint64 eventosAntes = contarEventos(m.id);
        // Reads from the database and not from the view model, which might still be showing the
        // older state.
        const auto ler = [&] {
            const auto d = esperar(movimentacoes.obterDetalhada(m.id));
            return Resultado{d->movimentacao.valorCobrado, d->movimentacao.entradaInformadaEm,
                             d->movimentacao.saidaInformadaEm, d->veiculo.placa};
        };
        const Resultado antes = ler();

        const Desfecho d = desfechoDe(c.corrigir(*vm));
        // A case succeeds exactly when its notice is the success one, so every other notice in the
        // list also demands a failed outcome.
        EXPECT_EQ(d.ok(), c.aviso == salva);
        EXPECT_EQ(casca.host.textos(), QStringList{c.aviso});
        const Resultado depois = ler();
        const Resultado esperado = c.esperado(antes);
        EXPECT_EQ(depois.valor, esperado.valor);
        // Expected times are written as local ones and the stored ones are in UTC, so both sides
        // are brought to UTC before comparing.
        EXPECT_EQ(depois.entrada, esperado.entrada.paraUtc());
        EXPECT_EQ(depois.saida, esperado.saida ? std::optional(esperado.saida->paraUtc())
                                               : std::nullopt);
        EXPECT_EQ(depois.placa, esperado.placa);
        // The corrections' events (one correction's fields share one instant,
        // so their order among themselves is open).
        const auto trilha = sql([&](Sqlite& db) {
            // Limited to this movement, so the events of a second car entered by a case do not
            // show up here.
            return auditoria.listar(db, {.entidade = "movimentacao", .entidadeId = m.id});
        });
        QStringList auditados;
        for (const auto& e : trilha)
            if (e.evento.campo != "registro" && e.evento.campo != "saida")
                auditados.prepend(e.evento.campo);
        // Both lists are sorted, which checks which fields were audited without depending on their
        // order.
        auditados.sort();
        QStringList esperados = c.camposAuditados;
        esperados.sort();
        EXPECT_EQ(auditados, esperados);
        // Counted over all events, with no filter on the field. A refused correction must add
        // none, and an event of an unexpected kind would show here even though the list above
        // leaves some out.
        EXPECT_EQ(contarEventos(m.id) - eventosAntes, c.camposAuditados.size());
        // The screen follows the stored movement by itself.
        emDia(*vm);
    }
}

TEST_F(MovimentacaoTest, ValorPreparadoETrilhaFormatada) {
    tabelaMeiaHora();
    const auto m = sair(entrar("ABC1234", a1, local(2026, 1, 7, 9)), local(2026, 1, 7, 9, 50), 1250);
    auto vm = abrir(m.id);
    emDia(*vm);
    // Preparing loads the stored 1250 into the field as "12,50", so the user edits the present
    // amount.
    vm->prepararCorrecaoValor();
    EXPECT_EQ(vm->campoValor().texto(), "12,50");
    // The dot groups thousands and the comma starts the cents, and a single decimal means tens of
    // cents: 1234,50, stored as 123450.
    vm->campoValor().definirTexto("1.234,5");
    ASSERT_TRUE(desfechoDe(vm->corrigirValor()).ok());
    EXPECT_EQ(guardada(m.id).valorCobrado, 123450);
    emDia(*vm);
    const QVariantMap topo = vm->linhasDosEventos().valor(0, "evento").toMap();
    EXPECT_EQ(topo.value("campo"), "valorCobrado");
    // The trail hands over amounts as raw cents in text form, without currency or comma.
    // Formatting them is left to whoever shows the row.
    EXPECT_EQ(topo.value("valorAnterior"), "1250");
    EXPECT_EQ(topo.value("valorNovo"), "123450");
    EXPECT_EQ(topo.value("autorNome"), "Ana");

    // An open movement has no amount: the field starts at zero.
    const auto aberta = entrar("XYZ9876", a2, local(2026, 1, 7, 10));
    auto outra = abrir(aberta.id);
    outra->prepararCorrecaoValor();
    EXPECT_EQ(outra->campoValor().texto(), "0,00");
    outra->prepararCorrecaoPlaca();
    // The field gets the plate as stored, without the hyphen that `placa()` adds for display.
    EXPECT_EQ(outra->campoPlaca().texto(), "XYZ9876");
}

// The page stays open while the session changes to another person. The view model has to notice
// the change and also refuse the calls themselves, as hiding the buttons would not stop a call
// made in another way.
TEST_F(MovimentacaoTest, SoODonoCorrigeMesmoSemOsBotoes) {
    const auto m = sair(entrar("ABC1234", a1, local(2026, 1, 7, 9)), local(2026, 1, 7, 9, 50), 1250);
    auto vm = abrir(m.id);
    emDia(*vm);
    EXPECT_TRUE(vm->podeCorrigir());
    // Attached before the session changes, or the signal would be missed. At least one is asked
    // for, since how many times it fires is not part of the rule.
    QSignalSpy podeMudou(vm.get(), &MovimentacaoViewModel::podeCorrigirMudou);
    entrarComo(bia);
    EXPECT_FALSE(vm->podeCorrigir());
    EXPECT_GE(podeMudou.size(), 1);

    // Both texts are valid on their own, and so are the times below. A refusal can then only come
    // from the ownership rule.
    vm->campoValor().definirTexto("99,00");
    vm->campoPlaca().definirTexto("XYZ9876");
    for (auto corrigir : std::vector<std::function<QFuture<Desfecho>()>>{
             [&] { return vm->corrigirValor(); }, [&] { return vm->corrigirPlaca(); },
             [&] { return vm->corrigirEntrada(local(2026, 1, 7, 8)); },
             [&] { return vm->corrigirSaida(local(2026, 1, 7, 11)); }}) {
        casca.host.mensagens.clear();
        const Desfecho d = desfechoDe(corrigir());
        EXPECT_EQ(d.erro(), "Só o dono do estacionamento pode corrigir movimentações.");
        EXPECT_EQ(casca.host.textos(),
                  QStringList{"erro: Só o dono do estacionamento pode corrigir movimentações."});
    }
    const auto agora = esperar(movimentacoes.obterDetalhada(m.id));
    // The whole movement is compared, so an unwanted change in any of its fields would show. The
    // two events counted next are the entry and the exit.
    EXPECT_EQ(agora->movimentacao, m);
    EXPECT_EQ(contarEventos(m.id), 2);
}

// All corrections share one busy flag: while the amount is being saved, a change of the exit is
// refused just like a second change of the amount.
TEST_F(MovimentacaoTest, CorrecaoEmAndamentoRecusaASegundaEOcupaOsBotoes) {
    const auto m = sair(entrar("ABC1234", a1, local(2026, 1, 7, 9)), local(2026, 1, 7, 9, 50), 1250);
    auto vm = abrir(m.id);
    emDia(*vm);
    vm->campoValor().definirTexto("20,00");
    // Holds the database so the first correction cannot finish until `liberar` is called. The
    // outcome of the first is awaited only after that.
    BancoOcupado ocupado(banco);
    QFuture<Desfecho> primeira = vm->corrigirValor();
    EXPECT_TRUE(vm->corrigindo().valor());
    // Changes the text while the first save is waiting. The 2000 stored at the end shows that the
    // amount was taken when the correction was called and not when it was written.
    vm->campoValor().definirTexto("30,00");
    EXPECT_EQ(desfechoDe(vm->corrigirValor()).tipo, Desfecho::Tipo::recusada);
    EXPECT_EQ(desfechoDe(vm->corrigirSaida(local(2026, 1, 7, 11))).tipo, Desfecho::Tipo::recusada);
    ocupado.liberar();
    EXPECT_TRUE(desfechoDe(primeira).ok());
    EXPECT_FALSE(vm->corrigindo().valor());
    EXPECT_EQ(guardada(m.id).valorCobrado, 2000);
    EXPECT_EQ(contarEventos(m.id, "valorCobrado"), 1);
    EXPECT_EQ(casca.host.textos(),
              QStringList{"sucesso: Correção salva e registrada na auditoria."});
}

TEST_F(MovimentacaoTest, FalhaInesperadaMostraAFraseDaTela) {
    const auto m = sair(entrar("ABC1234", a1, local(2026, 1, 7, 9)), local(2026, 1, 7, 9, 50), 1250);
    auto vm = abrir(m.id);
    emDia(*vm);
    sql([](Sqlite& db) {
        // Makes every update of a movement fail inside the database, which no rule of the view
        // model foresees. It is installed after the movement has been entered and closed, since
        // those steps must still work.
        db.executar("CREATE TRIGGER quebra BEFORE UPDATE ON movimentacoes "
                    "BEGIN SELECT RAISE(ABORT, 'interno: nao mostrar'); END");
    });
    vm->campoValor().definirTexto("20,00");
    const Desfecho d = desfechoDe(vm->corrigirValor());
    // The database's own message must not reach the user. The screen shows its fixed phrase
    // instead.
    EXPECT_EQ(d.erro(), "Não foi possível salvar a correção.");
    EXPECT_EQ(casca.host.textos(), QStringList{"erro: Não foi possível salvar a correção."});
    // The busy flag has to fall after a failure too, or every later correction would be refused.
    EXPECT_FALSE(vm->corrigindo().valor());
    EXPECT_EQ(guardada(m.id).valorCobrado, 1250);
}

TEST_F(MovimentacaoTest, DepoisDoDisposeNadaAconteceNaTela) {
    const auto m = sair(entrar("ABC1234", a1, local(2026, 1, 7, 9)), local(2026, 1, 7, 9, 50), 1250);
    auto vm = abrir(m.id);
    emDia(*vm);
    vm->campoValor().definirTexto("20,00");
    BancoOcupado ocupado(banco);
    QFuture<Desfecho> pendente = vm->corrigirValor();
    // Disposed of before the database is freed, so the save ends with the page already gone.
    vm->dispose();
    ocupado.liberar();
    EXPECT_EQ(desfechoDe(pendente).tipo, Desfecho::Tipo::interrompida);
    // Delivers whatever is still queued. Checking for silence without this could pass merely
    // because a late notice had not arrived yet.
    drenar();
    EXPECT_TRUE(casca.host.mensagens.empty());
    // The last value shown stays readable and no longer follows the database. A correction called
    // from now on is refused.
    EXPECT_EQ(vm->movimentacao().valor()->movimentacao.valorCobrado, 1250);
    EXPECT_EQ(desfechoDe(vm->corrigirValor()).tipo, Desfecho::Tipo::recusada);
}

// The picker offers days from 1 January of last year up to today. With the clock on 7 January 2026
// that is 1 January 2025 to 7 January 2026.
TEST_F(MovimentacaoTest, SeletorDeDataVaiDoPrimeiroDeJaneiroPassadoAteHoje) {
    const auto antiga = entrar("ABC1234", a1, local(2024, 3, 10, 9, 15));
    const auto recente = sair(entrar("XYZ9876", a2, local(2026, 1, 6, 22, 40)),
                              local(2026, 1, 7, 7, 5), 1000);
    // Builds a day in the form the picker receives: separate year, month and day numbers, with
    // months counted from 1.
    const auto dia = [](int a, int m, int d) {
        return QVariantMap{{"ano", a}, {"mes", m}, {"dia", d}};
    };
    auto vm = abrir(antiga.id);
    QVariantMap l = vm->limitesSeletorHorario(false).toMap();
    EXPECT_EQ(l.value("primeiro").toMap(), dia(2025, 1, 1));
    EXPECT_EQ(l.value("ultimo").toMap(), dia(2026, 1, 7));
    // Older than the earliest day: opens on the earliest day, at its time.
    EXPECT_EQ(l.value("inicial").toMap(), dia(2025, 1, 1));
    // Only the day was moved into the range. The time is still that of the stored entry, 09:15 on
    // 10 March 2024.
    EXPECT_EQ(l.value("hora"), 9);
    EXPECT_EQ(l.value("minuto"), 15);

    auto outro = abrir(recente.id);
    l = outro->limitesSeletorHorario(true).toMap();
    // The argument chooses which time is corrected, true for the exit. The entry was at 22:40 the
    // evening before, so 7 January at 07:05 can only be the exit.
    EXPECT_EQ(l.value("inicial").toMap(), dia(2026, 1, 7));
    EXPECT_EQ(l.value("hora"), 7);
    EXPECT_EQ(l.value("minuto"), 5);
    // The page hands back local wall times.
    outro->corrigirSaidaEm(2026, 1, 7, 7, 35);
    // This call is made without using a future, so the end of the save is read from the busy flag.
    // The stored exit must be 07:35 local time, converted to UTC.
    ASSERT_TRUE(aguardar([&] { return !outro->corrigindo().valor(); }));
    EXPECT_EQ(guardada(recente.id).saidaInformadaEm, local(2026, 1, 7, 7, 35).paraUtc());
}

} // namespace
} // namespace vallora
