/*
 * Exercises the lifetime of a view model: what it creates, what it stops delivering once disposed,
 * and how failures become messages for the screen. TelaDeTeste subscribes to two streams and
 * starts a timer in its constructor, and makes its notifiers on first read. The annotated
 * notifiers and subscriptions write to one shared log, which lets a test compare the exact release
 * order. The log pointer is set by the ViewModelTest fixture, so those annotated helpers need that
 * fixture. The last tests cover the scope that owns a view model and the notifier alone.
 */
#include "domain/exceptions/regra_negocio_exception.h"
#include "domain/impressao.h"
#include "packages/view_model/view_model.h"
#include "packages/view_model/view_model_scope.h"
#include "path_charter/ciclo.h"

#include <QPointer>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace vallora {
namespace {

using namespace teste;
using namespace std::chrono_literals;

// Points at the running fixture's log and is null otherwise; the helpers below write through it
// without checking.
QStringList* diario = nullptr;

// A notifier that writes in the log when it is released.
class NotificadorAnotado : public Notificador<int> {
public:
    NotificadorAnotado(QString nome, int inicial, QObject* parent)
        : Notificador<int>(inicial, parent)
        , _nome(std::move(nome)) {}
    // Logs before calling the base, so the entry marks the moment release begins.
    void dispose() override {
        diario->append(QStringLiteral("notificador ") + _nome);
        Notificador<int>::dispose();
    }

private:
    QString _nome;
};

// A stream whose subscription writes in the log when it is cancelled.
template <typename T> Fluxo<T> fluxoAnotado(FonteFluxo<T>& fonte, const QString& nome) {
    // The inner stream is copied into the lambda, and the real subscription is only made when
    // somebody listens.
    const Fluxo<T> interno = fonte.fluxo();
    return Fluxo<T>{[interno, nome](auto dado, auto erro) -> std::unique_ptr<Assinatura> {
        // Wraps the inner subscription and owns it; cancelling notes the name first and then
        // passes the call on.
        struct Anotada : Assinatura {
            std::unique_ptr<Assinatura> interna;
            QString nome;
            void cancelar() override {
                diario->append(QStringLiteral("assinatura ") + nome);
                interna->cancelar();
            }
        };
        auto a = std::make_unique<Anotada>();
        a->interna = interno.ouvir(std::move(dado), std::move(erro));
        a->nome = nome;
        return a;
    }};
}

class TelaDeTeste : public ViewModel {
public:
    FonteFluxo<int> vagas;
    FonteFluxo<QString> placas;
    QList<int> recebidas;
    int ticks = 0;
    NotificadorAnotado* _a = nullptr;
    NotificadorAnotado* _b = nullptr;
    NotificadorAnotado* _c = nullptr;
    ControladorTexto* _texto = nullptr;

    // The order here matters: vagas is subscribed before placas, and the dispose test expects
    // cancellation in that same order.
    TelaDeTeste() {
        assinar<int>(fluxoAnotado(vagas, "vagas"), [this](const int& v) { recebidas.append(v); });
        assinar<QString>(fluxoAnotado(placas, "placas"), [](const QString&) {});
        periodico(20ms, [this] { ++ticks; });
    }

    // The field itself is handed to possuir, so a later read finds the notifier already made and
    // does not create another.
    NotificadorAnotado* a() { return possuir(_a, QStringLiteral("a"), 1); }
    NotificadorAnotado* b() { return possuir(_b, QStringLiteral("b"), 2); }
    NotificadorAnotado* c() { return possuir(_c, QStringLiteral("c"), 3); }
    ControladorTexto* texto() { return possuir(_texto); }

    // Writes before delegating, which puts "subclasse" ahead of every release done by the base.
    void dispose() override {
        diario->append(QStringLiteral("subclasse"));
        ViewModel::dispose();
    }
};

class ViewModelTest : public ::testing::Test {
protected:
    QStringList log;
    // TearDown runs after the test body's locals are destroyed, so the log is still reachable
    // while a view model is being torn down.
    void SetUp() override { diario = &log; }
    void TearDown() override { diario = nullptr; }
};

TEST_F(ViewModelTest, DisposeLiberaNaOrdemSoOQueFoiCriado) {
    TelaDeTeste tela;
    // Created on first read, in that order; `b` is never read.
    tela.c();
    tela.a();
    tela.c();
    EXPECT_EQ(tela.texto()->texto(), QString());
    // c, a and the text controller make three; the second read of c adds none.
    EXPECT_EQ(tela.totalNotificadores(), 3);
    EXPECT_EQ(tela.totalAssinaturas(), 2);
    EXPECT_EQ(tela.totalTimers(), 1);

    tela.dispose();
    EXPECT_TRUE(tela.descartado());
    // Subscriptions go first, then notifiers in the order they were created, c before a. The text
    // controller is not annotated and leaves no entry, so its state is checked separately.
    EXPECT_EQ(log, (QStringList{"subclasse", "assinatura vagas", "assinatura placas",
                                "notificador c", "notificador a"}));
    EXPECT_TRUE(tela.texto()->descartado());
    // The lists are walked, not emptied.
    EXPECT_EQ(tela.totalNotificadores(), 3);
    EXPECT_EQ(tela.totalAssinaturas(), 2);
}

TEST_F(ViewModelTest, ValoresSoChegamAntesDoDispose) {
    TelaDeTeste tela;
    tela.vagas.emitir(1);
    tela.vagas.emitir(2);
    // A delivery already queued when the view model goes away calls nothing.
    QTimer::singleShot(0, [&] { tela.vagas.emitir(3); });
    // The queued emission of 3 has not run yet; it fires inside girar(), when no listener is left.
    tela.dispose();
    girar();
    EXPECT_EQ(tela.recebidas, (QList<int>{1, 2}));
    EXPECT_EQ(tela.vagas.ouvintes(), 0);
}

TEST_F(ViewModelTest, PeriodicoComecaUmIntervaloDepoisEParaNoDispose) {
    TelaDeTeste tela;
    // Starting the timer does not tick at once; the first tick needs a full interval and a running
    // event loop.
    EXPECT_EQ(tela.ticks, 0);
    ASSERT_TRUE(esperarAte([&] { return tela.ticks >= 2; }));
    tela.dispose();
    const int ticks = tela.ticks;
    // Sleeps for three 20 ms intervals without handling events, so a timer still alive would be
    // due when girar() runs.
    QThread::msleep(60);
    girar();
    EXPECT_EQ(tela.ticks, ticks);
}

TEST_F(ViewModelTest, FalhaDaAssinaturaChegaComoMensagemDaTela) {
    TelaDeTeste tela;
    QStringList mensagens;
    QObject::connect(&tela, &ViewModel::falhou, [&](const QString& m) { mensagens.append(m); });
    tela.vagas.falhar(std::make_exception_ptr(RegraNegocioException("Vaga bloqueada.")));
    tela.placas.falhar(std::make_exception_ptr(std::runtime_error("disco cheio")));
    // A business rule exception shows its own text, while any other exception is replaced by the
    // general sentence.
    EXPECT_EQ(mensagens, (QStringList{"Vaga bloqueada.", "Não foi possível concluir."}));
    tela.dispose();
    tela.vagas.falhar(std::make_exception_ptr(std::runtime_error("tarde")));
    EXPECT_EQ(mensagens.size(), 2);
}

class TelaComFalhas : public ViewModel {
public:
    FonteFluxo<int> fonte;
    QList<QString> proprias;
    int ticks = 0;
    TelaComFalhas() {
        // No error handler is given here, so both a throwing handler and a failing stream end up
        // in falhou.
        assinar<int>(fonte.fluxo(), [](const int& v) {
            if (v < 0)
                throw RegraNegocioException("Valor negativo.");
        });
        // With its own error handler, this subscription keeps stream failures in proprias.
        assinar<int>(
            fonte.fluxo(), [](const int&) {},
            [this](std::exception_ptr e) { proprias.append(mensagemDe(e)); });
        periodico(10ms, [this] {
            ++ticks;
            throw std::runtime_error("tick");
        });
    }
};

TEST_F(ViewModelTest, ExcecaoNoTratadorOuNoTimerNaoEscapa) {
    TelaComFalhas tela;
    QStringList mensagens;
    QObject::connect(&tela, &ViewModel::falhou, [&](const QString& m) { mensagens.append(m); });
    // Both subscriptions receive -1 but only the first one throws, hence a single message.
    tela.fonte.emitir(-1);
    EXPECT_EQ(mensagens, QStringList{"Valor negativo."});
    tela.fonte.falhar(std::make_exception_ptr(RegraNegocioException("Sem conexão.")));
    EXPECT_EQ(tela.proprias, QList<QString>{"Sem conexão."});
    ASSERT_TRUE(esperarAte([&] { return tela.ticks >= 1; }));
    girar();
    // Checks for presence rather than equality, because earlier messages are in the list and the
    // timer may have ticked more than once.
    EXPECT_TRUE(mensagens.contains("Não foi possível concluir."));
    tela.dispose();
}

TEST_F(ViewModelTest, EscopoCriaUmaVezEDescartaAoSair) {
    int criados = 0;
    // Becomes null when the view model is deleted, which lets the end of the test tell disposal
    // from deletion.
    QPointer<TelaDeTeste> tela;
    auto* escopo = new ViewModelScope<TelaDeTeste>(
        [&] {
            ++criados;
            tela = new TelaDeTeste;
            return tela.data();
        },
        [](TelaDeTeste& vm) {
            return Pagina{QUrl("qrc:/x/Tela.qml"), {{"n", vm.recebidas.size()}}};
        });
    EXPECT_EQ(criados, 0);
    EXPECT_EQ(escopo->build().componente, QUrl("qrc:/x/Tela.qml"));
    tela->vagas.emitir(9);
    // Swaps both functions after the view model exists. The new page function is used, but the new
    // factory must not run: it would raise criados to 2.
    escopo->definirFuncoes([&] { return ++criados, new TelaDeTeste; },
                           [](TelaDeTeste& vm) {
                               return Pagina{{}, {{"n", vm.recebidas.size()}}};
                           });
    // One value was received, and size() returns qsizetype, so the expected variant is built with
    // that type.
    EXPECT_EQ(escopo->build().propriedades.value("n"), QVariant(qsizetype(1)));
    EXPECT_EQ(criados, 1);
    EXPECT_EQ(escopo->viewModel(), tela.data());

    // Disposal happens during this call, while the object itself is deleted later by the event
    // loop.
    descartarElemento(escopo);
    ASSERT_TRUE(tela);
    EXPECT_TRUE(tela->descartado());
    EXPECT_TRUE(esperarAte([&] { return tela.isNull(); }));
}

TEST(Notificador, ValorIgualNaoAnunciaEDepoisDeLiberadoNadaMuda) {
    Notificador<int> n(1);
    int avisos = 0;
    QObject::connect(&n, &NotificadorBase::mudou, [&] { ++avisos; });
    n.definir(1);
    n.definir(2);
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(n.valorVariant(), QVariant(2));
    n.dispose();
    // After dispose the value stays at 2 and the notice count does not grow.
    n.definir(3);
    EXPECT_EQ(n.valor(), 2);
    EXPECT_EQ(avisos, 1);
}

} // namespace
} // namespace vallora
