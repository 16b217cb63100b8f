// The history tab over a real database: the access log and the first
// search at opening, the periods' bounds (a fixed Wednesday, a change of the
// clocks in two zones), the plate's wait, the newest search winning, a failed
// search, the filters and their chips, the 500 cap and the summary, the line
// texts, searching again after the detail, the tabs and dispose.

#include "historico_teste.h"
#include "presentation/views/historico/historico_view_model.h"
#include "shared/navigation/aba_app.h"
#include "shared/formatters/formatadores.h"
#include "support/acao_teste.h"
#include "support/banco_ocupado.h"
#include "support/lote_semeado.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace vallora {
namespace {

using namespace teste;

// A navigator whose pushed page stays open until the test closes it.
class RotasComPortao : public NavegadorRotas {
public:
    // Keeps references to the gate and the log, so a test must declare both before the navigator
    // and let them outlive it.
    RotasComPortao(Portao<QVariant>& portao, QStringList& log)
        : _portao(portao)
        , _log(log) {}
    // Logged as the bare path, while a pushed page gets the prefix "abrir ", so one log tells a
    // move to a route from a page opened over it.
    void ir(const QString& caminho) override { _log << caminho; }
    QFuture<QVariant> abrir(const QString& caminho) override {
        _log << "abrir " + caminho;
        // The caller gets a future tied to the gate, so whatever it does after the page closes
        // waits until the test releases the gate.
        return _portao.futuro();
    }
    QFuture<bool> voltar(const QVariant&) override { return QtFuture::makeReadyFuture(true); }

private:
    Portao<QVariant>& _portao;
    QStringList& _log;
};

class HistoricoTest : public HistoricoTeste {
protected:
    // A null navigator means the shell's own. The view model keeps working with the navigator
    // after this returns, so one passed in must outlive it.
    std::unique_ptr<HistoricoViewModel> abrir(NavegadorComAnuncios* navegador = nullptr) {
        auto vm = std::make_unique<HistoricoViewModel>(
            sessao, navegador ? *navegador : casca.navigator, casca.anuncios, movimentacoes,
            vagas, usuarios, logAcesso);
        // Waits for the first search and for the spot choices. SetUp creates A1 and A2, so an
        // empty spot list can only mean that the choices have not arrived yet.
        EXPECT_TRUE(aguardar([&] { return !vm->carregando().valor() && !vm->vagas().valor().isEmpty(); }));
        return vm;
    }
    // Plates as stored, without the hyphen, in the order of the list: comparing with it checks the
    // sorting as well as the content.
    static QStringList placas(HistoricoViewModel& vm) {
        QStringList lista;
        for (const auto& m : vm.resultados().valor())
            lista << m.veiculo.placa;
        return lista;
    }
    // Waits until the search started last has published.
    static void buscou(HistoricoViewModel& vm) {
        // Call it right after the step that starts a search. With no search running the condition
        // already holds, and the checks that follow would read the old list.
        EXPECT_TRUE(aguardar([&] { return !vm.carregando().valor(); }));
    }
};

TEST_F(HistoricoTest, AbrirRegistraOAcessoCarregaAsEscolhasEBuscaHoje) {
    // Came in at 23:59 yesterday and left at 00:30 today. It must stay out of "today", which goes
    // by the time of entry and not of exit.
    const auto ontem = entrar("AAA1111", a1, local(2026, 1, 6, 23, 59));
    sair(ontem, local(2026, 1, 7, 0, 30), 1000);
    const auto cedo = entrar("BBB2222", a2, local(2026, 1, 7, 8, 0));
    sair(cedo, local(2026, 1, 7, 9, 0), 1500);
    entrar("CCC3333", a1, local(2026, 1, 7, 10, 0));
    // The walk-in spot and deactivated members: the first is no choice, the
    // second is.
    esperar(movimentacoes.registrarEntradaAvulsa(NovaEntrada{.autorId = dono.id,
                                                             .entradaInformadaEm = local(2026, 1, 7, 11, 0),
                                                             .estacionamentoId = lote.id,
                                                             .placa = placa("DDD4444")}));
    const Usuario caio = concluir(equipe.adicionarFuncionario(dono.id, lote.id, "Caio"));
    // Caio is deactivated before the tab opens, yet must still be offered below, since a member
    // who left can have movements in the history.
    concluir(equipe.definirAtivo(caio, false, dono.id));

    auto vm = abrir();
    EXPECT_EQ(acessos(), QStringList{"consultar historico " + dono.id});
    EXPECT_EQ(vm->periodo().valor(), PeriodoHistorico::hoje);
    // Today has a start at local midnight and no end; the open end is an empty optional, not
    // tomorrow's midnight.
    EXPECT_EQ(vm->filtroAtual(), (FiltroHistorico{.inicio = local(2026, 1, 7), .fim = {},
                                                  .placa = {}, .vagaId = {}, .usuarioId = {}}));
    EXPECT_EQ(placas(*vm), (QStringList{"DDD4444", "CCC3333", "BBB2222"}));
    QStringList vagas, nomes;
    for (const Vaga& v : vm->vagas().valor())
        vagas << v.identificador;
    for (const Usuario& u : vm->usuarios().valor())
        nomes << u.nome;
    EXPECT_EQ(vagas, (QStringList{"A1", "A2"}));
    EXPECT_EQ(nomes, (QStringList{"Ana", "Bia", "Caio"}));
    // Row 0 is the "all" choice, so two spots make three rows, and Caio, the third member, sits in
    // row 3 of the users.
    EXPECT_EQ(vm->linhasVagas().quantidade(), 3);
    EXPECT_EQ(vm->linhasVagas().valor(0, "rotulo"), "Todas as vagas");
    EXPECT_EQ(vm->linhasUsuarios().valor(3, "rotulo"), "Caio");
    EXPECT_EQ(vm->buscasIniciadas(), 1);
    // Lets pending work finish first, so that a second access record written late would be counted
    // too.
    drenar();
    EXPECT_EQ(acessos().size(), 1);
}

// The bounds of each period; days are counted on the calendar, so a week
// across a change of the clocks still starts at its first day's midnight.
TEST(LimitesHistoricoTest, CadaPeriodoEmDoisFusos) {
    // An empty `inicio` or `fim` means no bound on that side. `dias` matters to the custom period,
    // which without days has no bounds at all.
    struct Caso {
        const char* nome;
        const char* fuso;
        QDateTime agora; // local wall time of `fuso`
        PeriodoHistorico periodo;
        std::optional<DiasEscolhidos> dias;
        std::optional<QDateTime> inicio; // UTC
        std::optional<QDateTime> fim;    // UTC
    };
    const auto utc = [](int a, int m, int d, int h) {
        return QDateTime(QDate(a, m, d), QTime(h, 0), QTimeZone::utc());
    };
    const auto sp = [](int a, int m, int d, int h) {
        return QDateTime(QDate(a, m, d), QTime(h, 0), QTimeZone("America/Sao_Paulo"));
    };
    const auto ny = [](int a, int m, int d, int h) {
        return QDateTime(QDate(a, m, d), QTime(h, 0), QTimeZone("America/New_York"));
    };
    const QDateTime quarta = sp(2026, 1, 7, 15);
    // The end is the midnight after the last day, so it is exclusive: the single day 4 January
    // runs from 03:00 UTC on the 4th to 03:00 UTC on the 5th. Today counts as one of the days: 30
    // days back from 7 January start on 9 December, 23 days in December plus 7 in January.
    const QList<Caso> casos{
        {"hoje", "America/Sao_Paulo", quarta, PeriodoHistorico::hoje, {}, utc(2026, 1, 7, 3), {}},
        // Wednesday's week starts on the previous Thursday.
        {"7 dias", "America/Sao_Paulo", quarta, PeriodoHistorico::seteDias, {},
         utc(2026, 1, 1, 3), {}},
        {"30 dias", "America/Sao_Paulo", quarta, PeriodoHistorico::trintaDias, {},
         utc(2025, 12, 9, 3), {}},
        {"tudo", "America/Sao_Paulo", quarta, PeriodoHistorico::tudo, {}, {}, {}},
        {"período sem dias", "America/Sao_Paulo", quarta, PeriodoHistorico::personalizado, {},
         {}, {}},
        {"um dia", "America/Sao_Paulo", quarta, PeriodoHistorico::personalizado,
         DiasEscolhidos{QDate(2026, 1, 4), QDate(2026, 1, 4)}, utc(2026, 1, 4, 3),
         utc(2026, 1, 5, 3)},
        {"virada do ano", "America/Sao_Paulo", quarta, PeriodoHistorico::personalizado,
         DiasEscolhidos{QDate(2025, 12, 31), QDate(2026, 1, 1)}, utc(2025, 12, 31, 3),
         utc(2026, 1, 2, 3)},
        // New York moved its clocks forward on Sunday 8 March 2026: the
        // Thursday before starts at 05:00 UTC, Wednesday itself at 04:00.
        {"7 dias com a mudança de horário", "America/New_York", ny(2026, 3, 11, 15),
         PeriodoHistorico::seteDias, {}, utc(2026, 3, 5, 5), {}},
        {"hoje depois da mudança", "America/New_York", ny(2026, 3, 11, 15),
         PeriodoHistorico::hoje, {}, utc(2026, 3, 11, 4), {}},
        {"uma semana que termina na mudança", "America/New_York", ny(2026, 3, 11, 15),
         PeriodoHistorico::personalizado, DiasEscolhidos{QDate(2026, 3, 2), QDate(2026, 3, 7)},
         utc(2026, 3, 2, 5), utc(2026, 3, 8, 5)},
        // São Paulo's clocks jumped from 00:00 to 01:00 on 4 November 2018:
        // that day began at 01:00 local (03:00 UTC), and lasted 23 hours.
        {"dia sem meia-noite", "America/Sao_Paulo", sp(2018, 11, 4, 15),
         PeriodoHistorico::personalizado, DiasEscolhidos{QDate(2018, 11, 4), QDate(2018, 11, 4)},
         utc(2018, 11, 4, 3), utc(2018, 11, 5, 2)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The zone is not an argument of limitesDoPeriodo, so it has to be set before the call,
        // and anew for each case.
        FusoHorario::Escopo fuso(c.fuso);
        const LimitesHistorico l = limitesDoPeriodo(c.periodo, Instante::deQDateTime(c.agora), c.dias);
        // Keeps an empty bound empty, so a missing bound cannot pass for a date, and brings the
        // others to UTC, the form the expected values are written in.
        const auto comoUtc = [](const std::optional<Instante>& i) {
            return i ? std::optional<QDateTime>(i->paraUtc().paraQDateTime()) : std::nullopt;
        };
        EXPECT_EQ(comoUtc(l.inicio), c.inicio);
        EXPECT_EQ(comoUtc(l.fim), c.fim);
    }
}

TEST_F(HistoricoTest, UmDiaEscolhidoAchaDaMeiaNoiteAteAProxima) {
    const char* placasDoDia[] = {"AAA0001", "AAA0002", "AAA0003", "AAA0004"};
    // One minute before and exactly at both midnights of 4 January, so a bound that is off by a
    // minute, or closed at the wrong end, changes the result.
    const Instante entradas[] = {local(2026, 1, 3, 23, 59), local(2026, 1, 4, 0, 0),
                                 local(2026, 1, 4, 23, 59), local(2026, 1, 5, 0, 0)};
    // Stays of one minute let the four cars share A1: the first leaves at 00:00 on the 4th, the
    // moment the second comes in.
    for (int i = 0; i < 4; ++i)
        sair(entrar(placasDoDia[i], a1, entradas[i]), entradas[i] + minutos(1), 500);
    auto vm = abrir();

    // Either order of the two days gives the same range.
    vm->definirPeriodoPersonalizado(local(2026, 1, 4, 18), local(2026, 1, 4, 9));
    buscou(*vm);
    // The entry at 00:00 on the 4th is in and the one at 00:00 on the 5th is out: the start is
    // inclusive and the end exclusive. The hours passed in, 18:00 and 09:00, play no part; the
    // days do.
    EXPECT_EQ(placas(*vm), (QStringList{"AAA0003", "AAA0002"}));
    EXPECT_EQ(vm->periodoIndice(), 4);
    EXPECT_EQ(vm->rotulosPeriodos(),
              (QStringList{"Hoje", "7 dias", "30 dias", "Tudo", "04/01 – 04/01"}));

    // Year, month and day of each end, given backwards. Sorted, the range runs from midnight on
    // the 3rd to midnight on the 6th and takes in the four entries.
    vm->definirPeriodoDias(2026, 1, 5, 2026, 1, 3);
    buscou(*vm);
    EXPECT_EQ(placas(*vm), (QStringList{"AAA0004", "AAA0003", "AAA0002", "AAA0001"}));
    EXPECT_EQ(vm->rotulosPeriodos().last(), "03/01 – 05/01");
    const QVariantMap limites = vm->limitesSeletorPeriodo().toMap();
    const auto dia = [](int a, int m, int d) {
        return QVariantMap{{"ano", a}, {"mes", m}, {"dia", d}};
    };
    // With the clock on 7 January 2026 the picker reaches back to 1 January 2021 and stops at
    // today. The range it opens with is the sorted one, from the 3rd to the 5th.
    EXPECT_EQ(limites.value("primeiro").toMap(), dia(2021, 1, 1));
    EXPECT_EQ(limites.value("ultimo").toMap(), dia(2026, 1, 7));
    EXPECT_EQ(limites.value("inicio").toMap(), dia(2026, 1, 3));
    EXPECT_EQ(limites.value("fim").toMap(), dia(2026, 1, 5));

    // Another period keeps the range for the chip.
    vm->definirPeriodoIndice(int(PeriodoHistorico::tudo));
    buscou(*vm);
    // "Tudo" ignores the kept range: the filter has no start, even though the last chip still
    // shows the days.
    EXPECT_EQ(vm->filtroAtual().inicio, std::nullopt);
    EXPECT_EQ(vm->rotulosPeriodos().last(), "03/01 – 05/01");
}

TEST_F(HistoricoTest, PlacaDigitadaBuscaUmaVezDepoisDaUltimaLetra) {
    entrar("ABC1234", a1, local(2026, 1, 7, 9));
    entrar("XYZ9876", a2, local(2026, 1, 7, 10));
    TemporizadoresManuais tempo;
    // In place before the view model is created, so that its wait for the plate runs on this
    // hand-moved time and not on the real clock.
    UsarTemporizadores usar(tempo);
    auto vm = abrir();
    // Opening has already run a search, so the checks count from here and not from zero.
    const int antes = vm->buscasIniciadas();

    vm->placa().definirTexto("a");
    tempo.avancar(std::chrono::milliseconds(100));
    vm->placa().definirTexto("ab");
    tempo.avancar(std::chrono::milliseconds(100));
    vm->placa().definirTexto("abc");
    // The wait is 350 ms and starts over with each change of the text: 549 ms have passed since
    // "a", but 349 since "abc", so nothing has been searched yet. The next millisecond completes
    // the wait.
    tempo.avancar(std::chrono::milliseconds(349));
    EXPECT_EQ(vm->buscasIniciadas(), antes);
    tempo.avancar(std::chrono::milliseconds(1));
    EXPECT_EQ(vm->buscasIniciadas(), antes + 1);
    // Moving the time starts the search, but its answer still comes from the database, so the list
    // has to be waited for.
    buscou(*vm);
    EXPECT_EQ(placas(*vm), QStringList{"ABC1234"});

    // The same text again (the cursor moved) starts no wait.
    vm->placa().definirTexto("abc");
    EXPECT_EQ(tempo.ativos(), 0);
    // Far longer than the 350 ms, so a wait left over from the repeated text would show up as one
    // more search.
    tempo.avancar(std::chrono::seconds(5));
    EXPECT_EQ(vm->buscasIniciadas(), antes + 1);

    // Dispose drops a pending wait.
    vm->placa().definirTexto("abcd");
    EXPECT_EQ(tempo.ativos(), 1);
    vm->dispose();
    EXPECT_EQ(tempo.ativos(), 0);
    tempo.avancar(std::chrono::seconds(5));
    EXPECT_EQ(vm->buscasIniciadas(), antes + 1);
}

// Two searches in flight: the older one's answer is dropped even when it
// arrives first, and the spinner stays until the newest one has answered.
TEST_F(HistoricoTest, SoABuscaMaisNovaPublica) {
    // Outside today but inside "tudo", so the older search would bring three plates and the newer
    // one a single plate: whichever is published can be told from the list.
    sair(entrar("AAA1111", a1, local(2026, 1, 5, 9)), local(2026, 1, 5, 10), 500);
    entrar("BBB2222", a1, local(2026, 1, 7, 9));
    entrar("CCC3333", a2, local(2026, 1, 7, 10));
    auto vm = abrir();
    ASSERT_EQ(placas(*vm), (QStringList{"CCC3333", "BBB2222"}));

    // The order of these lines is the test: each hold on the database is taken just before a
    // search, so the first search waits behind `primeiro` and the second behind `segundo`.
    // Releasing `primeiro` lets the older one answer while the newer is still held.
    BancoOcupado primeiro(banco);
    vm->periodo().definir(PeriodoHistorico::tudo);
    QFuture<void> velha = vm->buscar();
    BancoOcupado segundo(banco);
    vm->periodo().definir(PeriodoHistorico::hoje);
    vm->vagaId().definir(a1.id);
    QFuture<void> nova = vm->buscar();

    primeiro.liberar();
    ASSERT_TRUE(terminou(velha));
    // Gives a wrongly published answer the chance to reach the list before it is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(placas(*vm), (QStringList{"CCC3333", "BBB2222"}));
    EXPECT_TRUE(vm->carregando().valor());

    segundo.liberar();
    ASSERT_TRUE(terminou(nova));
    EXPECT_EQ(placas(*vm), QStringList{"BBB2222"});
    EXPECT_FALSE(vm->carregando().valor());
}

TEST_F(HistoricoTest, BuscaQueFalhaEncerraOCarregamentoEMantemALista) {
    entrar("ABC1234", a1, local(2026, 1, 7, 9));
    auto vm = abrir();
    QSignalSpy falhas(vm.get(), &ViewModel::falhou);
    // With the table of vehicles renamed the search's query fails. This comes after opening, so
    // there is a list to keep.
    sql([](Sqlite& db) { db.executar("ALTER TABLE veiculos RENAME TO veiculos_fora"); });

    QFuture<void> busca = vm->buscar();
    // The future finishes on a failed search too; the failure is told through the signal `falhou`,
    // once.
    ASSERT_TRUE(terminou(busca));
    EXPECT_FALSE(vm->carregando().valor());
    EXPECT_EQ(placas(*vm), QStringList{"ABC1234"});
    ASSERT_EQ(falhas.size(), 1);
    EXPECT_EQ(falhas.at(0).at(0).toString(), "Não foi possível buscar as movimentações.");
}

TEST_F(HistoricoTest, FiltrosDeVagaEDeQuemRegistrou) {
    // In by Bia, out by Ana; in by Ana, out by Bia; Ana alone.
    sair(entrar("AAA1111", a1, local(2026, 1, 7, 8), &bia), local(2026, 1, 7, 9), 100);
    // In `sair` the last argument is who registers the exit; left out, it is the owner, Ana.
    sair(entrar("BBB2222", a2, local(2026, 1, 7, 9)), local(2026, 1, 7, 10), 200, &bia);
    sair(entrar("CCC3333", a2, local(2026, 1, 7, 10)), local(2026, 1, 7, 11), 300);
    auto vm = abrir();
    EXPECT_EQ(vm->rotuloUsuario(), "Todos");
    EXPECT_FALSE(vm->usuarioEscolhido());

    vm->definirUsuarioId(bia.id);
    buscou(*vm);
    // The filter matches whoever registered the entry or the exit: Bia let AAA1111 in and BBB2222
    // out. CCC3333 is Ana's at both ends.
    EXPECT_EQ(placas(*vm), (QStringList{"BBB2222", "AAA1111"}));
    EXPECT_EQ(vm->rotuloUsuario(), "Bia");
    EXPECT_TRUE(vm->usuarioEscolhido());
    EXPECT_EQ(vm->linhasUsuarios().valor(vm->linhasUsuarios().linhaDe(bia.id), "marcada"), true);
    EXPECT_EQ(vm->linhasUsuarios().valor(0, "marcada"), false);

    vm->definirVagaId(a2.id);
    buscou(*vm);
    // The two filters apply together: CCC3333 is also in A2 but not Bia's, and AAA1111 is Bia's
    // but in A1.
    EXPECT_EQ(placas(*vm), QStringList{"BBB2222"});
    EXPECT_EQ(vm->rotuloVaga(), "Vaga A2");
    EXPECT_TRUE(vm->vagaEscolhida());

    // "All" clears each filter; an id that is no choice reads as "all" on
    // the chip, though the search still keeps it.
    vm->definirUsuarioId({});
    vm->definirVagaId("outra");
    buscou(*vm);
    EXPECT_TRUE(placas(*vm).isEmpty());
    EXPECT_EQ(vm->rotuloVaga(), "Todas as vagas");
    EXPECT_FALSE(vm->vagaEscolhida());
    // The "all" row stays unmarked, unlike the chip's text, because a spot filter is still set; an
    // empty filter is what marks it.
    EXPECT_EQ(vm->linhasVagas().valor(0, "marcada"), false);
    vm->definirVaga(std::nullopt);
    buscou(*vm);
    EXPECT_EQ(placas(*vm).size(), 3);
}

TEST_F(HistoricoTest, NoMaximoQuinhentosEOResumoContaSoEles) {
    // 501 stays today from midnight, one a minute, R$ 15,00 each.
    esperar(semearMovimentacoesFechadas(banco, lote.id, dono.id, 501, local(2026, 1, 7).paraUtc()));
    auto vm = abrir();
    ASSERT_EQ(vm->quantidade(), 500);
    // The entries run from 00:00 to 08:20, which is minute 500. The cap keeps the newest, so the
    // one at 00:00 is dropped and the list ends at 00:01.
    EXPECT_EQ(vm->resultados().valor().first().movimentacao.entradaInformadaEm,
              local(2026, 1, 7, 8, 20).paraUtc());
    EXPECT_EQ(vm->resultados().valor().last().movimentacao.entradaInformadaEm,
              local(2026, 1, 7, 0, 1).paraUtc());
    // Amounts are in centavos: 500 times 1500 is 750000, shown as R$ 7.500,00. The stay left out
    // by the cap is not in the total.
    EXPECT_EQ(vm->totalRecebido(), 500 * 1500);
    EXPECT_EQ(vm->resumo(), QStringLiteral("500 movimentações · R$\u00a07.500,00 cobrados"));
    EXPECT_EQ(vm->linhasResultados().quantidade(), 500);
}

TEST(LinhaHistoricoTest, TextosDaLinhaEResumo) {
    FusoHorario::Escopo fuso("America/Sao_Paulo");
    MovimentacaoDetalhada base;
    base.vaga.identificador = "A1";
    base.autorEntradaNome = "Ana";
    base.movimentacao.entradaInformadaEm = Instante::local(QDate(2026, 1, 7), QTime(10, 0));
    const auto as = [](int h, int m) { return Instante::local(QDate(2026, 1, 7), QTime(h, m)); };

    MovimentacaoDetalhada aberta = base;
    MovimentacaoDetalhada informada = base;
    // Holds both exit times, 11:25 informed and 11:40 registered. The informed one wins, giving a
    // stay of 1h 25min and not 1h 40min.
    informada.movimentacao.saidaInformadaEm = as(11, 25);
    informada.movimentacao.saidaRegistradaEm = as(11, 40);
    MovimentacaoDetalhada registrada = base;
    // With no informed exit the registered one is used: 10:00 to 12:05, with the minutes padded to
    // two digits, "2h 05min".
    registrada.movimentacao.saidaRegistradaEm = as(12, 5);
    MovimentacaoDetalhada avulsa = base;
    avulsa.vaga.identificador = "AVULSO";
    avulsa.vaga.avulsa = true;
    avulsa.autorEntradaNome = "—";

    EXPECT_EQ(tituloLinhaHistorico(aberta), "Vaga A1 · Ana");
    EXPECT_EQ(tituloLinhaHistorico(avulsa), "Vaga AVULSO · —");
    EXPECT_EQ(subtituloLinhaHistorico(aberta), "07/01/2026 10:00 → no pátio");
    EXPECT_EQ(subtituloLinhaHistorico(informada), "07/01/2026 10:00 → 11:25 · 1h 25min");
    EXPECT_EQ(subtituloLinhaHistorico(registrada), "07/01/2026 10:00 → 12:05 · 2h 05min");
    // The line shows the times and the stay apart (the stay beside the
    // amount); the subtitle above is what it is read out with.
    EXPECT_EQ(horarioLinhaHistorico(aberta), "07/01/2026 10:00 → no pátio");
    EXPECT_EQ(permanenciaLinhaHistorico(aberta), "");
    EXPECT_EQ(horarioLinhaHistorico(informada), "07/01/2026 10:00 → 11:25");
    EXPECT_EQ(permanenciaLinhaHistorico(informada), "1h 25min");
    // Always the plural, as the tab has always said it.
    EXPECT_EQ(resumoHistorico(1, 1250), QStringLiteral("1 movimentações · R$\u00a012,50 cobrados"));
    EXPECT_EQ(resumoHistorico(0, 0), QStringLiteral("0 movimentações · R$\u00a00,00 cobrados"));
}

TEST_F(HistoricoTest, SemValorCobradoNadaSomaNoTotal) {
    const auto aberta = entrar("AAA1111", a1, local(2026, 1, 7, 9));
    sair(entrar("BBB2222", a2, local(2026, 1, 7, 8)), local(2026, 1, 7, 8, 30), 1250);
    // The zero is a marker: the update below finds this stay by it and empties its amount.
    sair(entrar("CCC3333", a2, local(2026, 1, 7, 10)), local(2026, 1, 7, 10, 30), 0);
    // Closed without a value (as a merged file may hold one).
    sql([](Sqlite& db) {
        db.executar("UPDATE movimentacoes SET valor_cobrado = NULL WHERE valor_cobrado = 0");
    });
    auto vm = abrir();
    ASSERT_EQ(vm->quantidade(), 3);
    EXPECT_EQ(vm->totalRecebido(), 1250);
    const auto& linhas = vm->linhasResultados();
    const int linhaAberta = linhas.linhaDe(aberta.id);
    EXPECT_EQ(linhas.valor(linhaAberta, "noPatio"), true);
    EXPECT_EQ(linhas.valor(linhaAberta, "placa"), "AAA-1111");
    // Row 0 is CCC3333, the newest entry. Its missing amount reads as zero, and it is not shown as
    // in the yard, because it has an exit; the amount does not decide that.
    EXPECT_EQ(linhas.valor(0, "valor"), QStringLiteral("R$\u00a00,00"));
    EXPECT_EQ(linhas.valor(0, "noPatio"), false);
}

TEST_F(HistoricoTest, VoltarDoDetalheBuscaDeNovoEUmSegundoToqueNaoAbreOutro) {
    const auto m = sair(entrar("ABC1234", a1, local(2026, 1, 7, 9)), local(2026, 1, 7, 10), 1250);
    // The gate and the log come before the navigator, which refers to both, so they are destroyed
    // after it.
    Portao<QVariant> detalhe;
    QStringList caminhos;
    NavegadorComAnuncios navegador(std::make_unique<RotasComPortao>(detalhe, caminhos),
                                   casca.anuncios);
    auto vm = abrir(&navegador);
    const int antes = vm->buscasIniciadas();
    // Corrected while the detail is open; the list does not follow live.
    esperar(movimentacoes.corrigir(dono.id, m.id, {.valorCobrado = 3000}));
    // Lets the correction's effects run through before checking that the list still shows the old
    // amount; otherwise a late update could go unseen.
    drenar();
    EXPECT_EQ(vm->linhasResultados().valor(0, "valor"), QStringLiteral("R$\u00a012,50"));

    chamadaDuplaRecusada(detalhe, [&] { return vm->abrirDetalhe(m.id); }, QVariant());
    EXPECT_EQ(caminhos, QStringList{"abrir /movimentacao/" + m.id});
    // Two taps, one page and one new search: the refused tap must not search on its own, and the
    // search after the page closes is what brings in the 30,00.
    EXPECT_EQ(vm->buscasIniciadas(), antes + 1);
    EXPECT_EQ(vm->linhasResultados().valor(0, "valor"), QStringLiteral("R$\u00a030,00"));
    EXPECT_FALSE(vm->carregando().valor());
}

TEST_F(HistoricoTest, AbasLevamAOutraAbaMenosAPropria) {
    auto vm = abrir();
    vm->irPara(int(AbaApp::historico));
    // An index that is no tab is ignored, as is the history's own; neither leaves a path in the
    // log.
    vm->irPara(99);
    vm->irPara(int(AbaApp::inicio));
    vm->irPara(int(AbaApp::mais));
    EXPECT_EQ(casca.caminhos, (QStringList{"/inicio", "/mais"}));
}

TEST_F(HistoricoTest, DepoisDoDisposeNadaChegaATela) {
    // Two days before the pinned today, so the list is empty at opening, and a plate in it later
    // could only come from the search for "tudo".
    entrar("ABC1234", a1, local(2026, 1, 5, 9));
    auto vm = abrir();
    QSignalSpy falhas(vm.get(), &ViewModel::falhou);
    // Holds the database so that the search is still unanswered when dispose runs.
    BancoOcupado ocupado(banco);
    vm->definirPeriodo(PeriodoHistorico::tudo);
    // Read after the period changed, so the search in flight is already counted and the final
    // check sees just what starts after dispose.
    const int antes = vm->buscasIniciadas();
    vm->dispose();
    ocupado.liberar();
    drenar();
    EXPECT_TRUE(vm->resultados().valor().isEmpty());
    // The spinner stays on: the late answer touches no state after dispose, not even to end the
    // loading.
    EXPECT_TRUE(vm->carregando().valor());
    EXPECT_TRUE(falhas.isEmpty());
    // Nothing starts after dispose.
    vm->buscar();
    vm->definirPeriodo(PeriodoHistorico::hoje);
    EXPECT_EQ(vm->buscasIniciadas(), antes);
}

} // namespace
} // namespace vallora
