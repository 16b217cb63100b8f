/*
 * Turns photos into tightly packed grey images and filters them for text recognition. The filters
 * take an image by reference and return a new one, so they can be chained without touching their
 * input. Local maximum and minimum share one routine that works along the rows and then the
 * columns; evening out the light is built on both. Otsu's threshold reads the histogram alone and
 * gives the level that separates ink from ground.
 */
#include "shared/ocr/imagem_cinza.h"

#include <algorithm>
#include <array>

namespace vallora {

// Negative sizes become 0. The pixel count uses the clamped members, not the parameters, so
// `pixels` must stay declared after both sizes.
ImagemCinza::ImagemCinza(int largura_, int altura_, uint8_t valor)
    : largura(std::max(0, largura_))
    , altura(std::max(0, altura_))
    , pixels(static_cast<size_t>(largura) * static_cast<size_t>(altura), valor) {}

ImagemCinza ImagemCinza::deQImage(const QImage& imagem) {
    const QImage cinza = imagem.convertToFormat(QImage::Format_Grayscale8);
    ImagemCinza r(cinza.width(), cinza.height());
    // Copied row by row because QImage pads its scan lines to 4 bytes, while `pixels` has no
    // padding: a row 10 pixels wide takes 12 bytes there and 10 here.
    for (int y = 0; y < r.altura; ++y) {
        std::copy_n(cinza.constScanLine(y), r.largura,
                    r.pixels.begin() + static_cast<long>(r.indice(0, y)));
    }
    return r;
}

QImage ImagemCinza::paraQImage() const {
    QImage r(largura, altura, QImage::Format_Grayscale8);
    for (int y = 0; y < altura; ++y) {
        std::copy_n(pixels.begin() + static_cast<long>(indice(0, y)), largura, r.scanLine(y));
    }
    return r;
}

ImagemCinza PreparacaoImagem::tonsPeloMaximo(const QImage& imagem) {
    // This format guarantees one 32-bit QRgb per pixel, which the cast of the scan line below
    // relies on.
    const QImage rgb = imagem.convertToFormat(QImage::Format_RGB32);
    ImagemCinza cinza(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* origem = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = origem[x];
            // Pure blue (0, 0, 255) becomes 255, as light as white, while a dark (30, 25, 40)
            // stays dark at 40.
            cinza.em(x, y) = static_cast<uint8_t>(std::max({qRed(c), qGreen(c), qBlue(c)}));
        }
    }
    return cinza;
}

ImagemCinza PreparacaoImagem::escalar(const ImagemCinza& imagem, int largura, int altura) {
    largura = std::max(1, largura);
    altura = std::max(1, altura);
    // There is nothing to resample in an empty image, so the result is a white page of the
    // requested size.
    if (imagem.vazia()) {
        return ImagemCinza(largura, altura, 255);
    }
    // The same size returns an exact copy, without a trip through Qt's resampling.
    if (largura == imagem.largura && altura == imagem.altura) {
        return imagem;
    }
    return ImagemCinza::deQImage(imagem.paraQImage().scaled(largura, altura, Qt::IgnoreAspectRatio,
                                                            Qt::SmoothTransformation));
}

namespace {

// The running extreme over windows of 2 raio + 1 values, clipped at both
// ends (van Herk / Gil-Werman): the values are padded with the extreme's
// neutral value, cut into blocks of the window's length, and each window is
// the extreme of the suffix of one block and the prefix of the next.
//
// Along the rows, value by value.
template <typename Extremo>
void extremoNasLinhas(const ImagemCinza& entrada, ImagemCinza& saida, int raio, uint8_t neutro,
                      Extremo extremo) {
    const int n = entrada.largura;
    const int k = 2 * raio + 1;
    // The padded length, n + 2 raio, rounded up to whole blocks so that the last block is
    // complete. With n = 10 and raio = 2, k is 5 and 14 positions become 15.
    const size_t m = static_cast<size_t>((n + 2 * raio + k - 1) / k * k);
    std::vector<uint8_t> valores(m, neutro), prefixo(m), sufixo(m);
    for (int y = 0; y < entrada.altura; ++y) {
        const uint8_t* linha = entrada.pixels.data() + entrada.indice(0, y);
        // Overwrites the same n positions for each row. The padding before and after them keeps
        // the neutral value, so the buffer needs no reset.
        std::copy_n(linha, n, valores.begin() + raio);
        // Within each block, `prefixo` holds the extreme from the block's start up to a position,
        // and `sufixo` the extreme from a position to the block's end.
        for (size_t b = 0; b < m; b += static_cast<size_t>(k)) {
            const size_t fim = b + static_cast<size_t>(k) - 1;
            prefixo[b] = valores[b];
            for (size_t i = b + 1; i <= fim; ++i) {
                prefixo[i] = extremo(prefixo[i - 1], valores[i]);
            }
            sufixo[fim] = valores[fim];
            for (size_t i = fim; i-- > b;) {
                sufixo[i] = extremo(sufixo[i + 1], valores[i]);
            }
        }
        uint8_t* destino = saida.pixels.data() + saida.indice(0, y);
        // With raio = 2, output 3 covers positions 3 to 7: the suffix from 3 gives 3 and 4, the
        // prefix up to 7 gives 5 to 7. When j starts a block, both halves cover that same block,
        // which does no harm to a maximum or minimum.
        for (int j = 0; j < n; ++j) {
            // The window of output j covers padded positions j to j + 2 raio.
            destino[j] =
                extremo(sufixo[static_cast<size_t>(j)], prefixo[static_cast<size_t>(j + 2 * raio)]);
        }
    }
}

// Along the columns, whole rows at a time (the same blocks, one row of the
// image per position).
template <typename Extremo>
void extremoNasColunas(const ImagemCinza& entrada, ImagemCinza& saida, int raio, uint8_t neutro,
                       Extremo extremo) {
    // Both tables hold the whole padded image, m rows of w bytes each. Working a row at a time
    // reads memory in order instead of jumping a full row for each pixel of a column.
    const size_t w = static_cast<size_t>(entrada.largura);
    const int k = 2 * raio + 1;
    const int m = (entrada.altura + 2 * raio + k - 1) / k * k;
    const std::vector<uint8_t> neutra(w, neutro);
    std::vector<uint8_t> prefixo(static_cast<size_t>(m) * w), sufixo(static_cast<size_t>(m) * w);
    // Padded position i is image row i - raio; positions above or below the image give the shared
    // neutral row.
    const auto linha = [&](int i) {
        const int y = i - raio;
        return y < 0 || y >= entrada.altura ? neutra.data()
                                            : entrada.pixels.data() + entrada.indice(0, y);
    };
    const auto em = [w](std::vector<uint8_t>& v, int i) {
        return v.data() + static_cast<size_t>(i) * w;
    };
    for (int b = 0; b < m; b += k) {
        const int fim = b + k - 1;
        std::copy_n(linha(b), w, em(prefixo, b));
        for (int i = b + 1; i <= fim; ++i) {
            const uint8_t* anterior = em(prefixo, i - 1);
            const uint8_t* valor = linha(i);
            uint8_t* destino = em(prefixo, i);
            for (size_t x = 0; x < w; ++x) {
                destino[x] = extremo(anterior[x], valor[x]);
            }
        }
        std::copy_n(linha(fim), w, em(sufixo, fim));
        for (int i = fim - 1; i >= b; --i) {
            const uint8_t* seguinte = em(sufixo, i + 1);
            const uint8_t* valor = linha(i);
            uint8_t* destino = em(sufixo, i);
            for (size_t x = 0; x < w; ++x) {
                destino[x] = extremo(seguinte[x], valor[x]);
            }
        }
    }
    // The window of output row y covers padded rows y to y + 2 raio, joined as in the row pass.
    for (int y = 0; y < entrada.altura; ++y) {
        const uint8_t* a = em(sufixo, y);
        const uint8_t* b = em(prefixo, y + 2 * raio);
        uint8_t* destino = saida.pixels.data() + saida.indice(0, y);
        for (size_t x = 0; x < w; ++x) {
            destino[x] = extremo(a[x], b[x]);
        }
    }
}

// The extreme over a square is the extreme down the columns of the extremes along the rows, so two
// one-dimensional passes are enough. `neutro` must leave any value unchanged under `extremo`, or
// the padding would leak into the edges.
template <typename Extremo>
ImagemCinza extremoLocal(const ImagemCinza& imagem, int raio, uint8_t neutro, Extremo extremo) {
    // With no radius the window is the pixel itself; an empty image has no rows to work on.
    if (raio <= 0 || imagem.vazia()) {
        return imagem;
    }
    ImagemCinza linhas(imagem.largura, imagem.altura);
    ImagemCinza r(imagem.largura, imagem.altura);
    extremoNasLinhas(imagem, linhas, raio, neutro, extremo);
    extremoNasColunas(linhas, r, raio, neutro, extremo);
    return r;
}

constexpr auto maior = [](uint8_t a, uint8_t b) {
    return std::max(a, b);
};
constexpr auto menor = [](uint8_t a, uint8_t b) {
    return std::min(a, b);
};

} // namespace

// 0 can't win a maximum, so what lies beyond the edges has no influence; 255 plays that part for
// the minimum.
ImagemCinza PreparacaoImagem::maximoLocal(const ImagemCinza& imagem, int raio) {
    return extremoLocal(imagem, raio, uint8_t{0}, maior);
}

ImagemCinza PreparacaoImagem::minimoLocal(const ImagemCinza& imagem, int raio) {
    return extremoLocal(imagem, raio, uint8_t{255}, menor);
}

ImagemCinza PreparacaoImagem::suavizar(const ImagemCinza& imagem) {
    if (imagem.vazia()) {
        return imagem;
    }
    const int w = imagem.largura;
    const int h = imagem.altura;
    // Across each row (edges repeated), in 16ths...
    std::vector<uint16_t> linhas(imagem.pixels.size());
    // The weights 1, 4, 6, 4, 1 add up to 16, so a sum reaches at most 16 * 255 = 4080 and fits 16
    // bits. Nothing is divided yet, which leaves a single rounding at the end.
    for (int y = 0; y < h; ++y) {
        const uint8_t* e = imagem.pixels.data() + imagem.indice(0, y);
        uint16_t* s = linhas.data() + imagem.indice(0, y);
        const auto v = [&](int x) {
            return static_cast<uint16_t>(e[std::clamp(x, 0, w - 1)]);
        };
        for (int x = 0; x < w; ++x) {
            s[x] =
                static_cast<uint16_t>(v(x - 2) + 4 * v(x - 1) + 6 * v(x) + 4 * v(x + 1) + v(x + 2));
        }
    }
    // ...then down the columns, whole rows at a time.
    ImagemCinza r(w, h);
    for (int y = 0; y < h; ++y) {
        const auto linha = [&](int dy) {
            return linhas.data() + imagem.indice(0, std::clamp(y + dy, 0, h - 1));
        };
        const uint16_t *a = linha(-2), *b = linha(-1), *c = linha(0), *d = linha(1), *e = linha(2);
        uint8_t* s = r.pixels.data() + r.indice(0, y);
        for (int x = 0; x < w; ++x) {
            // Both passes together weigh 256. Adding 128 rounds to nearest, and the greatest sum,
            // 65280, still gives 255.
            const uint32_t soma = a[x] + 4u * b[x] + 6u * c[x] + 4u * d[x] + e[x];
            s[x] = static_cast<uint8_t>((soma + 128) / 256);
        }
    }
    return r;
}

ImagemCinza PreparacaoImagem::normalizarLuz(const ImagemCinza& imagem, int raio,
                                            double pisoRelativo) {
    if (imagem.vazia()) {
        return imagem;
    }
    // Maximum first, then minimum with the same radius: the first swallows narrow dark strokes,
    // the second brings wider dark shapes back to their size. The opposite order would remove
    // narrow bright marks and keep the ink.
    const ImagemCinza fundo = minimoLocal(maximoLocal(imagem, raio), raio);
    // The bright ground: the level that 95 % of the ground stays below.
    std::array<size_t, 256> histograma{};
    for (const uint8_t v : fundo.pixels) {
        ++histograma[v];
    }
    // With 1000 pixels the target is 950, and `claro` is the first level at which more than 950
    // have been counted. A few glaring pixels thus do not set the bright ground.
    const size_t alvo = fundo.pixels.size() * 95 / 100;
    size_t acumulado = 0;
    int claro = 255;
    for (int v = 0; v < 256; ++v) {
        acumulado += histograma[static_cast<size_t>(v)];
        if (acumulado > alvo) {
            claro = v;
            break;
        }
    }
    // At least 16, so the division below can't be by zero even on a black image.
    const int piso = std::max(16, static_cast<int>(pisoRelativo * claro));

    ImagemCinza r(imagem.largura, imagem.altura);
    for (size_t i = 0; i < imagem.pixels.size(); ++i) {
        // On ground 200 a pixel of 50 is 150 darker and becomes 255 - 191 = 64. On ground 60 with
        // a floor of 100, a pixel of 30 becomes 255 - 76 = 179; divided by its own ground it would
        // be 128. The divisor is at least `chao`, which keeps the result within 0 to 255.
        const int chao = fundo.pixels[i];
        const int escuro = std::max(0, chao - static_cast<int>(imagem.pixels[i]));
        r.pixels[i] = static_cast<uint8_t>(255 - 255 * escuro / std::max(chao, piso));
    }
    return r;
}

// Tries each threshold and keeps the one whose two classes lie furthest apart, with running sums
// so that each step costs the same. An empty image or one of a single level has no split and gives
// 0, below which no pixel lies.
int PreparacaoImagem::limiarOtsu(const ImagemCinza& imagem) {
    std::array<double, 256> histograma{};
    for (const uint8_t v : imagem.pixels) {
        ++histograma[v];
    }
    const double total = static_cast<double>(imagem.pixels.size());
    double somaTotal = 0;
    for (int v = 0; v < 256; ++v) {
        somaTotal += v * histograma[static_cast<size_t>(v)];
    }
    // Levels below t are one class, t and above the other. Where the best
    // split is reached over a run of thresholds (an empty gap between ink and
    // ground), the middle of the run is taken.
    double pesoAbaixo = 0, somaAbaixo = 0, melhor = 0;
    int primeiro = 0, ultimo = 0;
    for (int t = 1; t < 256; ++t) {
        pesoAbaixo += histograma[static_cast<size_t>(t - 1)];
        somaAbaixo += (t - 1) * histograma[static_cast<size_t>(t - 1)];
        const double pesoAcima = total - pesoAbaixo;
        // With one class empty its mean would divide by zero, and there is no split to judge.
        if (pesoAbaixo == 0 || pesoAcima == 0) {
            continue;
        }
        const double mediaAbaixo = somaAbaixo / pesoAbaixo;
        const double mediaAcima = (somaTotal - somaAbaixo) / pesoAcima;
        // The variance between the classes, without the constant division by total squared, which
        // does not change where the maximum is.
        const double entre =
            pesoAbaixo * pesoAcima * (mediaAbaixo - mediaAcima) * (mediaAbaixo - mediaAcima);
        // The relative tolerance treats thresholds with the same split as equal despite rounding.
        // A tie extends the run just when it follows directly on its last threshold.
        if (entre > melhor * (1 + 1e-12)) {
            melhor = entre;
            primeiro = ultimo = t;
        } else if (entre >= melhor * (1 - 1e-12) && ultimo == t - 1) {
            ultimo = t;
        }
    }
    // With ink at 50 and ground at 200, thresholds 51 to 200 split alike, and the result is (51 +
    // 200 + 1) / 2 = 126.
    return (primeiro + ultimo + 1) / 2;
}

} // namespace vallora
