// The screen kit's action object, its failure sentences and the one-line
// notifier declarations.

#include "database/erros.h"
#include "database/sqlite.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "packages/view_model/acao.h"
#include "packages/view_model/falhas.h"
#include "packages/view_model/propriedade.h"
#include "path_charter/ciclo.h"
#include "support/acao_teste.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace vallora {
namespace {

using namespace teste;

// A screen with two actions sharing one busy flag, as a first-run setup's
// "open the file" and "join as" do.
class TelaAcoes : public ViewModel {
    Q_OBJECT
    VALLORA_ESTADO(bool, abrindo, false)
    VALLORA_ESTADO(QString, erroArquivo, {})
    VALLORA_ESTADO(int, passos, 0)
    VALLORA_TEXTO(senha)

public:
    // The bodies below ask a gate for its future and stay suspended until the test calls liberar
    // or falhar on it. chamadas() therefore tells how many bodies got as far as asking, which is
    // how the tests separate a refused start from one that ran.
    Portao<int> leitura;
    Portao<void> gravacao;
    // abrir and entrar are given the same notifiers for busy state and error text, so either one
    // running makes the other refuse. salvar gets just a sentence, so its state stays apart from
    // theirs and is read through salvar.ocupada() and the outcome.
    Acao abrir{*this, abrindo(), &erroArquivo(), QStringLiteral("Não foi possível abrir.")};
    Acao entrar{*this, abrindo(), &erroArquivo(), QStringLiteral("Não foi possível entrar.")};
    Acao salvar{*this, QStringLiteral("Não foi possível salvar.")};
    QList<int> lidos;

    QFuture<Desfecho> abrirArquivo() {
        // Captures of a lambda coroutine live in the closure object and not in the coroutine
        // frame, so using `this` after the co_await relies on the closure still existing when the
        // body resumes.
        return abrir.executar([this]() -> QCoro::Task<void> {
            QFuture<int> f = leitura.futuro();
            const int n = co_await aguardar(f);
            // lidos and passos change after the wait and nowhere earlier, so an untouched pair
            // proves that the body was not resumed.
            lidos.append(n);
            passos().definir(passos().valor() + 1);
        });
    }
    QFuture<Desfecho> entrarComo() {
        return entrar.executar([this]() -> QCoro::Task<void> {
            QFuture<int> f = leitura.futuro();
            co_await aguardar(f);
        });
    }
    QFuture<Desfecho> salvarAgora(std::function<void()> antes = {}) {
        return salvar.executar([this, antes]() -> QCoro::Task<void> {
            // antes runs before the first suspension and before the gate is asked for a future. A
            // throw from it is a failure raised while executar is still starting the body.
            if (antes)
                antes();
            QFuture<void> f = gravacao.futuro();
            co_await aguardar(f);
        });
    }
};

// The helper's value 7 lands in lidos once, which shows that a second call during the wait did not
// run a second body.
TEST(Acao, SegundaChamadaEnquantoPendenteNaoRoda) {
    TelaAcoes tela;
    chamadaDuplaRecusada(tela.leitura, [&] { return tela.abrirArquivo(); }, 7);
    EXPECT_EQ(tela.lidos, QList<int>{7});
    EXPECT_FALSE(tela.abrindo().valor());
    // Actions that share a busy flag refuse each other.
    auto a = tela.abrirArquivo();
    EXPECT_EQ(desfechoDe(tela.entrarComo()).tipo, Desfecho::Tipo::recusada);
    // The gate was asked once by the helper's accepted call and once by `a`. A body started by
    // entrarComo would have made it 3.
    EXPECT_EQ(tela.leitura.chamadas(), 2);
    tela.leitura.liberar(8);
    EXPECT_TRUE(desfechoDe(a).ok());
}

// Both spies are attached before the start, so they see the busy flag's two edges: true when the
// action starts and false when it ends, hence the counts of 2 at the end.
TEST(Acao, OcupadaDuranteORodarEErroLimpoNoInicio) {
    TelaAcoes tela;
    QSignalSpy mudou(&tela.abrir, &Acao::ocupadaMudou);
    // The text form of SIGNAL is looked up by name at run time. A changed property name would show
    // up as a wrong count here and not as a build error.
    QSignalSpy propriedade(&tela, SIGNAL(abrindoMudou()));
    tela.erroArquivo().definir(QStringLiteral("antigo"));
    auto f = tela.abrirArquivo();
    // These checks sit between the start and the release of the gate, the one stretch where the
    // action is known to be pending. The old text "antigo" must already be gone here, before the
    // outcome of the new run is known.
    EXPECT_TRUE(tela.abrir.ocupada());
    EXPECT_TRUE(tela.property("abrindo").toBool());
    EXPECT_EQ(tela.abrir.erro(), QString());
    tela.leitura.liberar(1);
    EXPECT_TRUE(desfechoDe(f).ok());
    EXPECT_FALSE(tela.abrir.ocupada());
    EXPECT_EQ(mudou.count(), 2);
    EXPECT_EQ(propriedade.count(), 2);
}

// The text each kind of failure shows: a rule's own message, a storage
// failure's sentence, anything else the action's fixed sentence.
TEST(Acao, FalhaViraOTextoDaTela) {
    // falhar receives the gate of the screen built for that case, so one table can cover failures
    // of unrelated types; nome is used just to label a failed check.
    struct Caso {
        const char* nome;
        std::function<void(Portao<int>&)> falhar;
        QString esperado;
    };
    const QString frase = QStringLiteral("Não foi possível abrir.");
    // The numbers given to ErroBancoDados are SQLite result codes: 13 is a full database, 8 a
    // read-only one, 26 a file that is not a database and 19 a broken constraint. The first three
    // have a sentence of their own, while 19 falls back to the action's sentence, and the English
    // text of the exception reaches the screen in none of them.
    const std::vector<Caso> casos = {
        {"regra", [](auto& p) { p.falhar(RegraNegocioException("Placa já está no pátio.")); },
         QStringLiteral("Placa já está no pátio.")},
        {"disco cheio",
         [](auto& p) { p.falhar(ErroBancoDados("database or disk is full", 13)); },
         QStringLiteral("Não há espaço livre neste aparelho.")},
        {"somente leitura",
         [](auto& p) { p.falhar(ErroBancoDados("attempt to write a readonly database", 8)); },
         QStringLiteral("Os dados deste aparelho estão em uma pasta sem permissão de escrita.")},
        {"danificado", [](auto& p) { p.falhar(ErroBancoDados("file is not a database", 26)); },
         QStringLiteral("O arquivo de dados deste aparelho está danificado.")},
        {"outro SQL", [](auto& p) { p.falhar(ErroBancoDados("UNIQUE constraint failed", 19)); },
         frase},
        {"integridade",
         [](auto& p) {
             // The exception names an entity, a field and a reason, yet the screen shows the fixed
             // sentence: that detail stays out of the user's text.
             p.falhar(ErroIntegridade("Vaga", {{"identificador", ErroIntegridade::Motivo::naoNulo}}));
         },
         frase},
        {"qualquer outra", [](auto& p) { p.falhar(QUnhandledException()); }, frase},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A new screen for each case keeps the spy's count and the error text from carrying over,
        // so a count of 1 belongs to this failure.
        TelaAcoes tela;
        QSignalSpy concluida(&tela.abrir, &Acao::concluida);
        // The action starts first, so the body is already waiting at the gate when the failure
        // arrives and receives it through co_await.
        auto f = tela.abrirArquivo();
        caso.falhar(tela.leitura);
        const Desfecho d = desfechoDe(f);
        EXPECT_EQ(d.tipo, Desfecho::Tipo::falha);
        // The same sentence must be found in the outcome, in the notifier and in the property that
        // QML reads. A screen may use any of the three, so they must not drift apart.
        EXPECT_EQ(d.erro(), caso.esperado);
        EXPECT_EQ(tela.erroArquivo().valor(), caso.esperado);
        EXPECT_EQ(tela.property("erroArquivo").toString(), caso.esperado);
        EXPECT_FALSE(tela.abrindo().valor());
        // This one is an ASSERT because the next line indexes the spy's first entry, which does
        // not exist if the signal was not emitted.
        ASSERT_EQ(concluida.count(), 1);
        EXPECT_EQ(concluida[0][0].toBool(), false);
    }
}

// The throw happens before any await, and its text holds a path. The caller of salvarAgora still
// gets a finished outcome instead of an exception, and that outcome holds the action's sentence,
// not the text.
TEST(Acao, ExcecaoDoCorpoNaoEscapa) {
    TelaAcoes tela;
    const Desfecho antes = desfechoDe(
        tela.salvarAgora([] { throw std::runtime_error("sqlite: disk I/O error at /x/db"); }));
    EXPECT_EQ(antes.erro(), QStringLiteral("Não foi possível salvar."));
    EXPECT_FALSE(tela.salvar.ocupada());
    // The action runs again after a failure.
    auto f = tela.salvarAgora();
    // The failed run threw before it asked for the gate's future, so this release answers the
    // second run, which is the one waiting.
    tela.gravacao.liberar();
    EXPECT_TRUE(desfechoDe(f).ok());
}

// Both ways the pending future can end are tried after the dispose, and both must give the same
// outcome: interrompida, with neither a value read nor an error text shown.
TEST(Acao, DescartadaDuranteAEsperaNaoTocaEmNada) {
    for (bool falhar : {false, true}) {
        SCOPED_TRACE(falhar ? "falha depois do descarte" : "sucesso depois do descarte");
        TelaAcoes tela;
        auto f = tela.abrirArquivo();
        // The dispose has to come before the gate is answered. In the other order the body could
        // finish normally and the test would say nothing about the interruption.
        tela.dispose();
        if (falhar)
            tela.leitura.falhar(RegraNegocioException("tarde"));
        else
            tela.leitura.liberar(3);
        EXPECT_EQ(desfechoDe(f).tipo, Desfecho::Tipo::interrompida);
        // The line after the await never ran, and the notifiers kept their
        // values (the busy flag is not reset once disposed).
        EXPECT_TRUE(tela.lidos.isEmpty());
        EXPECT_EQ(tela.passos().valor(), 0);
        EXPECT_TRUE(tela.abrindo().valor());
        EXPECT_EQ(tela.erroArquivo().valor(), QString());
        // A start after the dispose runs nothing.
        EXPECT_EQ(desfechoDe(tela.abrirArquivo()).tipo, Desfecho::Tipo::recusada);
    }
}

// The gate and lidos are locals of the test, not members of the screen, because they are used
// after the screen is deleted. The screen is on the heap so that it can be destroyed in the middle
// of a run.
TEST(Acao, ViewModelDestruidoDuranteAEspera) {
    Portao<int> leitura;
    QList<int> lidos;
    auto* tela = new TelaAcoes;
    auto f = tela->abrir.executar([tela, &leitura, &lidos]() -> QCoro::Task<void> {
        QFuture<int> futuro = leitura.futuro();
        // When the gate opens later, `tela` points to a destroyed object. The body must therefore
        // not be resumed, and the future must still finish for whoever holds it.
        const int n = co_await tela->aguardar(futuro);
        lidos.append(n); // never reached: the screen is gone
    });
    delete tela;
    leitura.liberar(1);
    EXPECT_EQ(desfechoDe(f).tipo, Desfecho::Tipo::interrompida);
    EXPECT_TRUE(lidos.isEmpty());
}

TEST(Acao, RespostaDeUmaEntradaEsquecidaNaoAparece) {
    TelaAcoes tela;
    // The helper is given the gate, the way to start a run, the change of input that makes the run
    // stale, a reader for the visible state and the late failure. The reader joins error text and
    // busy flag in one pair, so a stale answer that touched either would show as a difference.
    respostaVelhaDescartada(
        tela.leitura, [&] { return tela.abrirArquivo(); },
        [&] {
            // Another file was picked.
            tela.abrir.esquecer();
            tela.erroArquivo().definir(QString());
        },
        [&] { return std::make_pair(tela.erroArquivo().valor(), tela.abrindo().valor()); },
        RegraNegocioException("Senha incorreta."));
    // Forgetting released the busy flag at once: the new file opens.
    auto f = tela.abrirArquivo();
    tela.leitura.liberar(2);
    EXPECT_TRUE(desfechoDe(f).ok());
    // Just the 2 of the second run is there: the forgotten run ended in "Senha incorreta." and
    // added nothing.
    EXPECT_EQ(tela.lidos, QList<int>{2});
}

// A body that awaits through its run stops at that await when the run is
// forgotten: what it would do with the old input never happens.
TEST(Acao, CorpoDeUmaExecucaoEsquecidaParaNaEspera) {
    TelaAcoes tela;
    QList<int> lidos;
    // This body takes the Execucao and awaits through it, which ties the wait to this run.
    // Awaiting through the screen ties it to the screen's life, and esquecer does not end that.
    auto f = tela.abrir.executar([&](Execucao execucao) -> QCoro::Task<void> {
        QFuture<int> leitura = tela.leitura.futuro();
        const int n = co_await execucao.aguardar(leitura);
        lidos.append(n);
    });
    tela.abrir.esquecer();
    tela.leitura.liberar(5);
    // esquecida is a different outcome from interrompida: the run was dropped while the screen is
    // still alive and can start another one, as `g` does next.
    EXPECT_EQ(desfechoDe(f).tipo, Desfecho::Tipo::esquecida);
    EXPECT_TRUE(lidos.isEmpty());
    // Not forgotten: it runs through.
    auto g = tela.abrir.executar([&](Execucao execucao) -> QCoro::Task<void> {
        QFuture<int> leitura = tela.leitura.futuro();
        const int n = co_await execucao.aguardar(leitura);
        lidos.append(n);
    });
    tela.leitura.liberar(6);
    EXPECT_TRUE(desfechoDe(g).ok());
    EXPECT_EQ(lidos, QList<int>{6});
}

// A cancelled future finishes with neither a value nor an exception, so there is nothing to take a
// message from and the action's own sentence is used.
TEST(Acao, FuturoCanceladoFalhaComAFrase) {
    TelaAcoes tela;
    auto f = tela.salvar.executar([&]() -> QCoro::Task<void> {
        // The promise is started, cancelled and finished in that order, so the future it returns
        // is already over. The future shares the state and stays usable after the promise goes out
        // of scope.
        QFuture<int> cancelado = [] {
            QPromise<int> p;
            p.start();
            p.future().cancel();
            p.finish();
            return p.future();
        }();
        co_await tela.aguardar(cancelado);
    });
    EXPECT_EQ(desfechoDe(f).erro(), QStringLiteral("Não foi possível salvar."));
}

// An answer that is already there still arrives from the event loop: the
// step after the await never runs inside the call that started it (where a
// view model's constructor could emit before anyone listens).
TEST(Acao, FuturoJaProntoContinuaSoPeloLacoDeEventos) {
    TelaAcoes tela;
    QList<int> lidos;
    auto f = tela.abrir.executar([&]() -> QCoro::Task<void> {
        QFuture<int> pronto = QtFuture::makeReadyFuture(5);
        const int n = co_await tela.aguardar(pronto);
        lidos.append(n);
    });
    // These two checks run before control returns to the event loop. The answer 5 exists already,
    // yet the body must still be suspended and the action busy; 5 appears in lidos once desfechoDe
    // has waited for the end.
    EXPECT_TRUE(lidos.isEmpty());
    EXPECT_TRUE(tela.abrindo().valor());
    EXPECT_TRUE(desfechoDe(f).ok());
    EXPECT_EQ(lidos, QList<int>{5});
}

// Real SQLite failures of this device's file reach the screen as their own
// sentence, whatever SQLite's English text.
TEST(Falhas, ErrosReaisDoSqlite) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // Turns whatever f throws into a pointer that keeps the exception alive after the catch block.
    // If f throws nothing the pointer is empty, and the comparison of sentences that follows
    // notices it.
    auto capturar = [](auto f) -> std::exception_ptr {
        try {
            f();
        } catch (...) {
            return std::current_exception();
        }
        return {};
    };

    auto cheio = Sqlite::abrir(pasta.filePath("cheio.sqlite"));
    // The table is created before the limit so that it already has its page. One hundred rows of
    // 4000 characters need about 400,000 bytes, while two pages hold 131,072 even at SQLite's
    // largest page size, so the loop must run out of room.
    cheio->executarScript("CREATE TABLE t (x TEXT); PRAGMA max_page_count = 2;");
    const auto semEspaco = capturar([&] {
        for (int i = 0; i < 100; ++i)
            cheio->executar("INSERT INTO t VALUES (?)", {QString(4000, u'x')});
    });
    EXPECT_EQ(mensagemDeFalha(semEspaco), "Não há espaço livre neste aparelho.");

    auto leitura = Sqlite::abrir(pasta.filePath("leitura.sqlite"));
    leitura->executarScript("CREATE TABLE t (x TEXT); PRAGMA query_only = 1;");
    const auto somenteLeitura =
        capturar([&] { leitura->executar("INSERT INTO t VALUES ('a')"); });
    EXPECT_EQ(mensagemDeFalha(somenteLeitura),
              "Os dados deste aparelho estão em uma pasta sem permissão de escrita.");

    QFile lixo(pasta.filePath("lixo.sqlite"));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    // Bytes of 'z' cannot form the header with which a SQLite file begins. The file is closed
    // before it is opened as a database so that the content has been written out.
    lixo.write(QByteArray(8192, 'z'));
    lixo.close();
    // SQLite may put off reading the header until the first statement, so opening and querying
    // both run inside capturar and the failure may come from either.
    const auto danificado = capturar([&] {
        auto db = Sqlite::abrir(lixo.fileName());
        db->consultar("SELECT count(*) FROM sqlite_master");
    });
    EXPECT_EQ(mensagemDeFalha(danificado), "O arquivo de dados deste aparelho está danificado.");

    // A rule keeps its text; without a failure the fixed sentence.
    EXPECT_EQ(mensagemDeFalha(std::make_exception_ptr(RegraNegocioException("Regra."))),
              "Regra.");
    EXPECT_EQ(mensagemDeFalha({}, "Frase."), "Frase.");
}

// Reading the property is what creates the notifier for passos. The count is compared with `antes`
// and not with zero, because the actions asked for abrindo() and erroArquivo() while the screen
// was being built.
TEST(Propriedade, CriadaNoPrimeiroUsoAvisaELiberadaNoDispose) {
    TelaAcoes tela;
    const int antes = tela.totalNotificadores();
    QSignalSpy passos(&tela, SIGNAL(passosMudou()));
    EXPECT_EQ(tela.property("passos").toInt(), 0);
    EXPECT_EQ(tela.totalNotificadores(), antes + 1);
    tela.passos().definir(2);
    // Setting 2 a second time changes nothing and must not emit, so the spy stays at 1.
    tela.passos().definir(2);
    EXPECT_EQ(passos.count(), 1);
    EXPECT_EQ(tela.property("passos").toInt(), 2);

    // A text field: QML writes the property.
    QSignalSpy senha(&tela, SIGNAL(senhaMudou()));
    // setProperty returns true just for a property declared in the class. On an unknown name it
    // would create a dynamic property and return false, so the result itself is worth checking.
    EXPECT_TRUE(tela.setProperty("senha", QStringLiteral("1234")));
    EXPECT_EQ(tela.senha().texto(), QStringLiteral("1234"));
    EXPECT_EQ(senha.count(), 1);

    tela.dispose();
    // A write after the dispose is dropped quietly: the value stays 2 and no signal follows.
    tela.passos().definir(5);
    EXPECT_EQ(tela.passos().valor(), 2);
    EXPECT_EQ(passos.count(), 1);
}

class TelaComTick : public ViewModel {
public:
    int ticks = 0;
    explicit TelaComTick(std::chrono::milliseconds periodo) {
        // The timer is requested while the screen is being constructed, so a test has to install
        // its manual clock before it creates the screen.
        periodico(periodo, [this] { ++ticks; });
    }
};

// With a period of 30 s, 29 s give no tick and one more second gives the first. Another 90 s bring
// the clock to 120 s and add the ticks due at 60, 90 and 120, which makes 4. The 60 s after the
// dispose would have added two more.
TEST(Temporizadores, TickManualUmIntervaloDepoisEParaNoDispose) {
    using namespace std::chrono_literals;
    TemporizadoresManuais relogio;
    UsarTemporizadores usar(relogio);
    TelaComTick tela(30s);
    relogio.avancar(29s);
    EXPECT_EQ(tela.ticks, 0);
    relogio.avancar(1s);
    EXPECT_EQ(tela.ticks, 1);
    relogio.avancar(90s);
    EXPECT_EQ(tela.ticks, 4);
    tela.dispose();
    EXPECT_EQ(relogio.ativos(), 0);
    relogio.avancar(60s);
    EXPECT_EQ(tela.ticks, 4);
}

// An action that waits on the screen's clock, and one that waits for a
// stream's first value.
class TelaEspera : public ViewModel {
public:
    FonteFluxo<int> fonte;
    // This action has neither a sentence nor shared notifiers, so the tests judge it by its
    // outcome and by what its bodies append to passos.
    Acao esperar{*this};
    QStringList passos;

    QFuture<Desfecho> esperarPrazo(std::chrono::milliseconds prazo) {
        return esperar.executar([this, prazo]() -> QCoro::Task<void> {
            passos << "antes";
            co_await aguardarPrazo(prazo);
            passos << "depois";
        });
    }
    QFuture<Desfecho> esperarPrimeiro() {
        return esperar.executar([this]() -> QCoro::Task<void> {
            // v is taken from the stream's first value; a failure of the stream is thrown from
            // this line and ends the action.
            const int v = co_await aguardarPrimeiro(fonte.fluxo());
            passos << QString::number(v);
        });
    }
};

// One millisecond before the deadline nothing has fired, and at 1100 ms the count becomes 1. Ten
// more seconds leave it there, and the timer no longer counts as active.
TEST(Temporizadores, UmaVezDisparaSoUmaVezNoPrazo) {
    using namespace std::chrono_literals;
    TemporizadoresManuais relogio;
    int disparos = 0;
    auto t = relogio.umaVez(1100ms, [&] { ++disparos; });
    relogio.avancar(1099ms);
    EXPECT_EQ(disparos, 0);
    relogio.avancar(1ms);
    EXPECT_EQ(disparos, 1);
    relogio.avancar(10s);
    EXPECT_EQ(disparos, 1);
    EXPECT_EQ(relogio.ativos(), 0);
    // Stopped before its time, it never fires.
    auto parado = relogio.umaVez(5ms, [&] { ++disparos; });
    parado->parar();
    relogio.avancar(1s);
    EXPECT_EQ(disparos, 1);
}

TEST(Temporizadores, AguardarPrazoSegueORelogioETerminaNoDispose) {
    using namespace std::chrono_literals;
    TemporizadoresManuais relogio;
    UsarTemporizadores usar(relogio);
    TelaEspera tela;
    auto f = tela.esperarPrazo(1100ms);
    relogio.avancar(1099ms);
    // A resumed body continues from the event loop. Without this turn of the loop, "depois" could
    // be missing just because it was still queued, and the check would prove nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(tela.passos, QStringList{"antes"});
    relogio.avancar(1ms);
    EXPECT_TRUE(desfechoDe(f).ok());
    EXPECT_EQ(tela.passos, (QStringList{"antes", "depois"}));

    // Disposed while it waits: the wait ends at once and the rest never runs.
    auto g = tela.esperarPrazo(1100ms);
    tela.dispose();
    EXPECT_EQ(desfechoDe(g).tipo, Desfecho::Tipo::interrompida);
    relogio.avancar(5s);
    QCoreApplication::processEvents();
    // The third entry is the "antes" of the second run. No "depois" follows it, even though the
    // clock was moved 5 s, well past the 1100 ms deadline.
    EXPECT_EQ(tela.passos, (QStringList{"antes", "depois", "antes"}));
    EXPECT_EQ(relogio.ativos(), 0);
}

TEST(Fluxos, AguardarPrimeiroTomaOPrimeiroValorESaiDoFluxo) {
    TelaEspera tela;
    auto f = tela.esperarPrimeiro();
    // The subscription is already there when the call returns, so a value emitted straight after
    // it is not lost.
    EXPECT_EQ(tela.fonte.ouvintes(), 1);
    tela.fonte.emitir(7);
    // The 8 arrives before the event loop has had a chance to resume the body. It must not replace
    // the 7 already taken.
    tela.fonte.emitir(8);
    EXPECT_TRUE(desfechoDe(f).ok());
    EXPECT_EQ(tela.passos, QStringList{"7"});
    EXPECT_EQ(tela.fonte.ouvintes(), 0);

    // A failing stream fails the wait with its own failure.
    auto g = tela.esperarPrimeiro();
    tela.fonte.falhar(std::make_exception_ptr(RegraNegocioException("Sem reservas.")));
    EXPECT_EQ(desfechoDe(g).erro(), "Sem reservas.");
    EXPECT_EQ(tela.fonte.ouvintes(), 0);

    // Disposed before the first value: interrupted, and no longer listening.
    auto h = tela.esperarPrimeiro();
    tela.dispose();
    EXPECT_EQ(desfechoDe(h).tipo, Desfecho::Tipo::interrompida);
    EXPECT_EQ(tela.fonte.ouvintes(), 0);
    tela.fonte.emitir(9);
    EXPECT_EQ(tela.passos, QStringList{"7"});
}

// An operation nobody awaits: its failure reaches the screen once, as the
// screen's sentence or through its own handler, and never after dispose.
TEST(Rodar, FalhaChegaAoFalhouOuAoTratadorENadaDepoisDoDispose) {
    TelaEspera tela;
    QStringList falhas;
    QObject::connect(&tela, &ViewModel::falhou, [&](const QString& m) { falhas << m; });
    Portao<int> leitura;
    // The operation is a named local used for three runs. It captures by reference, so the lambda,
    // the gate and the screen have to outlive those runs, and terminou waits for each of them.
    auto ler = [&]() -> QCoro::Task<void> {
        QFuture<int> f = leitura.futuro();
        co_await tela.aguardar(f);
    };

    auto a = tela.rodar(ler);
    leitura.falhar(RegraNegocioException("Vaga não encontrada."));
    EXPECT_TRUE(terminou(a));
    QStringList proprias;
    // With a handler of its own, the failure goes there and not to falhou, so falhas still has one
    // entry afterwards. No action supplies a sentence here, so mensagemDe gives the general one.
    auto b = tela.rodar(ler, [&](std::exception_ptr e) { proprias << ViewModel::mensagemDe(e); });
    leitura.falhar(QUnhandledException());
    EXPECT_TRUE(terminou(b));
    EXPECT_EQ(falhas, QStringList{"Vaga não encontrada."});
    EXPECT_EQ(proprias, QStringList{"Não foi possível concluir."});

    auto c = tela.rodar(ler);
    tela.dispose();
    leitura.falhar(RegraNegocioException("Tarde."));
    EXPECT_TRUE(terminou(c));
    // The dispose came before "Tarde.", so the count is still the 1 left by the first run,
    // although the operation itself did finish.
    EXPECT_EQ(falhas.size(), 1);
}

} // namespace
} // namespace vallora

#include "acao_test.moc"
