#pragma once

// Finding lines of characters in a prepared grey image (dark ink on a white
// page), turning each one upright and cutting single characters out of it,
// so that the recogniser reads a clean line instead of a whole photo.

#include "shared/ocr/imagem_cinza.h"

#include <QRectF>
#include <utility>
#include <vector>

namespace vallora {

// One connected piece of ink (8-connected). Edges are inclusive.
struct Componente {
    int esquerda = 0;
    int topo = 0;
    int direita = 0;
    int base = 0;
    int area = 0; // pixels of ink
    int rotulo = -1;

    int largura() const { return direita - esquerda + 1; }
    int altura() const { return base - topo + 1; }
    double centroX() const { return (esquerda + direita) / 2.0; }
    double centroY() const { return (topo + base) / 2.0; }
};

// The pieces of ink of an image and, for each pixel, the piece it belongs to
// (-1 for the ground).
struct Rotulagem {
    int largura = 0;
    int altura = 0;
    std::vector<int> rotulos;
    std::vector<Componente> componentes;

    int em(int x, int y) const {
        return rotulos[static_cast<size_t>(y) * static_cast<size_t>(largura) +
                       static_cast<size_t>(x)];
    }

    // Ink: the levels below `limiar`.
    static Rotulagem deTinta(const ImagemCinza& imagem, int limiar);
};

// Pieces of similar height standing side by side on one straight line.
struct LinhaTexto {
    std::vector<Componente> pecas; // left to right
    double alturaPecas = 0;        // the median height
    double angulo = 0;             // of the line along the pieces' feet, radians, clockwise
};

class LinhasTexto {
public:
    // Pieces lower than this are grain, not characters.
    static constexpr int alturaMinima = 8;
    // Fewer pieces in a row are not a line of characters.
    static constexpr int pecasMinimas = 4;

    // The lines of the image, the most prominent first (tall characters,
    // many of them), at most `maximo`; lines whose characters are much lower
    // than the first's are left out.
    static std::vector<LinhaTexto> achar(const Rotulagem& rotulagem, int maximo);
};

// A line cut out of its image, turned upright and scaled to a fixed height,
// on a white margin.
struct LinhaEndireitada {
    ImagemCinza imagem;
    // The line's pieces in the source image.
    QRectF caixa;
    // Where each piece of the line lies across `imagem`, in its pixels (from,
    // to), in the order of LinhaTexto::pecas.
    std::vector<std::pair<double, double>> faixas;

    // Pieces set closer than this (of their height) are moved apart to it,
    // so that the recogniser sees each glyph on its own.
    static constexpr double vaoMinimoRelativo = 0.15;

    // `alturaLinha` is the height of the band around the pieces (0.4 of a
    // piece's height wider at both ends, 0.2 higher above and below);
    // `margem` the white border added around it.
    static LinhaEndireitada de(const ImagemCinza& fonte, const LinhaTexto& linha, int alturaLinha,
                               int margem);
};

// The given pieces alone, on white (everything else in their box is
// blanked), with a border of 0.4 of their height, scaled so that they are
// `alturaPecas` high.
ImagemCinza isolarPecas(const ImagemCinza& fonte, const Rotulagem& rotulagem,
                        const std::vector<Componente>& pecas, int alturaPecas);

} // namespace vallora
