/*
 * Tests a recogniser that a factory builds only when a reading needs it. Each test passes in a
 * factory, starts a reading and waits for its future, then checks the text or the error message
 * that comes back. The echo recogniser answers with the path it was given, which ties an answer to
 * its call.
 */
#include "apoio_teste.h"
#include "shared/ocr/reconhecedor_sob_demanda.h"

#include <QPromise>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>

namespace vallora {
namespace {

// Answers every file with one line holding the file's name.
class ReconhecedorEco final : public ReconhecedorTexto {
public:
    QFuture<QList<BlocoTexto>> processar(const QString& caminho) override {
        ++leituras;
        QPromise<QList<BlocoTexto>> p;
        p.start();
        p.addResult(QList<BlocoTexto>{BlocoTexto{{LinhaReconhecida{caminho, QRect(0, 0, 10, 4)}}}});
        p.finish();
        return p.future();
    }
    // Atomic because a reading may run on another thread than the one that checks the count.
    std::atomic<int> leituras = 0;
};

QString textoDe(const QList<BlocoTexto>& blocos) {
    return blocos.isEmpty() || blocos.first().linhas.isEmpty() ? QString()
                                                               : blocos.first().linhas.first().texto;
}

TEST(ReconhecedorSobDemandaTest, MadeOnceAtTheFirstReadingOffTheCallingThread) {
    std::atomic<int> feitos = 0;
    std::atomic<QThread*> threadDaFabrica = nullptr;
    ReconhecedorEco* eco = nullptr;
    // The factory writes to the locals above by reference, so they must outlive it; eco is a plain
    // pointer and is looked at only after a reading has been waited for.
    ReconhecedorSobDemanda reconhecedor([&] {
        ++feitos;
        threadDaFabrica = QThread::currentThread();
        auto novo = std::make_unique<ReconhecedorEco>();
        eco = novo.get();
        return novo;
    });
    EXPECT_EQ(feitos, 0);
    EXPECT_FALSE(reconhecedor.feito());

    EXPECT_EQ(textoDe(teste::esperar(reconhecedor.processar(QStringLiteral("a.jpg")))),
              QStringLiteral("a.jpg"));
    EXPECT_EQ(feitos, 1);
    EXPECT_TRUE(reconhecedor.feito());
    EXPECT_NE(threadDaFabrica.load(), QThread::currentThread());

    EXPECT_EQ(textoDe(teste::esperar(reconhecedor.processar(QStringLiteral("b.jpg")))),
              QStringLiteral("b.jpg"));
    EXPECT_EQ(feitos, 1);
    ASSERT_NE(eco, nullptr);
    // Two readings counted on the one instance show that the second reused what the first had
    // made.
    EXPECT_EQ(eco->leituras, 2);
}

TEST(ReconhecedorSobDemandaTest, AFailedMakingFailsThatReadingAndIsTriedAgain) {
    struct Caso {
        const char* nome;
        std::function<void()> falhar;
        QString mensagem;
    };
    // The recogniser's own exception keeps its message, the runtime_error passes on its what()
    // text, and a null recogniser gets a fixed message. The last falhar does nothing, so the
    // factory goes on to return nullptr.
    const Caso casos[] = {
        {"the recogniser's own failure",
         [] { throw ReconhecimentoTextoException(QStringLiteral("Sem modelo.")); },
         QStringLiteral("Sem modelo.")},
        {"any other exception", [] { throw std::runtime_error("sem memória"); },
         QStringLiteral("sem memória")},
        {"no recogniser", [] {},
         QStringLiteral("O reconhecimento de texto não está disponível.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        int tentativas = 0;
        // The return type is spelled out because nullptr and a unique_ptr to ReconhecedorEco would
        // deduce to different types.
        ReconhecedorSobDemanda reconhecedor([&]() -> std::unique_ptr<ReconhecedorTexto> {
            if (++tentativas == 1) {
                c.falhar();
                return nullptr;
            }
            return std::make_unique<ReconhecedorEco>();
        });
        try {
            teste::esperar(reconhecedor.processar(QStringLiteral("a.jpg")));
            ADD_FAILURE() << "the first reading should fail";
        } catch (const ReconhecimentoTextoException& e) {
            EXPECT_EQ(e.mensagem(), c.mensagem);
        }
        // A failure leaves nothing made, so the next reading calls the factory again: attempt 1
        // fails, attempt 2 delivers.
        EXPECT_FALSE(reconhecedor.feito());
        EXPECT_EQ(textoDe(teste::esperar(reconhecedor.processar(QStringLiteral("b.jpg")))),
                  QStringLiteral("b.jpg"));
        EXPECT_EQ(tentativas, 2);
    }
}

// The readings of a recogniser dropped while its first reading runs still
// finish.
TEST(ReconhecedorSobDemandaTest, AReadingOutlivesItsOwner) {
    auto reconhecedor = std::make_unique<ReconhecedorSobDemanda>(
        [] { return std::make_unique<ReconhecedorEco>(); });
    auto leitura = reconhecedor->processar(QStringLiteral("a.jpg"));
    // The reading may not have reached the factory yet; that lambda captures nothing, so it can
    // still run once the owner is gone.
    reconhecedor.reset();
    EXPECT_EQ(textoDe(teste::esperar(leitura)), QStringLiteral("a.jpg"));
}

// Outside the app's folder (this suite's own) there is no Tesseract library:
// a failure to read, not a crash.
TEST(ReconhecedorSobDemandaTest, WithoutTheLibraryTheReadingFails) {
    ReconhecedorSobDemanda reconhecedor(
        [] { return reconhecedorTesseractDoModulo(ReconhecedorTesseract::Configuracao{}); });
    try {
        teste::esperar(reconhecedor.processar(QStringLiteral("a.jpg")));
        ADD_FAILURE() << "the reading should fail";
    } catch (const ReconhecimentoTextoException& e) {
        // The same message as for a factory that returns null.
        EXPECT_EQ(e.mensagem(), QStringLiteral("O reconhecimento de texto não está disponível."));
    }
}

} // namespace
} // namespace vallora
