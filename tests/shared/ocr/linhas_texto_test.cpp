#include "shared/ocr/linhas_texto.h"

#include <QTransform>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace vallora {
namespace {

// A white page on which blocks of ink stand in for characters.
struct Pagina {
    ImagemCinza imagem;

    Pagina(int largura, int altura)
        : imagem(largura, altura, 255) {}

    // A w x h block with its top-left corner at (x, y), turned by `graus`
    // clockwise around (cx, cy).
    void bloco(double x, double y, double w, double h, double graus = 0, QPointF centro = {}) {
        QTransform volta;
        volta.translate(centro.x(), centro.y());
        volta.rotate(-graus);
        volta.translate(-centro.x(), -centro.y());
        for (int py = 0; py < imagem.altura; ++py) {
            for (int px = 0; px < imagem.largura; ++px) {
                const QPointF p = volta.map(QPointF(px + 0.5, py + 0.5));
                if (p.x() >= x && p.x() < x + w && p.y() >= y && p.y() < y + h) {
                    imagem.em(px, py) = 0;
                }
            }
        }
    }

    // `n` blocks w x h, `passo` apart, the first at (x, y).
    void linha(int n, double x, double y, double w, double h, double passo, double graus = 0,
               QPointF centro = {}) {
        for (int i = 0; i < n; ++i) {
            bloco(x + i * passo, y, w, h, graus, centro);
        }
    }

    Rotulagem tinta() const { return Rotulagem::deTinta(imagem, 128); }
};

TEST(RotulagemTest, PiecesAreEightConnectedWithTheirBoxesAndAreas) {
    Pagina p(10, 6);
    p.imagem.em(1, 1) = 0;
    p.imagem.em(2, 2) = 0; // touches (1, 1) at a corner: the same piece
    p.imagem.em(4, 2) = 0; // one pixel of paper away: a piece of its own
    p.bloco(6, 0, 3, 5);
    const Rotulagem r = p.tinta();
    ASSERT_EQ(r.componentes.size(), 3u);
    const Componente& a = r.componentes[static_cast<size_t>(r.em(1, 1))];
    EXPECT_EQ(r.em(2, 2), a.rotulo);
    EXPECT_EQ(a.area, 2);
    EXPECT_EQ(QRect(QPoint(a.esquerda, a.topo), QPoint(a.direita, a.base)), QRect(1, 1, 2, 2));
    const Componente& c = r.componentes[static_cast<size_t>(r.em(7, 3))];
    EXPECT_EQ(c.area, 15);
    EXPECT_EQ(QRect(QPoint(c.esquerda, c.topo), QPoint(c.direita, c.base)), QRect(6, 0, 3, 5));
    EXPECT_NE(r.em(4, 2), a.rotulo);
    EXPECT_EQ(r.em(0, 0), -1);
}

TEST(LinhasTextoTest, FindsTheLineOfCharactersAndLeavesTheRestOut) {
    Pagina p(400, 200);
    p.linha(7, 40, 60, 14, 30, 22); // the plate: 7 characters 30 high
    p.linha(6, 60, 20, 5, 10, 8);   // a line of small print above
    p.bloco(250, 120, 100, 70);     // a blob
    for (int i = 0; i < 30; ++i) {  // grain
        p.bloco(10 + 12 * i, 110 + (i % 5) * 3, 3, 3);
    }
    p.linha(3, 40, 150, 14, 30, 22); // three in a row are not a line
    const auto linhas = LinhasTexto::achar(p.tinta(), 3);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].pecas.size(), 7u);
    EXPECT_DOUBLE_EQ(linhas[0].alturaPecas, 30);
    EXPECT_NEAR(linhas[0].angulo, 0, 1e-9);
    for (size_t i = 1; i < linhas[0].pecas.size(); ++i) {
        EXPECT_LT(linhas[0].pecas[i - 1].esquerda, linhas[0].pecas[i].esquerda);
    }
}

TEST(LinhasTextoTest, MostProminentLineFirstAndAtMostTheMaximum) {
    Pagina p(400, 200);
    p.linha(5, 40, 20, 12, 24, 20);  // five characters 24 high
    p.linha(7, 40, 100, 12, 24, 20); // seven of the same height: heavier
    p.linha(7, 40, 160, 8, 16, 14);  // lower ones, two thirds of the height
    auto linhas = LinhasTexto::achar(p.tinta(), 3);
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0].pecas.size(), 7u);
    EXPECT_EQ(linhas[0].pecas[0].topo, 100);
    EXPECT_EQ(linhas[1].pecas.size(), 5u);
    EXPECT_EQ(linhas[2].alturaPecas, 16);

    linhas = LinhasTexto::achar(p.tinta(), 1);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].pecas[0].topo, 100);
}

TEST(LinhasTextoTest, AngleOfATurnedLineAndAPieceOffItsFeetDropped) {
    for (const double graus : {-6.0, 4.0}) {
        SCOPED_TRACE(graus);
        Pagina p(400, 240);
        p.linha(7, 60, 100, 14, 30, 24, graus, QPointF(200, 115));
        const auto linhas = LinhasTexto::achar(p.tinta(), 1);
        ASSERT_EQ(linhas.size(), 1u);
        EXPECT_EQ(linhas[0].pecas.size(), 7u);
        EXPECT_NEAR(linhas[0].angulo * 180 / std::numbers::pi, graus, 0.5);
    }

    // A block of the same height sitting half a character lower (a bit of the
    // bumper beside the plate) joins the chain but not the line.
    Pagina p(400, 200);
    p.linha(6, 40, 60, 14, 30, 22);
    p.bloco(40 + 6 * 22, 75, 14, 30);
    const auto linhas = LinhasTexto::achar(p.tinta(), 1);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].pecas.size(), 6u);
}

// The rows of `imagem` between x0 and x1 that hold ink.
std::pair<int, int> linhasComTinta(const ImagemCinza& imagem, int x0, int x1) {
    int topo = imagem.altura, base = -1;
    for (int y = 0; y < imagem.altura; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (imagem.em(x, y) < 128) {
                topo = std::min(topo, y);
                base = std::max(base, y);
            }
        }
    }
    return {topo, base};
}

TEST(LinhaEndireitadaTest, TurnedLineComesOutLevelAtTheGivenHeight) {
    Pagina p(400, 240);
    p.linha(7, 60, 100, 14, 30, 24, 5, QPointF(200, 115));
    const auto linhas = LinhasTexto::achar(p.tinta(), 1);
    ASSERT_EQ(linhas.size(), 1u);
    const auto e = LinhaEndireitada::de(p.imagem, linhas[0], 40, 8);
    // The band is 1.4 characters high: the characters are 40 / 1.4 pixels.
    EXPECT_EQ(e.imagem.altura, 40 + 16);
    const auto esquerda = linhasComTinta(e.imagem, 0, e.imagem.largura / 4);
    const auto direita = linhasComTinta(e.imagem, 3 * e.imagem.largura / 4, e.imagem.largura);
    EXPECT_NEAR(esquerda.first, direita.first, 1);
    EXPECT_NEAR(esquerda.second, direita.second, 1);
    EXPECT_NEAR(esquerda.second - esquerda.first + 1, 40 / 1.4, 3);
    ASSERT_EQ(e.faixas.size(), 7u);
    for (size_t i = 0; i < e.faixas.size(); ++i) {
        EXPECT_LT(e.faixas[i].first, e.faixas[i].second);
        if (i > 0) {
            EXPECT_LT(e.faixas[i - 1].second, e.faixas[i].first);
        }
    }
    EXPECT_GT(e.faixas.front().first, 8);
    EXPECT_LT(e.faixas.back().second, e.imagem.largura - 8);
    EXPECT_TRUE(e.caixa.contains(QRectF(62, 90, 150, 30).center()));
}

TEST(LinhaEndireitadaTest, CharactersSetTooCloseAreMovedApart) {
    // Characters 30 high one pixel apart, and a pair with a wide gap.
    Pagina p(300, 120);
    p.linha(4, 20, 40, 14, 30, 15);
    p.bloco(20 + 3 * 15 + 30, 40, 14, 30);
    const auto linhas = LinhasTexto::achar(p.tinta(), 1);
    ASSERT_EQ(linhas.size(), 1u);
    ASSERT_EQ(linhas[0].pecas.size(), 5u);
    const auto e = LinhaEndireitada::de(p.imagem, linhas[0], 42, 0);
    const double escala = 42 / (30 * 1.4);
    const auto vao = [&](size_t i) {
        return e.faixas[i + 1].first - e.faixas[i].second;
    };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(vao(i), LinhaEndireitada::vaoMinimoRelativo * 30 * escala, 0.5) << i;
        // The paper of the inserted gap is white.
        const int meio = static_cast<int>((e.faixas[i].second + e.faixas[i + 1].first) / 2);
        EXPECT_EQ(linhasComTinta(e.imagem, meio, meio + 1).second, -1) << i;
    }
    EXPECT_NEAR(vao(3), 16 * escala, 0.5); // wide enough already
}

TEST(IsolarPecasTest, OnlyTheGivenPiecesOnWhiteScaledToTheHeight) {
    Pagina p(120, 60);
    p.bloco(20, 10, 14, 30);
    p.bloco(36, 10, 14, 30); // two pixels to the right
    const Rotulagem r = p.tinta();
    const Componente& primeira = r.componentes[static_cast<size_t>(r.em(25, 20))];
    const ImagemCinza sozinha = isolarPecas(p.imagem, r, {primeira}, 60);
    // 30 high with a border of 12 above and below, doubled.
    EXPECT_EQ(sozinha.altura, 108);
    EXPECT_EQ(sozinha.largura, 2 * (14 + 24));
    const auto tinta = linhasComTinta(sozinha, 0, sozinha.largura);
    EXPECT_NEAR(tinta.first, 24, 1);
    EXPECT_NEAR(tinta.second, 24 + 60 - 1, 1);
    // The neighbour, 2 pixels to the right, is blanked: the ink ends where
    // the piece ends.
    int direitaDaTinta = -1;
    for (int y = 0; y < sozinha.altura; ++y) {
        for (int x = 0; x < sozinha.largura; ++x) {
            if (sozinha.em(x, y) < 128) {
                direitaDaTinta = std::max(direitaDaTinta, x);
            }
        }
    }
    EXPECT_NEAR(direitaDaTinta, 2 * (12 + 14) - 1, 2);
}

} // namespace
} // namespace vallora
