/*
 * Checks a reading area held as fractions of a photo: widening it by a margin, its text form,
 * equality and hash, and its conversion to a pixel rectangle. Tables pair each input with the
 * expected result, and an empty optional stands for an area that gives no rectangle.
 */
#include "domain/impressao.h"
#include "shared/ocr/area_leitura.h"
#include "shared/ocr/recorte_imagem.h"

#include <gtest/gtest.h>

namespace vallora {
namespace {

void esperarArea(const AreaLeitura& a, const AreaLeitura& e) {
    // Sums such as 0.2 - 0.09 are not exact in binary, so the fields are compared within a
    // tolerance.
    EXPECT_NEAR(a.x, e.x, 1e-12);
    EXPECT_NEAR(a.y, e.y, 1e-12);
    EXPECT_NEAR(a.largura, e.largura, 1e-12);
    EXPECT_NEAR(a.altura, e.altura, 1e-12);
}

TEST(AreaLeituraTest, MarginAddsAFifthOfTheWidthAndTheHeightClippedToThePhoto) {
    struct Caso {
        AreaLeitura frame, esperado;
    };
    // In the first row the width 0.6 gains 0.09 on each side and the height 0.1 gains 0.05 above
    // and below. At an edge the excess is cut off, not moved to the other side.
    const Caso casos[] = {
        {{0.2, 0.4, 0.6, 0.1}, {0.11, 0.35, 0.78, 0.2}},
        // Touching the left edge: the left stays 0.
        {{0.0, 0.4, 0.5, 0.1}, {0.0, 0.35, 0.575, 0.2}},
        // Touching the right and bottom edges.
        {{0.5, 0.9, 0.5, 0.1}, {0.425, 0.85, 0.575, 0.15}},
        // The whole photo stays the whole photo.
        {{0.0, 0.0, 1.0, 1.0}, {0.0, 0.0, 1.0, 1.0}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.frame.paraTexto().toStdString());
        esperarArea(c.frame.comFolga(), c.esperado);
    }
}

TEST(AreaLeituraTest, TextFormEqualityAndHash) {
    const AreaLeitura a{0.2, 0.4, 0.6, 0.1};
    EXPECT_EQ(a.paraTexto(), "AreaLeitura(0.2, 0.4, 0.6 x 0.1)");
    EXPECT_EQ((AreaLeitura{0, 0.5, 1, 0.25}).paraTexto(), "AreaLeitura(0.0, 0.5, 1.0 x 0.25)");
    EXPECT_EQ(a, (AreaLeitura{0.2, 0.4, 0.6, 0.1}));
    EXPECT_NE(a, (AreaLeitura{0.2, 0.4, 0.6, 0.2}));
    EXPECT_EQ(qHash(a), qHash(AreaLeitura{0.2, 0.4, 0.6, 0.1}));
}

TEST(RecorteImagemTest, RectangleOfTheAreaInPixels) {
    struct Caso {
        const char* nome;
        QSize foto;
        AreaLeitura area;
        std::optional<QRect> esperado;
    };
    // The first row gives 0.11 * 4000 = 440 and 0.78 * 4000 = 3120. Rectangles under 32 pixels
    // wide or 16 high yield nothing. An area starting at -0.2 moves to 0 and keeps its 50 pixels
    // of width.
    const Caso casos[] = {
        {"widened frame on a 4000 x 3000 photo",
         {4000, 3000},
         AreaLeitura{0.2, 0.4, 0.6, 0.1}.comFolga(),
         QRect(440, 1050, 3120, 600)},
        {"31 pixels wide", {1000, 1000}, {0.1, 0.1, 0.031, 0.5}, std::nullopt},
        {"32 pixels wide", {1000, 1000}, {0.1, 0.1, 0.032, 0.5}, QRect(100, 100, 32, 500)},
        {"15 pixels high", {1000, 1000}, {0.1, 0.1, 0.5, 0.015}, std::nullopt},
        {"16 pixels high", {1000, 1000}, {0.1, 0.1, 0.5, 0.016}, QRect(100, 100, 500, 16)},
        // 12.5 goes up, away from zero.
        {"halves away from zero", {100, 200}, {0.125, 0.0625, 0.5, 0.5}, QRect(13, 13, 50, 100)},
        {"width clipped to the photo", {100, 100}, {0.5, 0, 0.9, 0.5}, QRect(50, 0, 50, 50)},
        {"left of the photo starts at 0", {100, 100}, {-0.2, 0, 0.5, 0.5}, QRect(0, 0, 50, 50)},
        {"beyond the right edge", {100, 100}, {1.2, 0, 0.5, 0.5}, std::nullopt},
        {"empty photo", {0, 0}, {0, 0, 1, 1}, std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(RecorteImagem::retangulo(c.foto, c.area), c.esperado);
    }
}

} // namespace
} // namespace vallora
