#pragma once

// Grey images and the filters that prepare a photo for text recognition:
// grey levels from the brightest channel, smoothing, local maximum and
// minimum, evening out the light, and Otsu's threshold.

#include <QImage>
#include <cstdint>
#include <vector>

namespace vallora {

// 8-bit grey levels, row after row, without padding.
struct ImagemCinza {
    int largura = 0;
    int altura = 0;
    std::vector<uint8_t> pixels;

    ImagemCinza() = default;
    ImagemCinza(int largura, int altura, uint8_t valor = 0);

    bool vazia() const { return largura <= 0 || altura <= 0; }
    uint8_t em(int x, int y) const { return pixels[indice(x, y)]; }
    uint8_t& em(int x, int y) { return pixels[indice(x, y)]; }
    size_t indice(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(largura) + static_cast<size_t>(x);
    }

    // Grey levels of any image (Qt's own conversion), and back.
    static ImagemCinza deQImage(const QImage& imagem);
    QImage paraQImage() const;

    friend bool operator==(const ImagemCinza&, const ImagemCinza&) = default;
};

class PreparacaoImagem {
public:
    // Each pixel's brightest channel: coloured areas (the blue band of a
    // Mercosul plate) turn light and leave the dark characters alone on a
    // light ground.
    static ImagemCinza tonsPeloMaximo(const QImage& imagem);

    // Smooth resampling to the given size (at least 1 x 1).
    static ImagemCinza escalar(const ImagemCinza& imagem, int largura, int altura);

    // A 5 x 5 binomial blur: takes the grain of the camera off.
    static ImagemCinza suavizar(const ImagemCinza& imagem);

    // The brightest (darkest) level in the (2 raio + 1)-pixel square around
    // each pixel, clipped at the edges. Three comparisons a pixel whatever the
    // radius (van Herk / Gil-Werman).
    static ImagemCinza maximoLocal(const ImagemCinza& imagem, int raio);
    static ImagemCinza minimoLocal(const ImagemCinza& imagem, int raio);

    // Dark ink on a light ground under uneven light: the ground is what is
    // left once strokes narrower than 2 raio + 1 pixels are closed over; each
    // pixel becomes its darkness below the ground, relative to the ground, on
    // a white page. Grounds darker than `pisoRelativo` of the bright ground
    // count as that dark, so that the grain of a dark area is not blown up
    // into ink.
    static ImagemCinza normalizarLuz(const ImagemCinza& imagem, int raio,
                                     double pisoRelativo = 0.5);

    // Otsu's threshold: levels below it are ink.
    static int limiarOtsu(const ImagemCinza& imagem);
};

} // namespace vallora
