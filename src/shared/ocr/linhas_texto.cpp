/*
 * Finds lines of characters in a thresholded image and cuts them out for recognition. Labelling
 * first gathers touching ink pixels into components with a box, an area and a label. `achar` then
 * filters those by shape, joins neighbours into groups, fits a line through their feet and returns
 * the heaviest lines first. From there a line can be resampled upright from the grey image, or
 * chosen pieces can be cut out with their surroundings whitened. The second way looks labels up
 * again, so its pieces must come from the labelling it is given, and its source must share that
 * labelling's coordinates.
 */
#include "shared/ocr/linhas_texto.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>

namespace vallora {

// Flood fill from each unlabelled ink pixel, with an explicit stack so that a large blot can't
// exhaust the call stack. A label of -1 marks ground, or ink not reached yet.
Rotulagem Rotulagem::deTinta(const ImagemCinza& imagem, int limiar) {
    Rotulagem r;
    r.largura = imagem.largura;
    r.altura = imagem.altura;
    r.rotulos.assign(imagem.pixels.size(), -1);
    std::vector<int> pendentes;
    for (int y = 0; y < imagem.altura; ++y) {
        for (int x = 0; x < imagem.largura; ++x) {
            const size_t i = imagem.indice(x, y);
            if (imagem.pixels[i] >= limiar || r.rotulos[i] >= 0) {
                continue;
            }
            Componente c;
            c.esquerda = c.direita = x;
            c.topo = c.base = y;
            // The label is the component's index in `componentes`, since it is appended there once
            // filled.
            c.rotulo = static_cast<int>(r.componentes.size());
            r.rotulos[i] = c.rotulo;
            pendentes.push_back(static_cast<int>(i));
            while (!pendentes.empty()) {
                const int j = pendentes.back();
                pendentes.pop_back();
                const int px = j % imagem.largura;
                const int py = j / imagem.largura;
                ++c.area;
                c.esquerda = std::min(c.esquerda, px);
                c.direita = std::max(c.direita, px);
                c.topo = std::min(c.topo, py);
                c.base = std::max(c.base, py);
                // Diagonal neighbours count as touching, so a thin slanted stroke stays in one
                // piece. The pixel itself is among the nine but already has its label.
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = px + dx;
                        const int ny = py + dy;
                        if (nx < 0 || ny < 0 || nx >= imagem.largura || ny >= imagem.altura) {
                            continue;
                        }
                        const size_t k = imagem.indice(nx, ny);
                        if (imagem.pixels[k] < limiar && r.rotulos[k] < 0) {
                            // Labelled when pushed, not when popped: otherwise several neighbours
                            // could push the same pixel and `area` would count it more than once.
                            r.rotulos[k] = c.rotulo;
                            pendentes.push_back(static_cast<int>(k));
                        }
                    }
                }
            }
            r.componentes.push_back(c);
        }
    }
    return r;
}

namespace {

// Takes its own copy because `nth_element` reorders it. An even count gives the upper middle
// value, not an average: 10, 12, 14, 20 gives 14. The result is thus one of the values, or 0 when
// there are none.
double mediana(std::vector<double> valores) {
    if (valores.empty()) {
        return 0;
    }
    const auto meio = valores.begin() + static_cast<long>(valores.size() / 2);
    std::nth_element(valores.begin(), meio, valores.end());
    return *meio;
}

double alturaMediana(const std::vector<Componente>& pecas) {
    std::vector<double> alturas;
    alturas.reserve(pecas.size());
    for (const Componente& c : pecas) {
        alturas.push_back(c.altura());
    }
    return mediana(std::move(alturas));
}

// The straight line base = a + b x through the feet of the pieces of about
// the median height (least squares).
struct Reta {
    double a = 0;
    double b = 0;
    double em(double x) const { return a + b * x; }
};

Reta ajustarPes(const std::vector<Componente>& pecas, double altura) {
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const Componente& c : pecas) {
        // For a height of 40, pieces from 30 to 53.2 take part; specks and merged pieces would
        // tilt the line.
        if (c.altura() < 0.75 * altura || c.altura() > 1.33 * altura) {
            continue;
        }
        const double x = c.centroX();
        const double y = c.base;
        n += 1;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    Reta r;
    if (n == 0) {
        return r;
    }
    // Zero when the pieces share one centre x. The slope is then taken as 0, as for a single
    // piece, and `a` becomes the mean foot. As y grows downwards, a positive slope falls to the
    // right.
    const double denominador = n * sxx - sx * sx;
    r.b = n >= 2 && std::abs(denominador) > 1e-9 ? (n * sxy - sx * sy) / denominador : 0;
    r.a = (sy - r.b * sx) / n;
    return r;
}

// Two pieces that could be neighbouring characters of one line.
bool vizinhas(const Componente& a, const Componente& b) {
    const double ha = a.altura();
    const double hb = b.altura();
    const double maior = std::max(ha, hb);
    // Beside a piece 40 tall, the other must be at least 28 tall and its centre at most 14 higher
    // or lower.
    if (std::min(ha, hb) < 0.7 * maior) {
        return false;
    }
    if (std::abs(a.centroY() - b.centroY()) > 0.35 * maior) {
        return false;
    }
    // The number of empty columns between the boxes, negative when they overlap: a right edge at
    // 19 and a left edge at 25 leave 5. Up to the taller piece's height is accepted.
    const int vao = std::max(a.esquerda, b.esquerda) - std::min(a.direita, b.direita) - 1;
    return vao <= maior;
}

// Follows parents up to the piece that is its own parent. Each step also points the visited piece
// at its grandparent, which shortens later searches.
int raiz(std::vector<int>& pais, int i) {
    while (pais[static_cast<size_t>(i)] != i) {
        pais[static_cast<size_t>(i)] = pais[static_cast<size_t>(pais[static_cast<size_t>(i)])];
        i = pais[static_cast<size_t>(i)];
    }
    return i;
}

} // namespace

std::vector<LinhaTexto> LinhasTexto::achar(const Rotulagem& rotulagem, int maximo) {
    // Pieces that may be characters (or two touching ones).
    std::vector<Componente> candidatas;
    for (const Componente& c : rotulagem.componentes) {
        const int w = c.largura();
        const int h = c.altura();
        // For a height of 40, the width may reach 100. A box of 20 x 40 needs at least 96 ink
        // pixels, which drops sparse outlines.
        if (h < alturaMinima || h > 0.9 * rotulagem.altura || w > 2.5 * h ||
            c.area < 0.12 * w * h) {
            continue;
        }
        candidatas.push_back(c);
    }
    // The order by left edge is what lets the search below stop early, and it carries over into
    // the pieces of each line.
    std::sort(candidatas.begin(), candidatas.end(),
              [](const Componente& a, const Componente& b) { return a.esquerda < b.esquerda; });

    std::vector<int> pais(candidatas.size());
    std::iota(pais.begin(), pais.end(), 0);
    for (size_t i = 0; i < candidatas.size(); ++i) {
        // A neighbour is at most as tall as this piece / 0.7 and starts at most
        // its height past this piece's right edge.
        const double alcance = candidatas[i].altura() / 0.7 + 1;
        for (size_t j = i + 1; j < candidatas.size(); ++j) {
            // Later candidates start at least as far right, so none of them can be in reach
            // either.
            if (candidatas[j].esquerda - candidatas[i].direita > alcance) {
                break;
            }
            if (vizinhas(candidatas[i], candidatas[j])) {
                // Joins whole groups, not just two pieces: the first and last characters of a line
                // end up together through those between them.
                pais[static_cast<size_t>(raiz(pais, static_cast<int>(j)))] =
                    raiz(pais, static_cast<int>(i));
            }
        }
    }
    std::map<int, std::vector<Componente>> grupos;
    // Candidates are added in sorted order, so each group runs from left to right.
    for (size_t i = 0; i < candidatas.size(); ++i) {
        grupos[raiz(pais, static_cast<int>(i))].push_back(candidatas[i]);
    }

    std::vector<LinhaTexto> linhas;
    for (auto& [chave, pecas] : grupos) {
        if (static_cast<int>(pecas.size()) < pecasMinimas) {
            continue;
        }
        // Pieces whose feet are off the line of the others are dropped.
        double altura = alturaMediana(pecas);
        const Reta pes = ajustarPes(pecas, altura);
        // For a height of 40, a foot more than 12 pixels off the fitted line drops its piece.
        std::erase_if(pecas, [&](const Componente& c) {
            return std::abs(c.base - pes.em(c.centroX())) > 0.3 * altura;
        });
        if (static_cast<int>(pecas.size()) < pecasMinimas) {
            continue;
        }
        // Measured again, since the dropped pieces had a part in the first median and the first
        // fit.
        altura = alturaMediana(pecas);
        LinhaTexto linha;
        linha.angulo = std::atan(ajustarPes(pecas, altura).b);
        linha.alturaPecas = altura;
        linha.pecas = std::move(pecas);
        linhas.push_back(std::move(linha));
    }
    // Height counts most, and more than 10 pieces add nothing: 7 pieces 40 tall weigh 280, while
    // 30 pieces 20 tall weigh just 200.
    const auto peso = [](const LinhaTexto& l) {
        return l.alturaPecas * static_cast<double>(std::min<size_t>(l.pecas.size(), 10));
    };
    std::sort(linhas.begin(), linhas.end(),
              [&](const LinhaTexto& a, const LinhaTexto& b) { return peso(a) > peso(b); });
    if (!linhas.empty()) {
        const double alturaPrimeira = linhas.front().alturaPecas;
        // Needs the sort above: the first line is the heaviest, and if it is 40 tall, lines below
        // 24 are dropped.
        std::erase_if(linhas,
                      [&](const LinhaTexto& l) { return l.alturaPecas < 0.6 * alturaPrimeira; });
    }
    // A maximum of zero or less gives an empty list.
    if (static_cast<int>(linhas.size()) > maximo) {
        linhas.resize(static_cast<size_t>(std::max(0, maximo)));
    }
    return linhas;
}

// Measures the pieces in axes turned by the line's angle, then fills the output by asking, for
// each of its pixels, which source point it shows. Going from output to source leaves no holes,
// whatever the scale.
LinhaEndireitada LinhaEndireitada::de(const ImagemCinza& fonte, const LinhaTexto& linha,
                                      int alturaLinha, int margem) {
    LinhaEndireitada r;
    if (linha.pecas.empty() || fonte.vazia()) {
        return r;
    }
    int esquerda = fonte.largura, topo = fonte.altura, direita = -1, base = -1;
    for (const Componente& c : linha.pecas) {
        esquerda = std::min(esquerda, c.esquerda);
        topo = std::min(topo, c.topo);
        direita = std::max(direita, c.direita);
        base = std::max(base, c.base);
    }
    // Piece edges are inclusive pixel indices, so the far sides need + 1 to cover the last column
    // and row.
    r.caixa = QRectF(QPointF(esquerda, topo), QPointF(direita + 1, base + 1));
    const double cx = (esquerda + direita + 1) / 2.0;
    const double cy = (topo + base + 1) / 2.0;
    const double cosseno = std::cos(linha.angulo);
    const double seno = std::sin(linha.angulo);
    // Along the line (u) and across it (v), from the centre.
    const auto ao = [&](double x, double y) {
        const double dx = x - cx, dy = y - cy;
        return std::pair{dx * cosseno + dy * seno, -dx * seno + dy * cosseno};
    };
    double u0 = 1e18, u1 = -1e18, v0 = 1e18, v1 = -1e18;
    // The extent of each piece along u, taken over the four corners of its box because a turned
    // box reaches its extremes at corners. They keep the order of the pieces.
    std::vector<std::pair<double, double>> faixas;
    for (const Componente& c : linha.pecas) {
        double a = 1e18, b = -1e18;
        for (const double x : {double(c.esquerda), double(c.direita + 1)}) {
            for (const double y : {double(c.topo), double(c.base + 1)}) {
                const auto [u, v] = ao(x, y);
                a = std::min(a, u);
                b = std::max(b, u);
                v0 = std::min(v0, v);
                v1 = std::max(v1, v);
            }
        }
        u0 = std::min(u0, a);
        u1 = std::max(u1, b);
        faixas.emplace_back(a, b);
    }
    const double h = linha.alturaPecas;
    // White room around the pieces, in proportion to their height, so the characters do not touch
    // the borders.
    u0 -= 0.4 * h;
    u1 += 0.4 * h;
    v0 -= 0.2 * h;
    v1 += 0.2 * h;
    alturaLinha = std::max(1, alturaLinha);
    margem = std::max(0, margem);
    // Output pixels per source pixel. Pieces 40 tall on a level line span 56 with the margins, so
    // a height of 112 gives 2. The span can't be zero, as each box is at least one pixel high.
    const double escala = alturaLinha / (v1 - v0);

    // Pieces set closer than the least gap are moved apart to it: white
    // columns are inserted in the gap between them.
    const double vaoMinimo = vaoMinimoRelativo * h;
    std::vector<std::pair<double, double>> insercoes; // where (along u) and how wide
    double inserido = 0;
    for (size_t i = 0; i + 1 < faixas.size(); ++i) {
        const double vao = faixas[i + 1].first - faixas[i].second;
        // Touching or overlapping pieces are left alone, as there is no gap to widen. With a least
        // gap of 6, a gap of 2 gets 4 more in its middle.
        if (vao > 0 && vao < vaoMinimo) {
            insercoes.emplace_back((faixas[i].second + faixas[i + 1].first) / 2, vaoMinimo - vao);
            inserido += vaoMinimo - vao;
        }
    }
    // The source position of an output position along u (nothing inside an
    // inserted gap), and the output position of a source one.
    const auto naFonte = [&](double saida) -> std::optional<double> {
        double antes = 0;
        // Relies on the insertions being in ascending order. With one of width 4 at 10, output 9
        // is source 9, output 12 lies inside the insertion, and output 15 is source 11.
        for (const auto& [onde, largura] : insercoes) {
            if (saida < onde + antes) {
                break;
            }
            if (saida < onde + antes + largura) {
                return std::nullopt;
            }
            antes += largura;
        }
        return saida - antes;
    };
    // The reverse of `naFonte`: in that example source 11 goes back to 15.
    const auto naSaida = [&](double u) {
        double antes = 0;
        for (const auto& [onde, largura] : insercoes) {
            antes += u > onde ? largura : 0;
        }
        return u + antes;
    };
    const int largura = std::max(1, static_cast<int>(std::ceil((u1 - u0 + inserido) * escala)));

    // Starts white, so the margin and the inserted columns need no writing.
    r.imagem = ImagemCinza(largura + 2 * margem, alturaLinha + 2 * margem, 255);
    const auto amostra = [&](double x, double y) {
        // Bilinear, white outside the source.
        const double fx = x - 0.5, fy = y - 0.5;
        // Pixel centres lie at half positions, so x = 3.5 reads exactly pixel 3. `floor` is needed
        // because a plain cast would round negative positions towards zero.
        const int ix = static_cast<int>(std::floor(fx));
        const int iy = static_cast<int>(std::floor(fy));
        const double ax = fx - ix, ay = fy - iy;
        const auto px = [&](int xx, int yy) -> double {
            return xx < 0 || yy < 0 || xx >= fonte.largura || yy >= fonte.altura ? 255.0
                                                                                 : fonte.em(xx, yy);
        };
        return (1 - ax) * (1 - ay) * px(ix, iy) + ax * (1 - ay) * px(ix + 1, iy) +
               (1 - ax) * ay * px(ix, iy + 1) + ax * ay * px(ix + 1, iy + 1);
    };
    for (int oy = 0; oy < alturaLinha; ++oy) {
        // The added half takes the middle of the output pixel, not its corner.
        const double v = v0 + (oy + 0.5) / escala;
        for (int ox = 0; ox < largura; ++ox) {
            const auto fonteU = naFonte(u0 + (ox + 0.5) / escala);
            if (!fonteU) {
                continue;
            }
            const double u = *fonteU;
            // Turns the point back by the line's angle, undoing `ao`.
            const double x = cx + u * cosseno - v * seno;
            const double y = cy + u * seno + v * cosseno;
            r.imagem.em(ox + margem, oy + margem) =
                static_cast<uint8_t>(std::clamp(std::lround(amostra(x, y)), 0L, 255L));
        }
    }
    // The spans are moved by the insertions, scaled and shifted by the margin, so they match the
    // columns of `r.imagem`.
    for (const auto& [a, b] : faixas) {
        r.faixas.emplace_back((naSaida(a) - u0) * escala + margem,
                              (naSaida(b) - u0) * escala + margem);
    }
    return r;
}

// Cuts out the box around the pieces and keeps just the pixels on or next to them, so marks
// between or near the characters turn white. Unlike the straightened line, this leaves any slope
// as it is.
ImagemCinza isolarPecas(const ImagemCinza& fonte, const Rotulagem& rotulagem,
                        const std::vector<Componente>& pecas, int alturaPecas) {
    if (pecas.empty() || fonte.vazia()) {
        return {};
    }
    int esquerda = fonte.largura, topo = fonte.altura, direita = -1, base = -1;
    std::vector<int> rotulos;
    for (const Componente& c : pecas) {
        esquerda = std::min(esquerda, c.esquerda);
        topo = std::min(topo, c.topo);
        direita = std::max(direita, c.direita);
        base = std::max(base, c.base);
        rotulos.push_back(c.rotulo);
    }
    const int h = base - topo + 1;
    // Pieces spanning 40 rows get a border of 16, making the crop 72 high. The border may reach
    // past the photo; those pixels stay white.
    const int borda = static_cast<int>(std::lround(0.4 * h));
    const int x0 = esquerda - borda;
    const int y0 = topo - borda;
    ImagemCinza recorte(direita - esquerda + 1 + 2 * borda, h + 2 * borda, 255);
    // Also accepts pixels one step away from a piece: the soft edge of a stroke is lighter than
    // the threshold and has no label, and without it the characters would look jagged.
    const auto daPeca = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < rotulagem.largura && ny < rotulagem.altura &&
                    std::find(rotulos.begin(), rotulos.end(), rotulagem.em(nx, ny)) !=
                        rotulos.end()) {
                    return true;
                }
            }
        }
        return false;
    };
    for (int y = 0; y < recorte.altura; ++y) {
        for (int x = 0; x < recorte.largura; ++x) {
            const int fx = x0 + x, fy = y0 + y;
            if (fx >= 0 && fy >= 0 && fx < fonte.largura && fy < fonte.altura && daPeca(fx, fy)) {
                recorte.em(x, y) = fonte.em(fx, fy);
            }
        }
    }
    // Scales the pieces, not the crop, to the requested height: from 40 to 80 is a factor of 2, so
    // a crop 72 high becomes 144.
    const double escala = static_cast<double>(std::max(1, alturaPecas)) / h;
    return PreparacaoImagem::escalar(recorte,
                                     static_cast<int>(std::lround(recorte.largura * escala)),
                                     static_cast<int>(std::lround(recorte.altura * escala)));
}

} // namespace vallora
