// The check mark of the exit's confirmation: its curve over the 520 ms, the
// part of the tick drawn at a fraction, and frames painted at the moments
// that matter (written beside the suite as pictures of the animation).

#include "presentation/views/saida/marca_confirmacao.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace vallora {
namespace {

double progressoEm(double ms) {
    return ms / double(duracaoMarca.count());
}

TEST(MarcaConfirmacao, CurvasNasPontas) {
    for (auto curva : {&easeOutBack, &easeOut}) {
        EXPECT_NEAR(curva(0), 0, 1e-9);
        EXPECT_NEAR(curva(1), 1, 1e-9);
    }
    // Ease-out is ahead of linear; ease-out back passes the end and returns.
    EXPECT_GT(easeOut(0.5), 0.5);
    EXPECT_GT(easeOutBack(0.7), 1.0);
}

TEST(MarcaConfirmacao, QuadrosNosMomentosDaAnimacao) {
    struct Caso {
        double ms;
        double escala, tracado;
    };
    const Caso casos[] = {
        {0, 0.4, 0},
        {140, 0.4 + 0.6 * easeOutBack(140.0 / 360), 0},
        {270, 0.4 + 0.6 * easeOutBack(270.0 / 360), easeOut(130.0 / 260)},
        {360, 1, easeOut(220.0 / 260)},
        {400, 1, 1},
        {520, 1, 1},
        // Outside 0..1 the progress is held at its ends.
        {-100, 0.4, 0},
        {900, 1, 1},
    };
    for (const Caso& c : casos) {
        const QuadroMarca q = quadroMarca(progressoEm(c.ms));
        EXPECT_NEAR(q.escala, c.escala, 1e-9) << c.ms << " ms";
        EXPECT_NEAR(q.tracado, c.tracado, 1e-9) << c.ms << " ms";
    }
}

// The circle pops in, overshooting a little, and settles at full size by
// 360 ms; the tick only ever grows, between 140 and 400 ms.
TEST(MarcaConfirmacao, CirculoPassaDoTamanhoETiqueSoCresce) {
    double maior = 0;
    double anterior = 0;
    for (int ms = 0; ms <= 520; ++ms) {
        const QuadroMarca q = quadroMarca(progressoEm(ms));
        maior = std::max(maior, q.escala);
        EXPECT_GE(q.tracado, anterior) << ms;
        anterior = q.tracado;
        if (ms <= 140) {
            EXPECT_EQ(q.tracado, 0) << ms;
        }
        if (ms >= 360) {
            EXPECT_NEAR(q.escala, 1, 1e-9) << ms;
        }
    }
    EXPECT_GT(maior, 1.03);
    EXPECT_LT(maior, 1.1);
}

TEST(MarcaConfirmacao, TrechoDoTique) {
    const QSizeF caixa(100, 100);
    const double primeiro = std::hypot(16.0, 16.0);
    const double total = primeiro + std::hypot(30.0, 32.0);
    EXPECT_TRUE(trechoTique(0, caixa).isEmpty());
    EXPECT_TRUE(trechoTique(-0.2, caixa).isEmpty());

    struct Caso {
        double fracao;
        QPointF fim;
    };
    const double meio = (0.5 * total - primeiro) / (total - primeiro);
    const Caso casos[] = {
        {0.1, QPointF(28, 52) + (QPointF(44, 68) - QPointF(28, 52)) * (0.1 * total / primeiro)},
        {0.5, QPointF(44, 68) + (QPointF(74, 36) - QPointF(44, 68)) * meio},
        {1, QPointF(74, 36)},
    };
    for (const Caso& c : casos) {
        const QPainterPath p = trechoTique(c.fracao, caixa);
        EXPECT_NEAR(p.length(), c.fracao * total, 1e-6) << c.fracao;
        EXPECT_NEAR(p.currentPosition().x(), c.fim.x(), 1e-6) << c.fracao;
        EXPECT_NEAR(p.currentPosition().y(), c.fim.y(), 1e-6) << c.fracao;
    }
    // A box that is not square places the corners by its width and height.
    EXPECT_EQ(trechoTique(1, QSizeF(200, 50)).elementAt(0), QPointF(56, 26));
}

// Frames at 0, 140, 270, 400 and 520 ms, painted green with a white tick:
// what each shows, and the pictures beside the suite.
TEST(MarcaConfirmacao, QuadrosPintados) {
    const QColor circulo(0x2E, 0x7D, 0x32);
    const QColor tique(Qt::white);
    const double lado = 104;
    auto quadro = [&](double ms) {
        QImage imagem(static_cast<int>(lado), static_cast<int>(lado),
                      QImage::Format_ARGB32_Premultiplied);
        imagem.fill(Qt::transparent);
        QPainter p(&imagem);
        pintarMarca(p, QRectF(0, 0, lado, lado), lado, progressoEm(ms), circulo, tique);
        p.end();
        return imagem;
    };
    const QPoint centro(52, 52);
    const QPoint vertice(qRound(0.44 * lado), qRound(0.68 * lado));
    // 30 px from the centre: outside the circle at 40 % of its size (radius
    // 20.8), inside it at full size.
    const QPoint anel(52 + 30, 52);

    const QImage inicio = quadro(0);
    EXPECT_EQ(inicio.pixelColor(centro), circulo);
    EXPECT_EQ(inicio.pixelColor(anel).alpha(), 0);
    EXPECT_EQ(quadro(140).pixelColor(vertice), circulo);

    const QImage fim = quadro(520);
    EXPECT_EQ(fim.pixelColor(anel), circulo);
    EXPECT_EQ(fim.pixelColor(vertice), tique);
    EXPECT_EQ(fim.pixelColor(qRound(0.70 * lado), qRound(0.40 * lado)), tique);

    const QString pasta = QStringLiteral(VALLORA_PASTA_CAPTURAS);
    QDir().mkpath(pasta);
    // At twice the size, with room for the overshoot.
    const double area = lado * MarcaConfirmacaoItem::folga;
    for (int ms : {0, 140, 270, 400, 520}) {
        QImage imagem(qRound(2 * area), qRound(2 * area), QImage::Format_ARGB32_Premultiplied);
        imagem.fill(Qt::white);
        QPainter p(&imagem);
        p.scale(2, 2);
        pintarMarca(p, QRectF(0, 0, area, area), lado, progressoEm(ms), circulo, tique);
        p.end();
        imagem.save(pasta + QStringLiteral("/marca_%1ms.png").arg(ms));
    }
}

} // namespace
} // namespace vallora
