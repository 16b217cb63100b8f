/*
 * Draws the mascot from an EntradaMascote alone, keeping no state between calls, so equal input
 * gives the same picture. Coordinates belong to a 240 by 240 design box, fitted to the item by
 * transformar. Legs come first, then the body group with face and arms, which share one shift and
 * tilt, and last the sleeper's letters, outside that group.
 */
#include "presentation/mascote/mascote_painter.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace vallora {

namespace {

constexpr double pi = std::numbers::pi;
const QColor escuro = QColor::fromRgba(0xFF2B2F36);

QPen traco(double largura, const QColor& cor, Qt::PenCapStyle ponta = Qt::RoundCap) {
    QPen p(cor, largura);
    p.setCapStyle(ponta);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

void circulo(QPainter& p, QPointF centro, double raio, const QColor& cor) {
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    p.drawEllipse(centro, raio, raio);
}

void curva(QPainter& p, QPointF de, QPointF controle, QPointF ate, const QPen& pen) {
    QPainterPath c(de);
    c.quadTo(controle, ate);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(c);
}

// An arm from shoulder `s`, angle `a` (0 straight down, pi/2 horizontal and
// outward), length `l`, with its hand.
void braco(QPainter& p, QPointF s, double direcao, double a, double l) {
    // `direcao` is -1 for the left arm and 1 for the right. Shoulder (170, 104), angle pi/2 and
    // length 50 put the hand at (220, 104).
    const QPointF fim(s.x() + l * direcao * std::sin(a), s.y() + l * std::cos(a));
    p.setPen(traco(11, escuro));
    p.drawLine(s, fim);
    circulo(p, fim, 9, QColor::fromRgba(0xFFF2C94C));
}

void olho(QPainter& p, QPointF c, const EntradaMascote& e, const QPen& rosto) {
    // A happy eye is an arc just while open; during a blink it becomes the closing ellipse below.
    const bool arco = e.estado == MascoteEstado::dormindo ||
                      (e.estado == MascoteEstado::feliz && e.piscada < 0.01);
    if (arco) {
        const bool feliz = e.estado == MascoteEstado::feliz;
        const double d = feliz ? 3 : 0;
        // y grows downwards, so -7 arches the happy eye up and 6 lets the sleeping lid hang down.
        const double k = feliz ? -7 : 6;
        curva(p, {c.x() - 8, c.y() + d}, {c.x(), c.y() + k}, {c.x() + 8, c.y() + d}, rosto);
        return;
    }
    const double largura = e.estado == MascoteEstado::atento ? 22 : 18;
    const double aberto = 1 - e.piscada;
    // An eye 18 wide is 9 high at half a blink; fully closed it keeps a height of 2 and stays
    // visible as a line.
    const double altura = std::max(2.0, largura * aberto);
    p.setPen(traco(1.5, escuro));
    p.setBrush(Qt::white);
    p.drawEllipse(c, largura / 2, altura / 2);
    // The pupil has a fixed size, so it is dropped once the eye is about two thirds closed, before
    // it would stick out of the lid.
    if (aberto > 0.35)
        circulo(p, c, 4.2, escuro);
}

void boca(QPainter& p, MascoteEstado estado, const QPen& rosto) {
    const QColor interior = QColor::fromRgba(0xFF7A1F2B);
    switch (estado) {
    case MascoteEstado::neutro:
        // The control point lies below the ends for a smile; the worried mouth puts it above them.
        curva(p, {89, 114}, {100, 122}, {111, 114}, rosto);
        break;
    case MascoteEstado::feliz: {
        QPainterPath b(QPointF(82, 111));
        b.quadTo(QPointF(100, 136), QPointF(118, 111));
        b.closeSubpath();
        p.setPen(rosto);
        p.setBrush(interior);
        p.drawPath(b);
        break;
    }
    case MascoteEstado::atento:
        p.setPen(Qt::NoPen);
        p.setBrush(interior);
        p.drawEllipse(QPointF(100, 117), 4.5, 5.5);
        break;
    case MascoteEstado::preocupado:
        curva(p, {88, 121}, {100, 110}, {112, 121}, rosto);
        break;
    case MascoteEstado::dormindo:
        p.setPen(rosto);
        p.drawLine(QPointF(93, 116), QPointF(107, 116));
        break;
    }
}

void letraZ(QPainter& p, int tamanho, QPointF topoEsquerdo) {
    QFont f(QStringLiteral("Manrope"));
    f.setPixelSize(tamanho);
    f.setWeight(QFont::Bold);
    p.setFont(f);
    p.setPen(QColor::fromRgba(0xFF6B7380));
    p.drawText(QRectF(topoEsquerdo, QSizeF(tamanho * 2, tamanho * 2)), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("z"));
}

void transformar(QPainter& p, const QSizeF& tamanho) {
    // Keeps the proportions and centres the box: a 480 by 240 item gives factor 1 and a left
    // margin of 120. The final shift of 20 puts the body's centre, x = 100, in the middle of the
    // box.
    const double fator = std::min(tamanho.width() / 240.0, tamanho.height() / 240.0);
    p.translate((tamanho.width() - 240 * fator) / 2, (tamanho.height() - 240 * fator) / 2);
    p.scale(fator, fator);
    p.translate(20, 0);
}

} // namespace

// Maps a design point to item coordinates with the same arithmetic as transformar; the two must
// change together. In a 480 by 240 item, (100, 100) gives (240, 100).
QPointF pontoMascote(const QSizeF& tamanho, const QPointF& design) {
    const double fator = std::min(tamanho.width() / 240.0, tamanho.height() / 240.0);
    return {(tamanho.width() - 240 * fator) / 2 + (design.x() + 20) * fator,
            (tamanho.height() - 240 * fator) / 2 + design.y() * fator};
}

void pintarMascote(QPainter& p, const QSizeF& tamanho, const EntradaMascote& e) {
    if (tamanho.width() <= 0 || tamanho.height() <= 0)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    transformar(p, tamanho);

    const double r = e.respiracao;
    // Zero at 0 and at 1, and 14 units up at 0.5, so a finished jump rests on the ground without
    // being reset.
    const double j = -14 * std::sin(pi * e.pulo);

    // Legs and shoes.
    for (const auto& [x, direcao] : {std::pair{72.0, -1.0}, std::pair{128.0, 1.0}}) {
        const double pe = x + 2 * r * direcao;
        p.setPen(traco(12, escuro));
        p.drawLine(QPointF(x, 168 + 0.3 * j), QPointF(pe, 214));
        const double cx = pe + 4 * direcao;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(0xFFE07B00));
        p.drawEllipse(QRectF(cx - 15, 215, 30, 14));
    }

    // Body.
    p.save();
    p.translate(0, j + 2 * r);
    if (e.estado == MascoteEstado::atento) {
        p.translate(100, 100);
        // Turns about the body's centre; 0.08 radians is about 4.6 degrees, anticlockwise.
        p.rotate(-0.08 * 180 / pi);
        p.translate(-100, -100);
    }
    const QPointF centro(100, 100);
    circulo(p, centro, 74, escuro);
    circulo(p, centro, 62, QColor::fromRgba(0xFF3B414B));
    p.setPen(traco(3, escuro));
    // Sixteen marks, 22.5 degrees apart, inside the dark ring between radii 62 and 74.
    for (int k = 0; k < 16; ++k) {
        const double a = k * pi / 8;
        p.drawLine(centro + QPointF(67 * std::cos(a), 67 * std::sin(a)),
                   centro + QPointF(72 * std::cos(a), 72 * std::sin(a)));
    }
    p.setPen(traco(2, QColor::fromRgba(0xFFAEB4BF), Qt::FlatCap));
    p.setBrush(QColor::fromRgba(0xFFD5D9E0));
    p.drawEllipse(centro, 50, 50);

    const QPen rosto = traco(3.2, escuro);
    circulo(p, {72, 108}, 7, QColor::fromRgba(0x66F28B82));
    circulo(p, {128, 108}, 7, QColor::fromRgba(0x66F28B82));
    olho(p, {84, 92}, e, rosto);
    olho(p, {116, 92}, e, rosto);
    if (e.estado == MascoteEstado::preocupado) {
        p.setPen(rosto);
        p.drawLine(QPointF(74, 80), QPointF(92, 74));
        p.drawLine(QPointF(108, 74), QPointF(126, 80));
    }
    boca(p, e.estado, rosto);

    braco(p, {30, 104}, -1, 0.35 + 0.05 * r, 42);
    // The breath has the opposite sign from the left arm's, so both arms sway to the same side of
    // the screen.
    double a = 0.35 - 0.05 * r;
    double l = 42;
    if (e.aceno >= 0 && e.aceno <= 1) {
        const double w = e.aceno;
        // Rises over the first 15% of the wave, holds at 1, and falls over the last 15%; at w =
        // 0.075 it is 0.5.
        const double rampa = std::min({w / 0.15, (1 - w) / 0.15, 1.0});
        // At ramp 0 this is the resting 0.35, so the wave joins without a jump. At ramp 1 it is
        // 2.3 plus or minus 0.3, with the hand above the shoulder; the sine makes two full swings
        // per wave.
        a = 0.35 + (2.3 * rampa - 0.35) * rampa + 0.3 * rampa * std::sin(4 * pi * w);
    } else if (e.apontar > 0) {
        // A wave takes precedence over pointing. At 1 the arm is horizontal and 50 long.
        a = 0.35 + (pi / 2 - 0.35) * e.apontar;
        l = 42 + 8 * e.apontar;
    }
    braco(p, {170, 104}, 1, a, l);
    p.restore();

    if (e.estado == MascoteEstado::dormindo) {
        // The letters rise as the breath grows: the smaller one's top is at 33 when r is 0 and at
        // 31.5 when r is 0.5.
        letraZ(p, 20, {150, 36 - 3 * (r + 1)});
        letraZ(p, 28, {164, 16 - 3 * (r + 1)});
    }
    p.restore();
}

} // namespace vallora
