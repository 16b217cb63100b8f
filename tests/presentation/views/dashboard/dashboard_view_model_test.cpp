// The home tab's view model over a real database: the first lists, the
// search, the price tables (their own version, the merge of loads), the
// amount so far, the 30-second tick on a controllable clock, the long-stay
// setting, walk-in entries and the dispose.

#include "database/daos/movimentacao_teste.h"
#include "database/daos/usuario_dao.h"
#include "packages/view_model/temporizadores.h"
#include "presentation/views/dashboard/dashboard_view_model.h"
#include "presentation/views/onboarding/apoio_telas.h"
#include "shared/alerta/alerta_permanencia.h"
#include "shared/equipe/equipe_service.h"
#include "shared/equipe/espera_servico.h"
#include "shared/my_preferences/my_preferences.h"
#include "shared/session/sessao.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using namespace teste;
using namespace std::chrono_literals;

// Keeps the database worker busy until released.
class BancoOcupado {
public:
    // The job holds its own shared_ptr to the semaphore, so the semaphore lives as long as the
    // worker may wait on it. `_liberar` must stay declared before `_job`: members are initialised
    // in declaration order and the job copies it.
    explicit BancoOcupado(const AppDatabase& banco)
        : _liberar(std::make_shared<QSemaphore>())
        , _job(banco.executar([liberar = _liberar](Sqlite&) { liberar->acquire(); })) {}
    // Releases on leaving the scope too, so a failed ASSERT that returns early from a test does
    // not leave the worker blocked.
    ~BancoOcupado() { liberar(); }
    void liberar() {
        // Tests call this themselves and the destructor calls it again; the flag turns the second
        // call into a no-op.
        if (_liberado)
            return;
        _liberado = true;
        _liberar->release();
        // Waits for the blocking job itself, not for work queued behind it. Callers still have to
        // wait for their own futures.
        _job.waitForFinished();
    }

private:
    std::shared_ptr<QSemaphore> _liberar;
    QFuture<void> _job;
    bool _liberado = false;
};

// Members are built in declaration order and later ones take earlier ones: `prefs` needs `pasta`,
// `sessao` needs the two DAOs and `prefs`, `alerta` needs `prefs`. Tests keep the view model in a
// local, so it is destroyed before the services it was given.
class DashboardTest : public MovimentacaoTeste {
protected:
    void SetUp() override {
        MovimentacaoTeste::SetUp();
        ASSERT_TRUE(pasta.isValid());
        // `this->` is required here and on the next line: inside its own initialiser the plain
        // name already means the new local, not the fixture's member.
        const auto dono = esperar(usuarios.obter(this->dono));
        const auto lote = esperar(estacionamentos.obter(this->lote));
        // The view model receives the session as a dependency, so it has to be started before a
        // test calls novo().
        concluir(sessao.iniciar(*dono, *lote));
    }

    std::unique_ptr<DashboardViewModel> novo() {
        // The dependencies are filled by position, so this list must follow the order of the
        // struct's fields. With the two null arguments the view model reports no diagnostics,
        // which SemDiagnosticoNadaDeRede relies on.
        auto vm = std::make_unique<DashboardViewModel>(DashboardViewModel::Dependencias{
            sessao, casca.navigator, casca.messenger, alerta, equipe, dao, precos, vagas,
            [this] { ++ligacoes; }, nullptr, nullptr});
        return vm;
    }
    // Until the first lists arrived.
    void pronto(DashboardViewModel& vm) {
        // ASSERT needs a void function, and when it fails it returns from this helper, not from
        // the test that called it.
        ASSERT_TRUE(aguardar([&] { return !vm.carregando().valor(); }));
    }
    // Reads the rows in the order shown and with the text shown, so comparisons cover sorting and
    // format together: ABC1234 appears as ABC-1234, while ABC1D23 keeps no hyphen.
    QStringList placasNoPatio(const DashboardViewModel& vm) const {
        QStringList placas;
        for (int r = 0; r < vm.patio().quantidade(); ++r)
            placas << vm.patio().valor(r, "placa").toString();
        return placas;
    }
    // One band of 60 minutes at `primeira`, then `seguintes` for a further started 60 minutes, in
    // cents. With porHora(500, 300), 30 minutes cost 500 and 90 minutes cost 500 + 300 = 800.
    static ConfiguracaoPreco porHora(qint64 primeira, qint64 seguintes) {
        ConfiguracaoPreco c;
        c.faixas = {{60, primeira}};
        c.fracao = FracaoAdicional{60, seguintes};
        return c;
    }

    FusoHorario::Escopo fuso{"America/Sao_Paulo"};
    TemporizadoresManuais temporizadores;
    // Put in place before a test creates its view model, so the timers that one starts are the
    // manual ones. They move with temporizadores.avancar(), separately from the clock that tells
    // the time.
    UsarTemporizadores usar{temporizadores};
    QTemporaryDir pasta;
    MyPreferences prefs{std::make_shared<ArmazemPreferencias>(pasta.filePath("prefs"))};
    UsuarioDao usuarios{banco};
    EstacionamentoDao estacionamentos{banco};
    TabelaPrecoDao precos{banco};
    EquipeService equipe{usuarios};
    Sessao sessao{usuarios, estacionamentos, prefs.userId};
    AlertaPermanencia alerta{prefs.alertaPermanenciaHoras};
    CascaTela casca;
    // Counts the calls of the callback that novo() hands over.
    int ligacoes = 0;
};

TEST_F(DashboardTest, PrimeirasListasResumoEPatio) {
    // Registered in the opposite order of their entry times, so the yard order checked below has
    // to come from the time and not from the insertion.
    entrar("ABC1234", a3.id, T0 - minutos(30));
    entrar("XYZ9K88", b1.id, T0 - minutos(90));
    // Blocked while occupied: it counts as occupied.
    marcar(b1.id, "bloqueada");
    // Held before the view model exists: its first queries wait behind this job, and the checks on
    // the loading state cannot race them.
    BancoOcupado ocupado(banco);
    auto vm = novo();
    // Construction turns the synchronisation on, and nothing has arrived yet.
    EXPECT_EQ(ligacoes, 1);
    EXPECT_TRUE(vm->carregando().valor());
    ocupado.liberar();
    pronto(*vm);

    EXPECT_EQ(vm->totalVagas().valor(), 2);
    ASSERT_EQ(vm->cartoes().quantidade(), 1);
    const CartaoOcupacao carros = vm->cartoes().em(0);
    EXPECT_EQ(carros.titulo(), "Carros");
    // The counts are free, occupied and blocked. B1 is both blocked and occupied and goes into the
    // second one alone, so the total stays 0 + 2 + 0 = 2.
    EXPECT_EQ(carros.contagem, (ContagemVagas{0, 2, 0}));
    EXPECT_EQ(carros.rotuloAcessivel(), "2 de 2 ocupadas");
    // Oldest entry first.
    EXPECT_EQ(placasNoPatio(*vm), (QStringList{"XYZ9K88", "ABC-1234"}));
    EXPECT_EQ(vm->patio().valor(0, "vaga"), QVariant("B1"));
    EXPECT_EQ(vm->patio().valor(0, "tipo"), QVariant("Carro"));

    // Later lists never bring the loading state back.
    QSignalSpy carregando(vm.get(), SIGNAL(carregandoMudou()));
    esperar(dao.registrarEntradaAvulsa(entrada("DEF5678", {})));
    // The write has ended, but the list it triggers may still be on its way. Without draining, a
    // count of zero would prove nothing.
    drenar();
    EXPECT_EQ(carregando.count(), 0);
    EXPECT_FALSE(vm->carregando().valor());
}

TEST_F(DashboardTest, LoteSemVagasEAvulsosNoPatio) {
    marcar(a3.id, "removida");
    marcar(b1.id, "removida");
    // The empty spot id makes this an entry without a spot, which is why it works after both spots
    // were removed.
    esperar(dao.registrarEntradaAvulsa(entrada("ABC1234", {})));
    auto vm = novo();
    pronto(*vm);
    EXPECT_EQ(vm->totalVagas().valor(), 0);
    // Both types counted at zero, no card shown; the walk-in vehicle is in the yard.
    EXPECT_EQ(vm->resumo().valor().porTipo.size(), 2u);
    EXPECT_EQ(vm->cartoes().quantidade(), 0);
    ASSERT_EQ(vm->patio().quantidade(), 1);
    EXPECT_EQ(vm->patio().valor(0, "vaga"), QVariant("Sem vaga"));
    EXPECT_TRUE(vm->patio().valor(0, "semVaga").toBool());
}

TEST_F(DashboardTest, BuscaPorQualquerParteDaPlaca) {
    entrar("ABC1234", a3.id, T0 - minutos(20));
    entrar("ABC1D23", b1.id, T0 - minutos(10));
    // The entry times, 20, 10 and 5 minutes ago, fix the row order that the cases below expect.
    esperar(dao.registrarEntradaAvulsa(entrada("QRS5T67", {}, T0 - minutos(5))));
    auto vm = novo();
    pronto(*vm);
    struct Caso {
        const char* busca;
        QStringList placas;
    };
    // Case, spaces and punctuation do not count in the search: "abc-1" acts as ABC1 and is found
    // in ABC1234 and ABC1D23, while "1d2" is found in the second alone. "*-*" leaves nothing to
    // look for and behaves like an empty search.
    const Caso casos[] = {
        {"abc-1", {"ABC-1234", "ABC1D23"}},
        {"bc1", {"ABC-1234", "ABC1D23"}},
        {"1d2", {"ABC1D23"}},
        {"  q r s ", {"QRS5T67"}},
        {"zzz", {}},
        {"*-*", {"ABC-1234", "ABC1D23", "QRS5T67"}},
        {"", {"ABC-1234", "ABC1D23", "QRS5T67"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.busca);
        vm->busca().definirTexto(caso.busca);
        // Read with no wait in between: the filter must be applied by the time definirTexto()
        // returns.
        EXPECT_EQ(placasNoPatio(*vm), caso.placas);
    }
    vm->busca().definirTexto("ABC");
    vm->limparBusca();
    EXPECT_EQ(vm->busca().texto(), "");
    EXPECT_EQ(vm->patio().quantidade(), 3);
}

TEST_F(DashboardTest, ValorParcialPelaTabelaDaEntrada) {
    // Entered without any table: priced by the one in force once there is one.
    const Movimentacao semTabela = entrar("ABC1234", a3.id, T0 - minutos(90));
    const TabelaPrecoCompleta v1 = esperar(precos.salvarNovaVersao(lote, porHora(500, 300), dono));
    const Movimentacao comV1 = entrar("XYZ9K88", b1.id, T0 - minutos(30));
    // An entry stores the id of the table in force at that moment; the prices expected below
    // depend on this link.
    ASSERT_EQ(comV1.tabelaPrecoId, v1.tabela.id);
    auto vm = novo();
    pronto(*vm);
    // The tables are loaded apart from the first lists, so pronto() alone is not enough before
    // asking for amounts.
    ASSERT_TRUE(aguardar([&] { return vm->tabelas().valor().contains(v1.tabela.id); }));
    EXPECT_FALSE(vm->semTabelaPreco().valor());
    const MovimentacaoDetalhada a = *esperar(dao.obterDetalhada(semTabela.id));
    const MovimentacaoDetalhada b = *esperar(dao.obterDetalhada(comV1.id));
    // 90 minutes under 500/300 is the first hour plus one started hour, 800. The other vehicle's
    // 30 minutes stay inside the first hour, 500.
    EXPECT_EQ(vm->valorParcial(a, T0), 800);
    EXPECT_EQ(vm->valorParcial(b, T0), 500);

    // A new version: the first vehicle follows it, the second keeps its own.
    esperar(precos.salvarNovaVersao(lote, porHora(1000, 1000), dono));
    // The same `a`, read before the new version was saved, is now priced at 1000 + 1000 = 2000.
    // The wait is for the new table to reach the view model.
    ASSERT_TRUE(aguardar([&] { return vm->valorParcial(a, T0) == 2000; }));
    EXPECT_EQ(vm->valorParcial(b, T0), 500);
    // Row 0 is the vehicle that entered 90 minutes ago. The text has a non-breaking space after
    // R$, so a plain space here would not compare equal.
    EXPECT_EQ(vm->patio().valor(0, "valor"), QVariant("R$\u00a020,00"));
}

TEST_F(DashboardTest, SemTabelaNaoHaValor) {
    entrar("ABC1234", a3.id, T0 - minutos(90));
    auto vm = novo();
    pronto(*vm);
    // Waited for separately, because the answer that there is no table may come after the first
    // lists.
    ASSERT_TRUE(aguardar([&] { return vm->semTabelaPreco().valor(); }));
    // Without a table the cell is empty text, not an amount of zero.
    EXPECT_EQ(vm->patio().valor(0, "valor"), QVariant(QString()));
}

// A vehicle's own version that is not loaded yet shows no amount, never the
// one in force instead.
TEST_F(DashboardTest, VersaoPropriaAindaNaoCarregadaNaoUsaAVigente) {
    const TabelaPrecoCompleta v1 = esperar(precos.salvarNovaVersao(lote, porHora(500, 300), dono));
    const Movimentacao m = entrar("ABC1234", a3.id, T0 - minutos(30));
    // Makes a different version the one in force: falling back to it would give 900 for these 30
    // minutes, so a wrong fallback would show.
    esperar(precos.salvarNovaVersao(lote, porHora(900, 900), dono));
    auto vm = novo();
    MovimentacaoDetalhada d = *esperar(dao.obterDetalhada(m.id));
    // Changes the copy in memory, not the database. No table saved in this test has this id, so
    // the lookup has to miss.
    d.movimentacao.tabelaPrecoId = QStringLiteral("0190d2c1-0000-7000-8000-00000000dead");
    pronto(*vm);
    EXPECT_EQ(vm->valorParcial(d, T0), std::nullopt);
    (void)v1;
}

// Price tables fetched by an older yard event and a newer one at once: the
// map published last keeps every table either load brought.
TEST_F(DashboardTest, CargasDeTabelasSeJuntamNoMapa) {
    // Three versions with different prices; each vehicle is tied to the one in force when it
    // enters, so the yard needs more than one table at once.
    const TabelaPrecoCompleta va = esperar(precos.salvarNovaVersao(lote, porHora(100, 100), dono));
    const Movimentacao a = entrar("AAA1111", a3.id, T0 - minutos(50));
    const TabelaPrecoCompleta vc = esperar(precos.salvarNovaVersao(lote, porHora(200, 200), dono));
    const Movimentacao c = entrar("CCC3333", b1.id, T0 - minutos(40));
    auto vm = novo();
    pronto(*vm);
    // The first load (tables A and C) may still be waiting behind the worker
    // or may have ended already (a fast worker); either way, both vehicles
    // leave and one with table B enters while the worker is held, so the
    // load that B's arrival asks for and any older one meet.
    BancoOcupado ocupado(banco);
    // The queue order matters: A has to leave A3 before the vehicle with table B enters that same
    // spot.
    QFuture<Movimentacao> saidaA = dao.registrarSaida(dono, a.id, T0, std::nullopt, 100);
    QFuture<Movimentacao> saidaC = dao.registrarSaida(dono, c.id, T0, std::nullopt, 200);
    const TabelaPrecoCompleta vb = [&] {
        // The version is queued before the entry so that the entry is tied to it, and the worker
        // is released after both are queued. Waiting for `f` while the worker is held would block.
        QFuture<TabelaPrecoCompleta> f = precos.salvarNovaVersao(lote, porHora(300, 300), dono);
        QFuture<Movimentacao> e = dao.registrarEntrada(entrada("BBB2222", a3.id, T0 - minutos(1)));
        ocupado.liberar();
        esperar(e);
        return esperar(f);
    }();
    esperar(saidaA);
    esperar(saidaC);
    ASSERT_TRUE(aguardar([&] { return vm->tabelas().valor().contains(vb.tabela.id); }));
    // Table B is already published; draining lets a slower, older load land too, which is when it
    // could overwrite the map.
    drenar();
    EXPECT_TRUE(vm->tabelas().valor().contains(va.tabela.id));
    EXPECT_TRUE(vm->tabelas().valor().contains(vc.tabela.id));
}

TEST_F(DashboardTest, OTickDe30SegundosAtualizaSoPermanenciaEValor) {
    // A second clock starting at T0 that the test can move, so that time and timers advance
    // independently.
    Relogio relogioLocal(T0);
    esperar(precos.salvarNovaVersao(lote, porHora(500, 300), dono));
    entrar("ABC1234", a3.id, T0 - minutos(59));
    auto vm = novo();
    pronto(*vm);
    ASSERT_TRUE(aguardar([&] { return vm->patio().valor(0, "valor") == QVariant("R$\u00a05,00"); }));
    EXPECT_EQ(vm->patio().valor(0, "permanencia"), QVariant("59min"));

    // Attached once the price is on screen, so the change made by the loading of the table is not
    // counted.
    QSignalSpy mudadas(&vm->patio(), &QAbstractItemModel::dataChanged);
    relogioLocal.avancar(segundos(30));
    // One second short of the interval: the clock has moved, but without a tick no row is
    // refreshed.
    temporizadores.avancar(29s);
    EXPECT_EQ(mudadas.count(), 0);
    // The clock is now 90 seconds past T0, so the stay is 60 min 30 s. That starts a second hour,
    // and the amount goes from 500 to 500 + 300 = 800.
    relogioLocal.avancar(segundos(60));
    temporizadores.avancar(1s);
    EXPECT_EQ(vm->agora().valor(), relogioLocal.agora());
    ASSERT_EQ(mudadas.count(), 1);
    // The third argument of dataChanged holds the changed roles. Both lists are sorted because the
    // order of the roles is not part of the check.
    QList<int> papeis = mudadas[0][2].value<QList<int>>();
    std::sort(papeis.begin(), papeis.end());
    QList<int> esperados{vm->patio().papel("permanencia"), vm->patio().papel("valor")};
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(papeis, esperados);
    EXPECT_EQ(vm->patio().valor(0, "valor"), QVariant("R$\u00a08,00"));
}

TEST_F(DashboardTest, LimiteDePermanencia0Para4Para0) {
    entrar("ABC1234", a3.id, T0 - std::chrono::hours(5));
    entrar("XYZ9K88", b1.id, T0 - std::chrono::hours(1));
    auto vm = novo();
    pronto(*vm);
    EXPECT_EQ(vm->limiteAlerta().valor(), std::nullopt);
    EXPECT_EQ(vm->avisoPermanencia(), "");

    concluir(alerta.definir(4));
    // A setting of 0 hours means no limit and is exposed as an empty optional; 4 becomes a
    // duration of 4 hours.
    EXPECT_EQ(vm->limiteAlerta().valor(), std::optional<Duracao>(std::chrono::hours(4)));
    EXPECT_EQ(vm->avisoPermanencia(), "1 veículo acima de 4 h");
    EXPECT_TRUE(vm->patio().valor(0, "acimaDoLimite").toBool());
    EXPECT_FALSE(vm->patio().valor(1, "acimaDoLimite").toBool());
    // The count follows the list as shown.
    vm->busca().definirTexto("XYZ");
    EXPECT_EQ(vm->avisoPermanencia(), "");
    vm->limparBusca();
    concluir(alerta.definir(1));
    // The limit is inclusive: XYZ9K88 entered exactly one hour before T0 and is counted along with
    // the five-hour stay.
    EXPECT_EQ(vm->avisoPermanencia(), "2 veículos acima de 1 h");

    concluir(alerta.definir(0));
    EXPECT_EQ(vm->limiteAlerta().valor(), std::nullopt);
    EXPECT_EQ(vm->avisoPermanencia(), "");
}

TEST_F(DashboardTest, EntradaAvulsaMensagens) {
    auto vm = novo();
    pronto(*vm);
    struct Caso {
        const char* placa;
        std::optional<QString> resposta;
    };
    // The cases share one database and depend on their order: the third is refused because the
    // second registered the same plate. An empty answer means the entry was accepted.
    const Caso casos[] = {
        {"AB12", QString("Placa inválida. Use o formato ABC1234 ou ABC1D23.")},
        {"abc-1d23", std::nullopt},
        // Already in the yard: the data layer's message, nothing created.
        {"ABC1D23", QString("ABC1D23 já está no pátio, sem vaga na planta.")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.placa);
        EXPECT_EQ(concluir(vm->registrarAvulso(std::nullopt, caso.placa, TipoVeiculo::moto)),
                  caso.resposta);
    }
    ASSERT_TRUE(aguardar([&] { return vm->patio().quantidade() == 1; }));
    EXPECT_EQ(vm->patio().valor(0, "vaga"), QVariant("Sem vaga"));
    EXPECT_EQ(vm->patio().valor(0, "tipo"), QVariant("Moto"));
    // Counts what was written around T0: one movement for three attempts, so the refused ones left
    // nothing behind.
    EXPECT_EQ(concluir(dao.listarNoPeriodo(lote, T0 - segundos(1), T0 + segundos(1))).size(), 1);
}

TEST_F(DashboardTest, FalhaInesperadaDaEntradaAvulsaTemFraseFixa) {
    auto vm = novo();
    pronto(*vm);
    // The movements table is gone: the write fails below the rules, with
    // SQLite's text, which never reaches the screen.
    esperar(banco.executar(
        [](Sqlite& db) { db.executar("ALTER TABLE movimentacoes RENAME TO movimentacoes_fora"); }));
    EXPECT_EQ(concluir(vm->registrarAvulso(std::nullopt, "ABC1234", TipoVeiculo::carro)),
              std::optional<QString>("Não foi possível registrar a entrada."));
    // The flag must clear on failure as well, or further walk-in entries would be held off.
    EXPECT_FALSE(vm->registrando().valor());
}

TEST_F(DashboardTest, SegundaEntradaAvulsaEnquantoPendenteNaoRoda) {
    auto vm = novo();
    pronto(*vm);
    BancoOcupado ocupado(banco);
    QFuture<std::optional<QString>> primeira =
        vm->registrarAvulso(std::nullopt, "ABC1234", TipoVeiculo::carro);
    // Set before registrarAvulso() returns, while the write still waits; this is what stops the
    // second call.
    EXPECT_TRUE(vm->registrando().valor());
    QFuture<std::optional<QString>> segunda =
        vm->registrarAvulso(std::nullopt, "XYZ9K88", TipoVeiculo::carro);
    ocupado.liberar();
    EXPECT_EQ(concluir(primeira), std::nullopt);
    // The second future must finish too. Its value is not checked: the yard below decides.
    concluir(segunda);
    ASSERT_TRUE(aguardar([&] { return vm->patio().quantidade() == 1; }));
    drenar();
    EXPECT_EQ(placasNoPatio(*vm), QStringList{"ABC-1234"});
}

TEST_F(DashboardTest, DisposeSoltaOLimiteParaOsTimersENadaChega) {
    entrar("ABC1234", a3.id, T0 - minutos(10));
    auto vm = novo();
    pronto(*vm);
    const int timers = temporizadores.ativos();
    // At least one timer has to be running first, or the zero after dispose() would mean nothing.
    EXPECT_GE(timers, 1);
    vm->dispose();
    EXPECT_EQ(temporizadores.ativos(), 0);
    const Instante agoraAntes = vm->agora().valor();
    concluir(alerta.definir(2));
    EXPECT_EQ(vm->limiteAlerta().valor(), std::nullopt);
    // Enough for ten ticks of 30 seconds, had the timer survived.
    temporizadores.avancar(5min);
    EXPECT_EQ(vm->agora().valor(), agoraAntes);
    // The entry is still written to the database; what must not happen is the disposed view
    // model's list growing to two.
    entrar("XYZ9K88", b1.id);
    drenar();
    EXPECT_EQ(vm->patio().quantidade(), 1);
}

TEST_F(DashboardTest, AbasENavegacao) {
    auto vm = novo();
    pronto(*vm);
    vm->irPara(int(AbaApp::inicio));
    // Choosing the tab that is already shown records no navigation.
    EXPECT_TRUE(casca.caminhos.isEmpty());
    vm->irPara(int(AbaApp::historico));
    vm->abrirPlanta();
    vm->abrirPlanta(a3.id);
    concluir(vm->abrirPrecos());
    concluir(vm->abrirSincronizacao());
    EXPECT_EQ(casca.caminhos, (QStringList{"/historico", "/planta", "/planta?vaga=" + a3.id,
                                           "abrir /precos", "abrir /sincronizar"}));
}

TEST_F(DashboardTest, SemDiagnosticoNadaDeRede) {
    auto vm = novo();
    pronto(*vm);
    EXPECT_FALSE(vm->comDiagnostico());
    // Without diagnostics these calls still have to return futures that finish, since callers wait
    // on them. A problem of -1 means there is none.
    concluir(vm->verificarRede());
    concluir(vm->liberarRede());
    EXPECT_EQ(vm->problemaQml(), -1);
    EXPECT_FALSE(vm->liberandoRede().valor());
}

TEST(CartaoOcupacao, TextosDoCartao) {
    struct Caso {
        ContagemVagas contagem;
        QString rodape;
        QString acessivel;
        double fracao;
    };
    // The total is the sum of the three counts, so {1, 2, 0} reads "2 de 3" and fills 2/3. Blocked
    // spots are part of the total but not of the occupied share, and the footer mentions them when
    // there are some.
    const Caso casos[] = {
        {{1, 2, 0}, "1 livre", "2 de 3 ocupadas", 2.0 / 3},
        {{0, 0, 4}, "0 livres · 4 bloq.", "0 de 4 ocupadas", 0},
        {{5, 0, 1}, "5 livres · 1 bloq.", "0 de 6 ocupadas", 0},
    };
    for (const Caso& c : casos) {
        const CartaoOcupacao cartao{TipoVeiculo::moto, c.contagem};
        EXPECT_EQ(cartao.rodape(), c.rodape);
        EXPECT_EQ(cartao.rotuloAcessivel(), c.acessivel);
        EXPECT_DOUBLE_EQ(cartao.fracao(), c.fracao);
        EXPECT_EQ(cartao.titulo(), "Motos");
    }
    // A type without spots has no card; cars come first.
    ResumoOcupacao r;
    r.porTipo[TipoVeiculo::carro] = {};
    r.porTipo[TipoVeiculo::moto] = {0, 0, 2};
    // Two blocked spots are enough for a card, although none is free or occupied.
    ASSERT_EQ(cartoesDe(r).size(), 1);
    EXPECT_EQ(cartoesDe(r)[0].tipo, TipoVeiculo::moto);
    EXPECT_EQ(textoAcimaDoLimite(0, 4), "");
    EXPECT_EQ(textoAcimaDoLimite(1, 4), "1 veículo acima de 4 h");
    EXPECT_EQ(textoAcimaDoLimite(3, 12), "3 veículos acima de 12 h");
}

} // namespace
} // namespace vallora
