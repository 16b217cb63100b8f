/*
 * Paints the mark with vector paths in a fixed 40 by 40 box, scaled to the item's size on each
 * paint. Paint order matters: the background first, then the letter, then the dot over the
 * letter's upper right.
 */
#include "presentation/mascote/marca_vallora.h"

#include <QPainter>
#include <QPainterPath>

namespace vallora {

void pintarMarca(QPainter& p, const QSizeF& tamanho) {
    if (tamanho.width() <= 0 || tamanho.height() <= 0)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // An 80 by 40 target gives factors 2 and 1, so the corners stretch with the width.
    p.scale(tamanho.width() / 40.0, tamanho.height() / 40.0);

    QPainterPath fundo;
    fundo.addRoundedRect(QRectF(0, 0, 40, 40), 10, 10);
    p.fillPath(fundo, QColor::fromRgba(0xFF1E3A8A));

    QPainterPath letra;
    letra.setFillRule(Qt::OddEvenFill);
    letra.moveTo(13, 30);
    letra.lineTo(13, 10);
    letra.lineTo(21.2, 10);
    letra.cubicTo(25.8, 10, 28.6, 12.6, 28.6, 16.6);
    letra.cubicTo(28.6, 20.6, 25.8, 23.2, 21.2, 23.2);
    letra.lineTo(17.6, 23.2);
    letra.lineTo(17.6, 30);
    letra.closeSubpath();
    // The second outline lies inside the first, so the odd-even rule leaves it unfilled and the
    // background shows through.
    letra.moveTo(17.6, 14);
    letra.lineTo(17.6, 19.4);
    letra.lineTo(21, 19.4);
    letra.cubicTo(22.9, 19.4, 24, 18.4, 24, 16.7);
    letra.cubicTo(24, 15, 22.9, 14, 21, 14);
    letra.closeSubpath();
    p.fillPath(letra, Qt::white);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(0xFFF59E0B));
    p.drawEllipse(QPointF(28.4, 10.8), 3, 3);
    p.restore();
}

MarcaDesenho::MarcaDesenho(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void MarcaDesenho::paint(QPainter* pintor) {
    pintarMarca(*pintor, size());
}

} // namespace vallora
