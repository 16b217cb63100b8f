#include "shared/ocr/imagem_cinza.h"

#include <QRandomGenerator>
#include <algorithm>
#include <gtest/gtest.h>

namespace vallora {
namespace {

ImagemCinza aleatoria(int largura, int altura, quint32 semente) {
    QRandomGenerator g(semente);
    ImagemCinza r(largura, altura);
    for (auto& p : r.pixels) {
        p = static_cast<uint8_t>(g.bounded(256));
    }
    return r;
}

// The extreme over the square window, clipped at the edges, pixel by pixel.
ImagemCinza extremoIngenuo(const ImagemCinza& e, int raio, bool maximo) {
    ImagemCinza r(e.largura, e.altura);
    for (int y = 0; y < e.altura; ++y) {
        for (int x = 0; x < e.largura; ++x) {
            int v = maximo ? 0 : 255;
            for (int yy = std::max(0, y - raio); yy <= std::min(e.altura - 1, y + raio); ++yy) {
                for (int xx = std::max(0, x - raio); xx <= std::min(e.largura - 1, x + raio);
                     ++xx) {
                    v = maximo ? std::max<int>(v, e.em(xx, yy)) : std::min<int>(v, e.em(xx, yy));
                }
            }
            r.em(x, y) = static_cast<uint8_t>(v);
        }
    }
    return r;
}

TEST(PreparacaoImagemTest, LocalMaximumAndMinimumMatchTheWindowPixelByPixel) {
    struct Caso {
        int largura, altura, raio;
    };
    // Radii from none to beyond the image, sizes that are and are not whole
    // numbers of windows.
    const Caso casos[] = {{1, 1, 3}, {7, 3, 0}, {7, 3, 1}, {9, 5, 5}, {33, 17, 4}, {40, 21, 10}};
    quint32 semente = 1;
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.largura << "x" << c.altura << " r" << c.raio);
        const ImagemCinza e = aleatoria(c.largura, c.altura, semente++);
        EXPECT_EQ(PreparacaoImagem::maximoLocal(e, c.raio), extremoIngenuo(e, c.raio, true));
        EXPECT_EQ(PreparacaoImagem::minimoLocal(e, c.raio), extremoIngenuo(e, c.raio, false));
    }
}

TEST(PreparacaoImagemTest, SmoothingKeepsAFlatImageAndSpreadsAPointBinomially) {
    const ImagemCinza plana(12, 9, 77);
    EXPECT_EQ(PreparacaoImagem::suavizar(plana), plana);

    // A white point on black: the 5 x 5 outer product of 1 4 6 4 1, over 256.
    ImagemCinza ponto(11, 11, 0);
    ponto.em(5, 5) = 255;
    const ImagemCinza r = PreparacaoImagem::suavizar(ponto);
    const int pesos[] = {1, 4, 6, 4, 1};
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            const int esperado = std::abs(dx) > 2 || std::abs(dy) > 2
                                     ? 0
                                     : (255 * pesos[dx + 2] * pesos[dy + 2] + 128) / 256;
            EXPECT_NEAR(r.em(5 + dx, 5 + dy), esperado, 1) << dx << "," << dy;
        }
    }
}

TEST(PreparacaoImagemTest, EvenedLightTurnsShadedPaperWhiteAndKeepsTheInk) {
    // A page of level 230, its right half in a shadow that halves the light,
    // with strokes 4 pixels wide at 15 % of the light in both halves, and a
    // dark grainy area (a bumper) below, far darker than the paper.
    ImagemCinza e(120, 80, 230);
    QRandomGenerator g(7);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 120; ++x) {
            const double luz = x >= 60 ? 0.5 : 1.0;
            const bool traco = y >= 10 && y < 40 && (x % 15) < 4;
            double v = 230 * luz * (traco ? 0.15 : 1.0);
            if (y >= 55) {
                v = 40 + g.bounded(-10, 11);
            }
            e.em(x, y) = static_cast<uint8_t>(v);
        }
    }
    const ImagemCinza r = PreparacaoImagem::normalizarLuz(e, 6);
    for (int y = 12; y < 38; ++y) {
        for (int x = 0; x < 120; ++x) {
            const bool traco = (x % 15) < 4;
            if (traco) {
                EXPECT_LE(r.em(x, y), 60) << x << "," << y;
            } else if ((x % 15) > 5 && (x % 15) < 14) {
                EXPECT_GE(r.em(x, y), 240) << x << "," << y;
            }
        }
    }
    // The grain of the dark area stays paper, not ink.
    for (int y = 62; y < 80; ++y) {
        for (int x = 8; x < 112; ++x) {
            EXPECT_GE(r.em(x, y), 200) << x << "," << y;
        }
    }
}

TEST(PreparacaoImagemTest, OtsuSplitsInkFromPaper) {
    struct Caso {
        const char* nome;
        std::vector<std::pair<uint8_t, int>> niveis; // level, pixel count
        int minimo, maximo;                          // the threshold's range
    };
    const Caso casos[] = {
        // Two levels: the middle of the empty gap between them.
        {"two levels", {{30, 300}, {220, 700}}, 126, 126},
        {"ink is the smaller class", {{10, 20}, {250, 980}}, 131, 131},
        {"spread levels", {{20, 50}, {40, 50}, {200, 400}, {240, 500}}, 41, 200},
        {"one level: nothing is ink", {{128, 1000}}, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ImagemCinza e(0, 0);
        for (const auto& [nivel, quantos] : c.niveis) {
            e.pixels.insert(e.pixels.end(), static_cast<size_t>(quantos), nivel);
        }
        e.largura = static_cast<int>(e.pixels.size());
        e.altura = 1;
        const int t = PreparacaoImagem::limiarOtsu(e);
        EXPECT_GE(t, c.minimo);
        EXPECT_LE(t, c.maximo);
    }
}

TEST(PreparacaoImagemTest, GreyFromTheBrightestChannelAndBackToQImage) {
    QImage cores(3, 1, QImage::Format_RGB32);
    cores.setPixel(0, 0, qRgb(0, 56, 168)); // the blue band turns light
    cores.setPixel(1, 0, qRgb(20, 20, 20));
    cores.setPixel(2, 0, qRgb(200, 10, 90));
    const ImagemCinza g = PreparacaoImagem::tonsPeloMaximo(cores);
    EXPECT_EQ(g.pixels, (std::vector<uint8_t>{168, 20, 200}));
    EXPECT_EQ(ImagemCinza::deQImage(g.paraQImage()), g);
}

} // namespace
} // namespace vallora
