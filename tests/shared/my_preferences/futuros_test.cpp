// A future's end reached on the calling thread: results, exceptions and
// cancelling pass through unchanged, and a continuation attached while the
// work is finishing on another thread runs exactly once.

#include "shared/my_preferences/futuros.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QtConcurrent>
#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>

namespace vallora {
namespace {

template <typename T> bool rodarAteTerminar(const QFuture<T>& f, int limiteMs = 10000) {
    QDeadlineTimer prazo(limiteMs);
    while (!f.isFinished() && !prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return f.isFinished();
}

class ErroDeTeste : public QException {
public:
    void raise() const override { throw *this; }
    ErroDeTeste* clone() const override { return new ErroDeTeste(*this); }
};

TEST(TerminadoAqui, LevaOsResultadosAExcecaoEOCancelamento) {
    const QFuture<int> valor = terminadoAqui(QtConcurrent::run([] { return 42; }));
    ASSERT_TRUE(rodarAteTerminar(valor));
    EXPECT_EQ(valor.result(), 42);

    QPromise<QString> varios;
    varios.start();
    const QFuture<QString> espelho = terminadoAqui(varios.future());
    varios.addResult(QStringLiteral("a"));
    varios.addResult(QStringLiteral("b"));
    varios.finish();
    ASSERT_TRUE(rodarAteTerminar(espelho));
    EXPECT_EQ(espelho.results(), (QList<QString>{QStringLiteral("a"), QStringLiteral("b")}));

    QFuture<void> falha = terminadoAqui(QtConcurrent::run([] { throw ErroDeTeste(); }));
    ASSERT_TRUE(rodarAteTerminar(falha));
    EXPECT_THROW(falha.waitForFinished(), ErroDeTeste);

    QPromise<int> cancelada;
    cancelada.start();
    const QFuture<int> semFim = terminadoAqui(cancelada.future());
    cancelada.future().cancel();
    cancelada.finish();
    ASSERT_TRUE(rodarAteTerminar(semFim));
    EXPECT_TRUE(semFim.isCanceled());
    EXPECT_EQ(semFim.resultCount(), 0);
}

TEST(TerminadoAqui, NadaAcontecePorAquiAntesDoLacoDeEventos) {
    // Even work already done ends the mirror only at the next turn of the
    // loop, on this thread: nothing runs inside the call that attaches it.
    const QFuture<int> espelho = terminadoAqui(QtFuture::makeReadyFuture(7));
    EXPECT_FALSE(espelho.isFinished());
    ASSERT_TRUE(rodarAteTerminar(espelho));
    EXPECT_EQ(espelho.result(), 7);
}

TEST(TerminadoAqui, ContinuacaoPresaEnquantoOTrabalhoTerminaRodaUmaVez) {
    // Work that ends on the pool at about the moment each continuation is
    // attached here, many times over: each continuation runs once, and the
    // chain's future gets its value.
    std::atomic<int> rodadas = 0;
    QList<QFuture<int>> cadeias;
    for (int i = 0; i < 400; ++i) {
        const QFuture<int> trabalho = QtConcurrent::run([i] { return i; });
        cadeias << terminadoAqui(trabalho).then(QtFuture::Launch::Async, [&rodadas](int v) {
            ++rodadas;
            return v * 2;
        });
    }
    for (int i = 0; i < cadeias.size(); ++i) {
        ASSERT_TRUE(rodarAteTerminar(cadeias[i]));
        EXPECT_EQ(cadeias[i].result(), i * 2);
    }
    EXPECT_EQ(rodadas.load(), 400);
}

} // namespace
} // namespace vallora
