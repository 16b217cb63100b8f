#include "presentation/views/planta/planta_painter.h"

#include "presentation/views/planta/geometria_planta.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

namespace vallora {

namespace {

using G = GeometriaPlanta;

QColor comOpacidade(QColor cor, double opacidade) {
    cor.setAlphaF(float(cor.alphaF() * opacidade));
    return cor;
}

// The value of `chave` in a cache, made by `fazer` when absent; the cache
// starts over past `limite` entries.
template <typename Mapa, typename Fazer>
const typename Mapa::mapped_type& daCache(Mapa& mapa, typename Mapa::key_type chave,
                                          std::size_t limite, Fazer fazer) {
    auto it = mapa.find(chave);
    if (it == mapa.end()) {
        if (mapa.size() >= limite)
            mapa.clear();
        it = mapa.emplace(std::move(chave), fazer()).first;
    }
    return it->second;
}

// The spots' shapes repeat from one spot and one paint to the next: each is
// built once.
QPainterPath retanguloArredondado(const QRectF& r, double raio) {
    using Chave = std::tuple<double, double, double, double, double>;
    thread_local std::map<Chave, QPainterPath> formas;
    return daCache(formas, {r.x(), r.y(), r.width(), r.height(), raio}, 4096, [&] {
        QPainterPath caminho;
        caminho.addRoundedRect(r, raio, raio);
        return caminho;
    });
}

void preencher(QPainter& p, const QRectF& r, double raio, const QColor& cor) {
    p.fillPath(retanguloArredondado(r, raio), cor);
}

void disco(QPainter& p, QPointF centro, double raio, const QColor& cor) {
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    p.drawEllipse(centro, raio, raio);
}

// ---- texts and icons ----------------------------------------------------------

// Texts are laid out at this pixel size and scaled to theirs, so sizes in
// scene units need not be whole.
constexpr double tamanhoBase = 64;

const QString familiaIcones = QStringLiteral("Material Icons");

QFont fonteBase(const QString& familia, int peso) {
    QFont f(familia.isEmpty() ? QString::fromLatin1(familiaTexto) : familia);
    f.setPixelSize(int(tamanhoBase));
    f.setWeight(QFont::Weight(peso));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

struct EstiloTexto {
    QString familia{}; // empty: the theme's text family
    int peso = 400;
    double tamanho = 12;
    QColor cor{};
    double larguraMaxima = 0;
};

// A text laid out on one line, cut with "…" past its maximum width less 4,
// measured in scene units.
struct TextoPosto {
    QString texto;
    double escala = 0;
    QSizeF tamanho;
    QList<QGlyphRun> glifos; // shaped once, at the base size, baseline at the ascent
};

// The few fonts of the plan, resolved once per thread.
const std::pair<QFont, QFontMetricsF>& fonteEMetricas(const QString& familia, int peso) {
    thread_local std::map<std::pair<QString, int>, std::pair<QFont, QFontMetricsF>> fontes;
    auto it = fontes.find({familia, peso});
    if (it == fontes.end()) {
        QFont f = fonteBase(familia, peso);
        it = fontes.emplace(std::pair(familia, peso), std::pair(f, QFontMetricsF(f))).first;
    }
    return it->second;
}

TextoPosto medirTexto(const QString& texto, const EstiloTexto& e) {
    TextoPosto t;
    const auto& [fonte, fm] = fonteEMetricas(e.familia, e.peso);
    t.escala = e.tamanho / tamanhoBase;
    t.texto = fm.elidedText(texto, Qt::ElideRight, std::max(0.0, e.larguraMaxima - 4) / t.escala);
    t.tamanho = QSizeF(fm.horizontalAdvance(t.texto) * t.escala, fm.height() * t.escala);
    QTextLayout layout(t.texto, fonte);
    layout.beginLayout();
    QTextLine linha = layout.createLine();
    if (linha.isValid())
        linha.setLeadingIncluded(false);
    layout.endLayout();
    t.glifos = layout.glyphRuns();
    return t;
}

// The labels are the same from one paint to the next: measured (and cut)
// once per text, style and width.
TextoPosto porTexto(const QString& texto, const EstiloTexto& e) {
    if (!(e.tamanho > 0))
        return {};
    using Chave = std::tuple<QString, QString, int, double, double>;
    thread_local std::map<Chave, TextoPosto> medidos;
    return daCache(medidos, {texto, e.familia, e.peso, e.tamanho, e.larguraMaxima}, 4096,
                   [&] { return medirTexto(texto, e); });
}

void desenharEm(QPainter& p, const TextoPosto& t, const QColor& cor, QPointF topoEsquerdo) {
    if (t.texto.isEmpty())
        return;
    p.save();
    p.translate(topoEsquerdo);
    p.scale(t.escala, t.escala);
    p.setPen(cor);
    for (const QGlyphRun& glifos : t.glifos)
        p.drawGlyphRun(QPointF(0, 0), glifos);
    p.restore();
}

// Centred on `centro`; with `fundo`, on a rounded box 2 larger all round.
void textoCentrado(QPainter& p, const QString& texto, const EstiloTexto& e, QPointF centro,
                   std::optional<QColor> fundo = std::nullopt) {
    const TextoPosto t = porTexto(texto, e);
    if (t.texto.isEmpty())
        return;
    const QRectF caixa(centro.x() - t.tamanho.width() / 2, centro.y() - t.tamanho.height() / 2,
                       t.tamanho.width(), t.tamanho.height());
    if (fundo)
        preencher(p, caixa.adjusted(-2, -2, 2, 2), 4, *fundo);
    desenharEm(p, t, e.cor, caixa.topLeft());
}

void icone(QPainter& p, const QString& nome, double tamanho, const QColor& cor, QPointF centro,
           std::optional<QColor> fundo = std::nullopt) {
    textoCentrado(p, nome,
                  {.familia = familiaIcones,
                   .peso = 400,
                   .tamanho = tamanho,
                   .cor = cor,
                   .larguraMaxima = 2 * tamanho},
                  centro, fundo);
}

QString iconeDoTipo(TipoVeiculo tipo) {
    return tipo == TipoVeiculo::moto ? QStringLiteral("two_wheeler")
                                     : QStringLiteral("directions_car");
}

// ---- the vehicles -------------------------------------------------------------

void formaArredondada(QPainter& p, double x, double y, double w, double h, double r, QRgb cor) {
    preencher(p, QRectF(x, y, w, h), r, QColor::fromRgba(cor));
}

void desenharCarro(QPainter& p, const QColor& cor) {
    formaArredondada(p, 5, 8, 33, 69, 9, 0x38000000);
    for (const QPointF roda : {QPointF(2, 16), QPointF(33, 16), QPointF(2, 52), QPointF(33, 52)})
        formaArredondada(p, roda.x(), roda.y(), 5, 13, 2, 0xFF111827);

    QPainterPath corpo(QPointF(4, 14));
    corpo.quadTo(4, 6, 12, 6);
    corpo.lineTo(28, 6);
    corpo.quadTo(36, 6, 36, 14);
    corpo.lineTo(36, 66);
    corpo.quadTo(36, 74, 28, 74);
    corpo.lineTo(12, 74);
    corpo.quadTo(4, 74, 4, 66);
    corpo.closeSubpath();
    p.fillPath(corpo, cor);
    p.strokePath(corpo, QPen(QColor::fromRgba(0x660F172A), 1));

    const QColor vidro = QColor::fromRgba(0xFF1E293B);
    QPainterPath parabrisa(QPointF(8, 24));
    parabrisa.quadTo(20, 18, 32, 24);
    parabrisa.lineTo(30, 35);
    parabrisa.lineTo(10, 35);
    parabrisa.closeSubpath();
    p.fillPath(parabrisa, vidro);

    QPainterPath traseiro(QPointF(10, 56));
    traseiro.lineTo(30, 56);
    traseiro.lineTo(32, 63);
    traseiro.quadTo(20, 68, 8, 63);
    traseiro.closeSubpath();
    p.fillPath(traseiro, vidro);

    formaArredondada(p, 10, 37, 20, 17, 3, 0x1A000000);
    formaArredondada(p, 7, 7.5, 7, 3, 1.5, 0xFFFEF3C7);
    formaArredondada(p, 26, 7.5, 7, 3, 1.5, 0xFFFEF3C7);
    formaArredondada(p, 7, 70, 6, 2.5, 1, 0xFFDC2626);
    formaArredondada(p, 27, 70, 6, 2.5, 1, 0xFFDC2626);
}

void desenharMoto(QPainter& p, const QColor& cor) {
    formaArredondada(p, 5.5, 3, 7, 36, 3.5, 0x38000000);
    formaArredondada(p, 6, 1.5, 4, 10, 2, 0xFF111827);
    formaArredondada(p, 6, 28, 4, 11, 2, 0xFF111827);
    const QPainterPath corpo = retanguloArredondado(QRectF(4.5, 9, 7, 21), 3.5);
    p.fillPath(corpo, cor);
    p.strokePath(corpo, QPen(QColor::fromRgba(0x660F172A), 0.8));
    formaArredondada(p, 1, 10, 14, 2.2, 1.1, 0xFF374151);
    formaArredondada(p, 5.5, 19, 5, 8, 2, 0xFF111827);
    formaArredondada(p, 6, 12.5, 4, 2.5, 1, 0xFF1E293B);
    disco(p, {8, 8.5}, 1.8, QColor::fromRgba(0xFFFEF3C7));
}

QColor corDoOcupante(const MovimentacaoDetalhada& m) {
    return QColor::fromRgba(cor(m.movimentacao.cor.value_or(corVeiculoPelaPlaca(m.veiculo.placa))));
}

bool veiculoAlinhado(QPainter& p, QSizeF caixa, const QColor& corVeiculo, TipoVeiculo tipo);

// A vehicle as a picture made once per type, colour, box and zoom level (the
// zoom rounded up to a quarter power of two) and reused at every paint:
// hundreds of vehicles are then as many blits instead of a dozen antialiased
// shapes each. Below opacity 1 the picture is the layer. A vehicle at rest
// (`parado`) in an axis-aligned view is copied from a picture at its exact
// size instead; one in motion changes size or place at every frame and keeps
// to these.
void veiculoEmCache(QPainter& p, QSizeF caixa, const QColor& corVeiculo, TipoVeiculo tipo,
                    double opacidade, bool parado) {
    if (parado && veiculoAlinhado(p, caixa, corVeiculo, tipo))
        return;
    const double escala = std::sqrt(std::abs(p.combinedTransform().determinant()));
    if (!(escala > 0) || !(opacidade > 0) || caixa.isEmpty())
        return;
    const int nivel = int(std::ceil(std::log2(escala) * 4 - 1e-9));
    const double ampliacao = std::exp2(nivel / 4.0);
    // Even sizes keep the picture's middle on a pixel corner.
    const int largura = 2 * int(std::ceil(caixa.width() * ampliacao / 2)) + 2;
    const int altura = 2 * int(std::ceil(caixa.height() * ampliacao / 2)) + 2;
    if (qint64(largura) * altura > 4'000'000) {
        DesenhoVeiculo::desenhar(p, caixa, corVeiculo, tipo, opacidade);
        return;
    }
    struct Chave {
        int tipo, nivel, largura, altura;
        QRgb cor;
        qint64 caixaL, caixaA; // in 1/64 units
        bool operator==(const Chave&) const = default;
    };
    const Chave chave{int(tipo),
                      nivel,
                      largura,
                      altura,
                      corVeiculo.rgba(),
                      qRound64(caixa.width() * 64),
                      qRound64(caixa.height() * 64)};
    struct Hash {
        std::size_t operator()(const Chave& c) const {
            return qHashMulti(0, c.tipo, c.nivel, c.largura, c.altura, c.cor, c.caixaL, c.caixaA);
        }
    };
    // Paints may run on the scene graph's thread: one cache per thread.
    thread_local std::unordered_map<Chave, QImage, Hash> cache;
    const QImage& imagem = daCache(cache, chave, 256, [&] {
        QImage feita(largura, altura, QImage::Format_ARGB32_Premultiplied);
        feita.fill(Qt::transparent);
        QPainter c(&feita);
        c.setRenderHint(QPainter::Antialiasing);
        c.translate(largura / 2.0, altura / 2.0);
        c.scale(ampliacao, ampliacao);
        DesenhoVeiculo::desenhar(c, caixa, corVeiculo, tipo);
        c.end();
        return feita;
    });
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(1 / ampliacao, 1 / ampliacao);
    p.setOpacity(p.opacity() * opacidade);
    p.drawImage(QPointF(-largura / 2.0, -altura / 2.0), imagem);
    p.restore();
}

// A vehicle at rest in a spot turned by a multiple of 90 degrees, with the
// view neither turned nor skewed: its picture is made at the exact size and
// turn it has on screen and a quarter pixel's offset, then copied without
// resampling. A picture scaled on the way to the screen costs a filtered
// fill of its every pixel, which the raster engine splits across threads;
// hundreds of those are most of a frame. False, drawing nothing, for any
// other transform.
bool veiculoAlinhado(QPainter& p, QSizeF caixa, const QColor& corVeiculo, TipoVeiculo tipo) {
    const QTransform m = p.combinedTransform();
    constexpr double quase = 1e-9;
    const bool reto = std::abs(m.m12()) < quase && std::abs(m.m21()) < quase;
    const bool deitado = std::abs(m.m11()) < quase && std::abs(m.m22()) < quase;
    if (!(reto || deitado) || !m.isAffine() || caixa.isEmpty())
        return false;
    // The linear part, held to 1/1024 so equal views share pictures.
    const auto fixo = [](double v) {
        return qRound64(v * 1024);
    };
    const qint64 a = fixo(m.m11()), b = fixo(m.m12()), c = fixo(m.m21()), d = fixo(m.m22());
    const QTransform linear(a / 1024.0, b / 1024.0, c / 1024.0, d / 1024.0, 0, 0);
    const QRectF area =
        linear.mapRect(QRectF(QPointF(-caixa.width() / 2, -caixa.height() / 2), caixa));
    const int largura = 2 * int(std::ceil(area.width() / 2)) + 2;
    const int altura = 2 * int(std::ceil(area.height() / 2)) + 2;
    if (largura <= 2 || altura <= 2 || qint64(largura) * altura > 4'000'000)
        return false;
    // Where the spot's middle falls on screen: whole pixels and quarters.
    const QPointF centro = m.map(QPointF(0, 0));
    const double qx = std::floor(centro.x() * 4 + 0.5) / 4;
    const double qy = std::floor(centro.y() * 4 + 0.5) / 4;
    const double inteiroX = std::floor(qx), inteiroY = std::floor(qy);
    const int fracao = int((qx - inteiroX) * 4) * 4 + int((qy - inteiroY) * 4);
    struct Chave {
        int tipo, fracao;
        QRgb cor;
        qint64 a, b, c, d, caixaL, caixaA;
        bool operator==(const Chave&) const = default;
    };
    const Chave chave{int(tipo),
                      fracao,
                      corVeiculo.rgba(),
                      a,
                      b,
                      c,
                      d,
                      qRound64(caixa.width() * 64),
                      qRound64(caixa.height() * 64)};
    struct Hash {
        std::size_t operator()(const Chave& k) const {
            return qHashMulti(0, k.tipo, k.fracao, k.cor, k.a, k.b, k.c, k.d, k.caixaL, k.caixaA);
        }
    };
    // Up to a few hundred pictures of a few kilobytes framed, fewer but
    // larger zoomed in: the cache starts over past 64 MB.
    thread_local std::unordered_map<Chave, QImage, Hash> cache;
    thread_local qint64 bytes = 0;
    auto it = cache.find(chave);
    if (it == cache.end()) {
        if (bytes > 64 * 1024 * 1024 || cache.size() >= 4096) {
            cache.clear();
            bytes = 0;
        }
        QImage feita(largura, altura, QImage::Format_ARGB32_Premultiplied);
        feita.fill(Qt::transparent);
        QPainter q(&feita);
        q.setRenderHint(QPainter::Antialiasing);
        q.setTransform(linear * QTransform::fromTranslate(largura / 2.0 + (qx - inteiroX),
                                                          altura / 2.0 + (qy - inteiroY)));
        DesenhoVeiculo::desenhar(q, caixa, corVeiculo, tipo);
        q.end();
        bytes += feita.sizeInBytes();
        it = cache.emplace(chave, std::move(feita)).first;
    }
    const QImage& imagem = it->second;
    p.save();
    p.resetTransform();
    p.drawImage(QPoint(int(inteiroX) - largura / 2, int(inteiroY) - altura / 2), imagem);
    p.restore();
    return true;
}

// The marks' discs: a white ring `anel` wider, then the coloured disc.
void discoMarca(QPainter& p, QPointF centro, double raio, double anel, QRgb cor) {
    disco(p, centro, raio + anel, QColor::fromRgba(CoresVaga::anel));
    disco(p, centro, raio, QColor::fromRgba(cor));
}

// The grid repeats every 250 units (a major line on each edge, minor ones
// every 50 between): one square of it as a picture at the zoom level of the
// painter, and the grid as one fill with it. A line per call would be a
// pass of its own over every row of pixels it crosses.
QBrush pincelGrade(QPainter& p, const QColor& maior, const QColor& menor) {
    constexpr double lado = 250;
    constexpr double espaco = 50;
    const double escala = std::sqrt(std::abs(p.combinedTransform().determinant()));
    const int nivel = escala > 0 ? int(std::ceil(std::log2(escala) * 4 - 1e-9)) : 0;
    const int pixels = std::clamp(int(std::lround(lado * std::exp2(nivel / 4.0))), 8, 2048);
    struct Chave {
        int pixels;
        QRgb maior, menor;
        bool operator<(const Chave& o) const {
            return std::tie(pixels, maior, menor) < std::tie(o.pixels, o.maior, o.menor);
        }
    };
    thread_local std::map<Chave, QImage> quadros;
    const QImage& quadro = daCache(quadros, {pixels, maior.rgba(), menor.rgba()}, 16, [&] {
        QImage feito(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        feito.fill(Qt::transparent);
        QPainter q(&feito);
        q.setRenderHint(QPainter::Antialiasing);
        q.scale(pixels / lado, pixels / lado);
        for (double v = espaco; v < lado; v += espaco) {
            q.fillRect(QRectF(v - 0.5, 0, 1, lado), menor);
            q.fillRect(QRectF(0, v - 0.5, lado, 1), menor);
        }
        // The major lines, 2 wide, half on each edge of the square.
        for (const double v : {0.0, lado - 1}) {
            q.fillRect(QRectF(v, 0, 1, lado), maior);
            q.fillRect(QRectF(0, v, lado, 1), maior);
        }
        q.end();
        return feito;
    });
    QBrush pincel(quadro);
    pincel.setTransform(QTransform::fromScale(lado / pixels, lado / pixels));
    return pincel;
}

// Whether the vehicle's box (0.78 w x 0.82 h, centred) lies within the
// w x h rectangle with corners rounded by `raio`.
bool caixaDentro(double w, double h, double raio) {
    const double r = std::min({raio, w / 2, h / 2});
    const QPointF canto(0.39 * w, 0.41 * h);
    const QPointF centroArco(w / 2 - r, h / 2 - r);
    if (canto.x() <= centroArco.x() || canto.y() <= centroArco.y())
        return true;
    return std::hypot(canto.x() - centroArco.x(), canto.y() - centroArco.y()) <= r;
}

// Whether a spot's drawing can reach into `visivel`: the square of its
// diagonal, with room for the highlight, the selection and the handle.
bool alcanca(const Vaga& g, const QRectF& visivel) {
    const double lado = std::hypot(g.largura, g.altura) + 2 * 16;
    return QRectF(g.x - lado / 2, g.y - lado / 2, lado, lado).intersects(visivel);
}

} // namespace

// ---- colours and curves -------------------------------------------------------

EstiloVaga CoresVaga::estilo(EstadoVaga estado, bool escuro) {
    const auto c = [](QRgb v) {
        return QColor::fromRgba(v);
    };
    switch (estado) {
    case EstadoVaga::livre:
        return escuro ? EstiloVaga{c(0xFF141A24), c(0xFF64748B), c(0xFFB6C2D2), true, false, {}}
                      : EstiloVaga{c(0xFFFFFFFF), c(0xFF64748B), c(0xFF334155), true, false, {}};
    case EstadoVaga::ocupada:
        return escuro ? EstiloVaga{c(0xFF1E2A44), c(0xFF60A5FA), c(0xFFF8FAFC), false, false, {}}
                      : EstiloVaga{c(0xFFC9D6F2), c(0xFF1E40AF), c(0xFF0F172A), false, false, {}};
    case EstadoVaga::bloqueada:
        return escuro ? EstiloVaga{c(0xFF2A1608), c(0xFFFB923C), c(0xFFFED7AA),
                                   false,         true,          c(0xFF7C2D12)}
                      : EstiloVaga{c(0xFFFFF7ED), c(0xFFC2410C), c(0xFF7C2D12),
                                   false,         true,          c(0xFFFDBA74)};
    }
    return {};
}

double curvaBezier(double x1, double y1, double x2, double y2, double t) {
    t = std::clamp(t, 0.0, 1.0);
    if (t == 0 || t == 1)
        return t;
    // B(s) = 3 (1 - s)^2 s p1 + 3 (1 - s) s^2 p2 + s^3, per axis.
    const auto b = [](double a, double c, double s) {
        const double r = 1 - s;
        return 3 * r * r * s * a + 3 * r * s * s * c + s * s * s;
    };
    const auto db = [](double a, double c, double s) {
        const double r = 1 - s;
        return 3 * r * r * a + 6 * r * s * (c - a) + 3 * s * s * (1 - c);
    };
    // Newton from s = t, falling back to bisection (x is monotonic for
    // control points with x in [0, 1]).
    double s = t;
    for (int i = 0; i < 8; ++i) {
        const double erro = b(x1, x2, s) - t;
        if (std::abs(erro) < 1e-12)
            return b(y1, y2, s);
        const double d = db(x1, x2, s);
        if (std::abs(d) < 1e-9)
            break;
        s -= erro / d;
        if (s < 0 || s > 1)
            break;
    }
    double baixo = 0, alto = 1;
    s = t;
    for (int i = 0; i < 60; ++i) {
        const double x = b(x1, x2, s);
        if (std::abs(x - t) < 1e-12)
            break;
        (x < t ? baixo : alto) = s;
        s = (baixo + alto) / 2;
    }
    return b(y1, y2, s);
}

double easeOutBackPlanta(double t) {
    return curvaBezier(0.175, 0.885, 0.32, 1.275, t);
}

double easeInCubicPlanta(double t) {
    return curvaBezier(0.55, 0.055, 0.675, 0.19, t);
}

QuadroVeiculo animacaoVeiculo(bool chegando, double t) {
    t = std::clamp(t, 0.0, 1.0);
    if (chegando) {
        const double e = easeOutBackPlanta(t);
        return {true, 1.2 * (1 - e), 0.92 + 0.08 * e, 1};
    }
    const double u = t * duracaoAnimacaoMs / duracaoSaidaMs;
    // 300/380 of the way is the end, whatever the rounding of the division.
    const double e = u >= 1 - 1e-9 ? 1 : easeInCubicPlanta(u);
    if (e >= 1)
        return {false, -1.2, 1, 0};
    return {true, -1.2 * e, 1, e < 0.7 ? 1 : 1 - (e - 0.7) / 0.3};
}

// ---- vehicles -----------------------------------------------------------------

void DesenhoVeiculo::desenhar(QPainter& p, QSizeF caixa, const QColor& cor, TipoVeiculo tipo,
                              double opacidade) {
    const QSizeF d = tipo == TipoVeiculo::moto ? tamanhoMoto : tamanhoCarro;
    const bool deitado = caixa.width() > caixa.height();
    const double escala = deitado
                              ? std::min(caixa.height() / d.width(), caixa.width() / d.height())
                              : std::min(caixa.width() / d.width(), caixa.height() / d.height());
    if (!(escala > 0) || !(opacidade > 0))
        return;
    p.save();
    if (deitado)
        p.rotate(90);
    p.scale(escala, escala);
    p.translate(-d.width() / 2, -d.height() / 2);
    const auto formas = [&](QPainter& alvo) {
        if (tipo == TipoVeiculo::moto)
            desenharMoto(alvo, cor);
        else
            desenharCarro(alvo, cor);
    };
    if (opacidade >= 1) {
        formas(p);
        p.restore();
        return;
    }
    // One layer over the design's rectangle, composited at the opacity, so
    // the shapes do not show through each other.
    const QTransform t = p.transform();
    const QRect area = t.mapRect(QRectF(QPointF(0, 0), d)).toAlignedRect();
    if (area.isEmpty()) {
        p.restore();
        return;
    }
    QImage camada(area.size(), QImage::Format_ARGB32_Premultiplied);
    camada.fill(Qt::transparent);
    {
        QPainter c(&camada);
        c.setRenderHint(QPainter::Antialiasing);
        c.setTransform(t * QTransform::fromTranslate(-area.x(), -area.y()));
        formas(c);
    }
    p.resetTransform();
    p.setOpacity(p.opacity() * opacidade);
    p.drawImage(area.topLeft(), camada);
    p.restore();
}

// ---- the plan -----------------------------------------------------------------

bool PlantaPainter::shouldRepaint(const PlantaPainter& anterior) const {
    const EntradasPlanta& a = anterior._e;
    return !(
        _e.ocupacao == a.ocupacao && _e.reservadas == a.reservadas && _e.emAlerta == a.emAlerta &&
        _e.transicao == a.transicao && _e.selecionadaId == a.selecionadaId &&
        _e.rascunho == a.rascunho && _e.destacadaId == a.destacadaId &&
        _e.modoEdicao == a.modoEdicao && _e.progresso == a.progresso && _e.escuro == a.escuro &&
        _e.esquema.primary == a.esquema.primary && _e.esquema.onPrimary == a.esquema.onPrimary &&
        _e.esquema.outline == a.esquema.outline &&
        _e.esquema.outlineVariant == a.esquema.outlineVariant);
}

void PlantaPainter::paint(QPainter& p, QSizeF tamanho, std::optional<QRectF> visivel) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    _grade(p, tamanho, visivel);
    const std::optional<Vaga>& rascunho = _e.rascunho;
    for (const OcupacaoVaga& o : _e.ocupacao) {
        const Vaga& g = rascunho && rascunho->id == o.vaga.id ? *rascunho : o.vaga;
        if (visivel && !alcanca(g, *visivel))
            continue;
        _vaga(p, o, g);
    }
    p.restore();
}

void PlantaPainter::_grade(QPainter& p, QSizeF tamanho,
                           const std::optional<QRectF>& visivel) const {
    const QRectF cena(QPointF(0, 0), tamanho);
    p.fillRect(cena, QColor::fromRgba(_e.escuro ? CoresVaga::fundoEscuro : CoresVaga::fundoClaro));
    const QColor maior = comOpacidade(_e.esquema.outline, _e.modoEdicao ? 0.45 : 0.25);
    const QColor menor = comOpacidade(_e.esquema.outlineVariant, _e.modoEdicao ? 0.9 : 0.55);
    const QRectF area = visivel ? cena.intersected(visivel->adjusted(-2, -2, 2, 2)) : cena;
    if (!area.isEmpty()) {
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.fillRect(area, pincelGrade(p, maior, menor));
        p.restore();
    }
    p.setPen(QPen(_e.esquema.outline, 4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(cena);
}

void PlantaPainter::_vaga(QPainter& p, const OcupacaoVaga& o, const Vaga& g) const {
    const double w = g.largura;
    const double h = g.altura;
    const EstiloVaga estilo = CoresVaga::estilo(o.estado, _e.escuro);
    const bool selecionada = !_e.selecionadaId.isEmpty() && o.vaga.id == _e.selecionadaId;
    const bool alerta = _e.emAlerta.contains(o.vaga.id);
    const QColor ambar = QColor::fromRgba(CoresVaga::destaque);
    constexpr double raio = 8;

    p.save();
    p.translate(g.x, g.y);
    p.rotate(g.rotacao);
    const QRectF forma(-w / 2, -h / 2, w, h);
    const QPainterPath caminho = retanguloArredondado(forma, raio);

    if (!_e.destacadaId.isEmpty() && o.vaga.id == _e.destacadaId)
        preencher(p, forma.adjusted(-10, -10, 10, 10), raio + 10, comOpacidade(ambar, 0.45));
    if (selecionada)
        p.strokePath(retanguloArredondado(forma.adjusted(-4, -4, 4, 4), raio + 4), QPen(ambar, 4));

    const QColor corContorno = alerta ? QColor::fromRgba(CoresVaga::permanencia)
                                      : (selecionada ? _e.esquema.primary : estilo.borda);
    const double larguraContorno = alerta || selecionada ? 3 : 2;
    const bool tracejado = estilo.tracejada && !selecionada;
    // A solid outline is the band between the shape grown and shrunk by half
    // its width: filled as two shapes, which costs much less than a stroke.
    const double meia = larguraContorno / 2;
    const QPainterPath dentro =
        tracejado ? caminho
                  : retanguloArredondado(forma.adjusted(meia, meia, -meia, -meia), raio - meia);
    if (!tracejado)
        p.fillPath(retanguloArredondado(forma.adjusted(-meia, -meia, meia, meia), raio + meia),
                   corContorno);
    p.fillPath(dentro, estilo.fundo);
    if (estilo.hachurada) {
        p.save();
        p.setClipPath(dentro, Qt::IntersectClip);
        QPen hachura(estilo.corHachura, 6);
        hachura.setCapStyle(Qt::FlatCap);
        p.setPen(hachura);
        for (double a = -forma.height(); a < forma.width(); a += 14)
            p.drawLine(QPointF(forma.left() + a, forma.bottom()),
                       QPointF(forma.left() + a + forma.height(), forma.top()));
        p.restore();
    }
    if (tracejado) {
        // 8 units drawn, 5 left out (the pattern counts in pen widths).
        QPen contorno(corContorno, larguraContorno);
        contorno.setCapStyle(Qt::FlatCap);
        contorno.setDashPattern({8 / larguraContorno, 5 / larguraContorno});
        p.strokePath(caminho, contorno);
    }

    // The vehicle's box lies inside the spot but for tiny spots' corners; it
    // needs the clip only then or while it glides in or out.
    p.save();
    const bool animado = _e.progresso < 1 && (_e.transicao.chegando.contains(o.vaga.id) ||
                                              _e.transicao.saindo.contains(o.vaga.id));
    if (animado || !caixaDentro(w, h, raio))
        p.setClipPath(caminho, Qt::IntersectClip);
    _veiculo(p, o, w, h);
    p.restore();

    const double n = G::normalizarGraus(g.rotacao);
    const bool virar = n > 90 && n <= 270;
    if (virar)
        p.rotate(180);
    _rotulo(p, o, g, estilo);
    _marcas(p, g, alerta);
    if (virar)
        p.rotate(-180);

    if (selecionada && _e.modoEdicao) {
        const QPointF canto(w / 2, h / 2);
        disco(p, canto, 11, _e.esquema.primary);
        p.setPen(QPen(_e.esquema.onPrimary, 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(canto, 11, 11);
    }
    p.restore();
}

void PlantaPainter::_veiculo(QPainter& p, const OcupacaoVaga& o, double w, double h) const {
    const QSizeF caixa(0.78 * w, 0.82 * h);
    const double t = _e.progresso;
    if (o.estado == EstadoVaga::ocupada && o.movimentacao) {
        p.save();
        const bool chegando = _e.transicao.chegando.contains(o.vaga.id) && t < 1;
        if (chegando) {
            const QuadroVeiculo q = animacaoVeiculo(true, t);
            p.translate(0, q.deslocamento * h);
            p.scale(q.escala, q.escala);
        }
        veiculoEmCache(p, caixa, corDoOcupante(*o.movimentacao), o.movimentacao->veiculo.tipo, 1,
                       !chegando);
        p.restore();
        return;
    }
    const auto saindo = _e.transicao.saindo.constFind(o.vaga.id);
    if (saindo == _e.transicao.saindo.cend() || t >= 1)
        return;
    const QuadroVeiculo q = animacaoVeiculo(false, t);
    if (!q.visivel)
        return;
    p.save();
    p.translate(0, q.deslocamento * h);
    veiculoEmCache(p, caixa, QColor::fromRgba(cor(saindo->cor)), saindo->tipo, q.opacidade, false);
    p.restore();
}

void PlantaPainter::_rotulo(QPainter& p, const OcupacaoVaga& o, const Vaga& g,
                            const EstiloVaga& estilo) const {
    const double w = g.largura;
    const double h = g.altura;
    const double m = std::min(w, h);
    const EstiloTexto grande{
        .peso = 800, .tamanho = std::min(0.32 * m, 18.0), .cor = estilo.texto, .larguraMaxima = w};
    switch (o.estado) {
    case EstadoVaga::ocupada: {
        // A small tag in the top-left corner, clear of the vehicle's middle.
        const TextoPosto t = porTexto(g.identificador, {.peso = 800,
                                                        .tamanho = std::min(0.22 * m, 13.0),
                                                        .cor = estilo.texto,
                                                        .larguraMaxima = 0.7 * w});
        if (t.texto.isEmpty())
            return;
        const QRectF etiqueta(-w / 2 + 3, -h / 2 + 3, t.tamanho.width() + 6,
                              t.tamanho.height() + 2);
        preencher(p, etiqueta, 4, comOpacidade(estilo.fundo, 0.85));
        desenharEm(p, t, estilo.texto, etiqueta.topLeft() + QPointF(3, 1));
        return;
    }
    case EstadoVaga::livre:
        textoCentrado(p, g.identificador, grande, {0, 0});
        icone(p, iconeDoTipo(g.tipo), 0.28 * m, comOpacidade(estilo.borda, 0.5), {0, 0.3 * h});
        return;
    case EstadoVaga::bloqueada:
        icone(p, QStringLiteral("lock"), 0.36 * m, estilo.texto, {0, -0.15 * h}, estilo.fundo);
        textoCentrado(p, g.identificador, grande, {0, 0.15 * h}, estilo.fundo);
        return;
    }
}

void PlantaPainter::_marcas(QPainter& p, const Vaga& g, bool alerta) const {
    const double w = g.largura;
    const double h = g.altura;
    const double m = std::min(w, h);
    const QColor branco = QColor::fromRgba(CoresVaga::anel);

    const double r = std::clamp(0.2 * m, 7.0, 12.0);
    if (g.categoria == CategoriaVaga::pcd || g.categoria == CategoriaVaga::idoso) {
        const QPointF c(-w / 2 + r + 3, h / 2 - r - 3);
        if (g.categoria == CategoriaVaga::pcd) {
            discoMarca(p, c, r, 1.5, CoresVaga::pcd);
            icone(p, QStringLiteral("accessible"), 1.35 * r, branco, c);
        } else {
            discoMarca(p, c, r, 1.5, CoresVaga::idoso);
            textoCentrado(p, QStringLiteral("60+"),
                          {.peso = 800, .tamanho = 0.95 * r, .cor = branco, .larguraMaxima = 3 * r},
                          c);
        }
    }
    if (_e.reservadas.contains(g.id)) {
        const QPointF c(w / 2 - r - 3, h / 2 - r - 3);
        discoMarca(p, c, r, 1.5, CoresVaga::reserva);
        icone(p, QStringLiteral("bookmark"), 1.3 * r, branco, c);
    }
    if (alerta) {
        const double ra = std::clamp(0.2 * m, 9.0, 14.0);
        const QPointF c(w / 2 - 0.4 * ra, -h / 2 + 0.4 * ra);
        discoMarca(p, c, ra, 2, CoresVaga::permanencia);
        icone(p, QStringLiteral("schedule"), 1.4 * ra, branco, c);
    }
}

} // namespace vallora
