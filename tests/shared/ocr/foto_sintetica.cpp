/*
 * Draws photos of plates whose text and framing area are known. desenharFoto draws the plate
 * upright, sets it rotated on a background, then applies light, blur and noise in that order. Its
 * random values come from one generator seeded by the description, and conjuntoVariado likewise
 * draws a whole set of descriptions from one seed. Adding, removing or moving a draw therefore
 * changes the values that follow it. jpegComOrientacao stands apart: it encodes an image and
 * inserts a hand-built Exif block.
 */
#include "foto_sintetica.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace vallora::teste {

// The lambda runs once, on the first call, and later calls return the stored name. If the font
// file can't be loaded the family list is empty and "Sans" is used, so the text is drawn in
// another typeface.
QString familiaManrope() {
    static const QString familia = [] {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/truetype/manrope/Manrope-Bold.ttf"));
        const QStringList familias = QFontDatabase::applicationFontFamilies(id);
        return familias.isEmpty() ? QStringLiteral("Sans") : familias.first();
    }();
    return familia;
}

QString placaAleatoria(FormatoPlaca formato, quint32 semente) {
    QRandomGenerator g(semente);
    // L stands for a letter and N for a digit, so the formats look like ABC1234 and ABC1D23. Each
    // character takes one draw, and the seed alone decides the text within a format.
    const QString padrao =
        formato == FormatoPlaca::antigo ? QStringLiteral("LLLNNNN") : QStringLiteral("LLLNLNN");
    QString t;
    for (const QChar c : padrao) {
        t += c == u'L' ? QChar(u'A' + static_cast<char16_t>(g.bounded(26)))
                       : QChar(u'0' + static_cast<char16_t>(g.bounded(10)));
    }
    return t;
}

namespace {

// The nearest integer of a value that is not negative (halves up, as
// std::lround), without the library call: the generator rounds every pixel.
int arredondar(double v) {
    return static_cast<int>(v + 0.5);
}

QFont fonte(int pixels, int peso = QFont::Bold) {
    QFont f(familiaManrope());
    // Integer shares of a small plate can come to 0, which Qt doesn't accept as a pixel size: a
    // band 1 pixel high gives 1 * 70 / 100 = 0.
    f.setPixelSize(std::max(1, pixels));
    f.setWeight(static_cast<QFont::Weight>(peso));
    return f;
}

// The plate alone, upright.
QImage desenharPlaca(const DescricaoFoto& e, int w, int h) {
    // A new QImage has undefined pixels, so both branches below must fill the whole rectangle
    // before drawing on it.
    QImage placa(w, h, QImage::Format_RGB32);
    QPainter p(&placa);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRect todo(0, 0, w, h);
    const int borda = std::max(2, h / 30);

    if (e.formato == FormatoPlaca::mercosul) {
        p.fillRect(todo, QColor(250, 250, 248));
        // Multiplying before dividing keeps the integer share from becoming 0. A plate 87 pixels
        // high gets a band of 1914 / 100 = 19 pixels and main characters of 4524 / 100 = 45.
        const int faixa = h * 22 / 100;
        p.fillRect(QRect(0, 0, w, faixa), QColor(0, 56, 168));
        p.setPen(Qt::white);
        p.setFont(fonte(faixa * 70 / 100));
        p.drawText(QRect(0, 0, w, faixa), Qt::AlignCenter, QStringLiteral("BRASIL"));
        p.setPen(QColor(20, 20, 20));
        p.setFont(fonte(h * 52 / 100, QFont::ExtraBold));
        p.drawText(QRect(0, faixa, w, h - faixa), Qt::AlignCenter, e.placa);
    } else {
        p.fillRect(todo, QColor(200, 200, 196));
        const int linhaCidade = h * 20 / 100;
        p.setPen(QColor(30, 30, 30));
        p.setFont(fonte(linhaCidade * 75 / 100));
        p.drawText(QRect(0, borda, w, linhaCidade), Qt::AlignCenter, e.cidade);
        p.setFont(fonte(h * 52 / 100, QFont::ExtraBold));
        // The dash exists only in the drawing: ABC1234 appears as ABC-1234, while e.placa keeps
        // its seven characters.
        p.drawText(QRect(0, linhaCidade, w, h - linhaCidade), Qt::AlignCenter,
                   e.placa.left(3) + u'-' + e.placa.mid(3));
    }
    p.setPen(QPen(QColor(15, 15, 15), borda));
    p.setBrush(Qt::NoBrush);
    // The pen is centred on the outline, so the rectangle is inset by half the pen's width.
    // Otherwise half of the border would fall outside the image.
    p.drawRect(QRectF(todo).adjusted(borda / 2.0, borda / 2.0, -borda / 2.0, -borda / 2.0));
    return placa;
}

// The brightness of the scene: a linear fall-off across the photo and a soft
// shadow beyond a line through the plate.
void aplicarLuz(QImage& foto, const DescricaoFoto& e, QPointF centroPlaca, double larguraPlaca) {
    // With both factors at 1 each pixel would be multiplied by 1, so the whole pass is skipped.
    if (e.luzMinima >= 1 && e.sombra >= 1) {
        return;
    }
    const double W = foto.width();
    const double H = foto.height();
    const double a = e.direcaoLuz * std::numbers::pi / 180;
    const QPointF direcao(std::cos(a), std::sin(a));
    // The projections of the photo's corners bound the fall-off.
    double minimo = 0, maximo = 0;
    // Both bounds can start at 0 because the corner (0, 0) projects to 0. With the light at 180
    // degrees the projections run from -W to 0, so t is 0 at the right edge and the photo darkens
    // towards the left.
    for (const QPointF canto : {QPointF(0, 0), QPointF(W, 0), QPointF(0, H), QPointF(W, H)}) {
        const double p = canto.x() * direcao.x() + canto.y() * direcao.y();
        minimo = std::min(minimo, p);
        maximo = std::max(maximo, p);
    }
    const double s = e.anguloSombra * std::numbers::pi / 180;
    // The unit normal points to the shaded side. At angle 0 it is (0, 1): the line is horizontal
    // and the shadow lies below it, moved down by a positive posicaoSombra.
    const QPointF normal(-std::sin(s), std::cos(s));
    const QPointF origem = centroPlaca + normal * (e.posicaoSombra * larguraPlaca);
    const double bordaSombra = std::max(2.0, 0.02 * W);

    for (int y = 0; y < foto.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(foto.scanLine(y));
        for (int x = 0; x < foto.width(); ++x) {
            const double t = (x * direcao.x() + y * direcao.y() - minimo) / (maximo - minimo);
            double fator = 1 - (1 - e.luzMinima) * t;
            if (e.sombra < 1) {
                const double d = (x - origem.x()) * normal.x() + (y - origem.y()) * normal.y();
                // u goes from 0 to 1 across a strip bordaSombra wide, centred on the line, and the
                // cubic flattens both ends so that no hard edge shows. On the line u is 0.5 and
                // the cubic gives 0.5, so a sombra of 0.5 multiplies the brightness by 0.75 there.
                const double u = std::clamp(d / bordaSombra + 0.5, 0.0, 1.0);
                fator *= 1 - (1 - e.sombra) * u * u * (3 - 2 * u);
            }
            const QRgb c = linha[x];
            const auto escuro = [fator](int v) {
                return std::clamp(arredondar(v * fator), 0, 255);
            };
            linha[x] = qRgb(escuro(qRed(c)), escuro(qGreen(c)), escuro(qBlue(c)));
        }
    }
}

// One pass of a box filter of odd width `largura` along the rows, clamped at
// the edges (a running sum).
void caixaNasLinhas(std::vector<float>& canal, int W, int H, int largura) {
    const int r = largura / 2;
    std::vector<float> linha(static_cast<size_t>(W));
    for (int y = 0; y < H; ++y) {
        float* valores = canal.data() + static_cast<size_t>(y) * W;
        // The row is overwritten from left to right while the sum still needs the old values
        // behind x, so it reads from a copy.
        std::copy_n(valores, W, linha.begin());
        const auto em = [&](int i) {
            return linha[static_cast<size_t>(std::clamp(i, 0, W - 1))];
        };
        double soma = 0;
        for (int i = -r; i <= r; ++i) {
            soma += em(i);
        }
        for (int x = 0; x < W; ++x) {
            valores[x] = static_cast<float>(soma / largura);
            // Moves the window one pixel: the value entering on the right is added and the one
            // leaving on the left is taken off. For the row 0 0 9 and width 3 the sums are 0, 9
            // and 18, as the edge value repeats, and the results are 0, 3 and 6.
            soma += em(x + r + 1) - em(x - r);
        }
    }
}

// The same down the columns, a whole row at a time.
void caixaNasColunas(std::vector<float>& canal, int W, int H, int largura) {
    const int r = largura / 2;
    // The full copy keeps the rows above y unblurred, since they must leave the sums with the same
    // values they entered with.
    const std::vector<float> entrada = canal;
    const auto linha = [&](int y) {
        return entrada.data() + static_cast<size_t>(std::clamp(y, 0, H - 1)) * W;
    };
    // One running sum per column lets the loops walk memory row by row instead of jumping a whole
    // row for each pixel.
    std::vector<double> soma(static_cast<size_t>(W), 0.0);
    for (int i = -r; i <= r; ++i) {
        const float* l = linha(i);
        for (int x = 0; x < W; ++x) {
            soma[static_cast<size_t>(x)] += l[x];
        }
    }
    for (int y = 0; y < H; ++y) {
        float* destino = canal.data() + static_cast<size_t>(y) * W;
        const float* entra = linha(y + r + 1);
        const float* sai = linha(y - r);
        for (int x = 0; x < W; ++x) {
            destino[x] = static_cast<float>(soma[static_cast<size_t>(x)] / largura);
            soma[static_cast<size_t>(x)] += entra[x] - sai[x];
        }
    }
}

// A Gaussian blur of the given sigma, as three box filters.
void desfocar(QImage& foto, double sigma) {
    if (sigma < 0.3) {
        return;
    }
    constexpr int passes = 3;
    const double ideal = std::sqrt(12 * sigma * sigma / passes + 1);
    int menor = static_cast<int>(std::floor(ideal));
    // An even width has no centre pixel and would shift the image, so the smaller width is made
    // odd and the larger one is two more.
    if (menor % 2 == 0) {
        --menor;
    }
    // A box of width n has variance (n * n - 1) / 12, and variances add up over the passes; m is
    // how many passes use the smaller width to come closest to sigma squared. For sigma 1.4, menor
    // is 1 and m is -0.48 / -8 = 0.06, rounded to 0. All three passes are then 3 wide, with
    // variance 2 against the wanted 1.96.
    const int m = static_cast<int>(std::lround(
        (12 * sigma * sigma - passes * menor * menor - 4.0 * passes * menor - 3.0 * passes) /
        (-4.0 * menor - 4)));
    const int W = foto.width();
    const int H = foto.height();
    // The channels stay in float through all six box passes, so rounding to whole levels happens
    // once, at the end.
    std::array<std::vector<float>, 3> canais;
    for (auto& c : canais) {
        c.resize(static_cast<size_t>(W) * H);
    }
    for (int y = 0; y < H; ++y) {
        const auto* linha = reinterpret_cast<const QRgb*>(foto.constScanLine(y));
        for (int x = 0; x < W; ++x) {
            const size_t i = static_cast<size_t>(y) * W + x;
            canais[0][i] = static_cast<float>(qRed(linha[x]));
            canais[1][i] = static_cast<float>(qGreen(linha[x]));
            canais[2][i] = static_cast<float>(qBlue(linha[x]));
        }
    }
    for (auto& c : canais) {
        for (int k = 0; k < passes; ++k) {
            const int largura = k < m ? menor : menor + 2;
            caixaNasLinhas(c, W, H, largura);
            caixaNasColunas(c, W, H, largura);
        }
    }
    for (int y = 0; y < H; ++y) {
        auto* linha = reinterpret_cast<QRgb*>(foto.scanLine(y));
        for (int x = 0; x < W; ++x) {
            const size_t i = static_cast<size_t>(y) * W + x;
            const auto v = [&](int c) {
                return std::clamp(arredondar(canais[static_cast<size_t>(c)][i]), 0, 255);
            };
            linha[x] = qRgb(v(0), v(1), v(2));
        }
    }
}

} // namespace

FotoSintetica desenharFoto(const DescricaoFoto& e) {
    QRandomGenerator g(e.semente);
    QImage foto(e.largura, e.altura, QImage::Format_RGB32);
    FotoSintetica r;
    QPointF centro;
    int w = 0;
    {
        // The painter lives only in this block, so drawing has ended before the later steps write
        // to the pixels directly.
        QPainter p(&foto);
        QLinearGradient fundo(0, 0, 0, e.altura);
        fundo.setColorAt(0, QColor(120, 128, 136));
        fundo.setColorAt(1, QColor(70, 72, 76));
        p.fillRect(foto.rect(), fundo);
        // The vehicle's bumper around the plate.
        p.fillRect(QRect(e.largura / 10, e.altura * 45 / 100, e.largura * 8 / 10, e.altura / 3),
                   QColor(40, 44, 60));

        // With the default 640 and 0.42 this is 268.8, rounded to 269, and the height is 269 /
        // 3.08 = 87.3, rounded to 87.
        w = static_cast<int>(std::lround(e.largura * e.larguraPlaca));
        const int h = static_cast<int>(std::lround(w / 3.08));
        const QImage placa = desenharPlaca(e, w, h);
        centro =
            QPointF(e.largura / 2.0 + g.bounded(-10, 11), e.altura * 0.58 + g.bounded(-10, 11));
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Moving the origin to the centre first and drawing from (-w / 2, -h / 2) makes the plate
        // turn about its own middle, so centro stays its centre at any angle.
        p.translate(centro);
        p.rotate(e.angulo);
        p.drawImage(QPointF(-w / 2.0, -h / 2.0), placa);
        p.resetTransform();

        // The frame the user aligned: around the plate, a little loose, its
        // centre where the user held it.
        const double fw = (w + 8.0) * e.escalaMoldura;
        const double fh = (h + 8.0) * e.escalaMoldura;
        // The offset is that of the plate as seen from the frame, hence the minus: a positive x
        // puts the frame to the left of the plate. With 0.04 and a plate of 269 pixels that is
        // 10.76 pixels.
        const QPointF centroMoldura =
            centro - QPointF(e.desvioMoldura.x() * w, e.desvioMoldura.y() * h);
        // The area stays upright whatever e.angulo is, so corners of a rotated plate can stick out
        // of it. It isn't clipped either, so its fractions can leave the range 0 to 1.
        r.area =
            AreaLeitura{(centroMoldura.x() - fw / 2) / e.largura,
                        (centroMoldura.y() - fh / 2) / e.altura, fw / e.largura, fh / e.altura};
    }

    // Light comes before blur so that its edges are softened too, and noise comes last because the
    // blur would smooth it away.
    aplicarLuz(foto, e, centro, w);
    desfocar(foto, e.desfoque);
    if (e.ruido > 0) {
        for (int y = 0; y < foto.height(); ++y) {
            auto* linha = reinterpret_cast<QRgb*>(foto.scanLine(y));
            for (int x = 0; x < foto.width(); ++x) {
                // The upper bound is exclusive, hence the + 1. One value shifts all three
                // channels, so the noise changes brightness and, until a channel is clamped, not
                // the differences between channels.
                const int d = g.bounded(-e.ruido, e.ruido + 1);
                const QRgb c = linha[x];
                linha[x] = qRgb(std::clamp(qRed(c) + d, 0, 255), std::clamp(qGreen(c) + d, 0, 255),
                                std::clamp(qBlue(c) + d, 0, 255));
            }
        }
    }
    r.imagem = foto;
    return r;
}

bool salvarFoto(const FotoSintetica& foto, const DescricaoFoto& descricao, const QString& caminho) {
    return foto.imagem.save(caminho, "jpeg", descricao.qualidadeJpeg);
}

std::vector<DescricaoFoto> conjuntoVariado(quint32 semente, int quantidade, int largura) {
    static const QString cidades[] = {
        QStringLiteral("SP - SAO PAULO"),      QStringLiteral("RJ - RIO DE JANEIRO"),
        QStringLiteral("MG - BELO HORIZONTE"), QStringLiteral("PR - CURITIBA"),
        QStringLiteral("BA - SALVADOR"),       QStringLiteral("RS - PORTO ALEGRE"),
        QStringLiteral("SC - JOINVILLE"),      QStringLiteral("GO - GOIANIA"),
    };
    // The width is part of the seed, so the same semente gives a different set at another width: 1
    // and 640 give 8559.
    QRandomGenerator g(semente * 7919u + static_cast<quint32>(largura));
    const auto entre = [&g](double a, double b) {
        return a + (b - a) * g.generateDouble();
    };
    // Blur is measured in pixels, so it grows with the photo to look equally strong: the upper
    // limit of 1.4 at 640 becomes 2.8 at 1280.
    const double escala = largura / 640.0;

    std::vector<DescricaoFoto> fotos;
    // A negative quantidade would turn into a huge size_t; with the floor of 0 the result is an
    // empty vector.
    fotos.reserve(static_cast<size_t>(std::max(0, quantidade)));
    for (int i = 0; i < quantidade; ++i) {
        DescricaoFoto e;
        e.formato = i % 2 ? FormatoPlaca::antigo : FormatoPlaca::mercosul;
        e.placa = placaAleatoria(e.formato, g.generate());
        e.largura = largura;
        e.altura = largura * 3 / 4;
        e.semente = g.generate();
        e.angulo = entre(-5, 5);
        e.ruido = g.bounded(0, 36);
        e.desfoque = entre(0, 1.4) * escala;
        // The draw gives 0 to 99, so about 60 % of the photos get uneven light. The others keep
        // the default of 1 and skip the two draws inside, which shifts the values of all later
        // draws.
        if (g.bounded(100) < 60) {
            e.luzMinima = entre(0.4, 0.95);
            e.direcaoLuz = entre(0, 360);
        }
        if (g.bounded(100) < 25) {
            e.sombra = entre(0.35, 0.7);
            e.anguloSombra = entre(0, 180);
            e.posicaoSombra = entre(-0.4, 0.4);
        }
        e.larguraPlaca = entre(0.30, 0.55);
        e.escalaMoldura = entre(1.0, 1.15);
        e.desvioMoldura = QPointF(entre(-0.04, 0.04), entre(-0.08, 0.08));
        e.cidade = cidades[g.bounded(static_cast<int>(std::size(cidades)))];
        e.qualidadeJpeg = g.bounded(70, 93);
        fotos.push_back(e);
    }
    return fotos;
}

QByteArray jpegComOrientacao(const QImage& imagem, int orientacao) {
    QByteArray jpeg;
    {
        // The buffer writes into jpeg, so the block closes it and the writer before the bytes are
        // changed below.
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        QImageWriter w(&b, "jpeg");
        w.setQuality(90);
        w.write(imagem);
    }
    // The array has 36 bytes; the stated 34 leaves out the two marker bytes but counts the length
    // field itself. A change in the block's size must change that length too.
    const char exif[] = {
        '\xFF',
        '\xE1',
        0x00,
        0x22, // APP1, 34 bytes
        'E',
        'x',
        'i',
        'f',
        0x00,
        0x00, // Exif header
        'I',
        'I',
        0x2A,
        0x00,
        0x08,
        0x00,
        0x00,
        0x00, // TIFF, first IFD at 8
        0x01,
        0x00, // one entry
        0x12,
        0x01,
        0x03,
        0x00,
        0x01,
        0x00,
        0x00,
        0x00, // Orientation, SHORT, 1
        static_cast<char>(orientacao),
        0x00,
        0x00,
        0x00, // its value
        0x00,
        0x00,
        0x00,
        0x00, // no next IFD
    };
    // Position 2 is just past the two-byte start marker. The size is passed explicitly because the
    // data contains zero bytes, at which a plain C string would end.
    jpeg.insert(2, QByteArray(exif, sizeof exif));
    return jpeg;
}

} // namespace vallora::teste
