/*
 * Draws the exit's check mark as a pure function of one progress value. quadroMarca turns progress
 * into a circle scale and a tick fraction, trechoTique cuts the tick's path to that fraction, and
 * pintarMarca puts both on a painter. The QML item only stores progress, diameter and colours, and
 * asks for a repaint when one of them changes. Nothing here advances time, so whoever sets the
 * progress drives the animation.
 */
#include "presentation/views/saida/marca_confirmacao.h"

#include <QEasingCurve>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <array>

namespace vallora {

namespace {

double limitar(double x) {
    return std::clamp(x, 0.0, 1.0);
}

// The tick's corners as fractions of its box.
constexpr std::array<QPointF, 3> kTique{QPointF(0.28, 0.52), QPointF(0.44, 0.68),
                                        QPointF(0.74, 0.36)};
constexpr double kLarguraTique = 9;

} // namespace

// With u = x − 1 the cubic gives 0 at x = 0 and 1 at x = 1, and peaks near 1.10 at about x = 0.58.
// Input is not clamped here, so callers must do it.
double easeOutBack(double x) {
    // The overshoot of the usual curve (about 10 % past the end).
    constexpr double s = 1.70158;
    const double u = x - 1;
    return 1 + (s + 1) * u * u * u + s * u * u;
}

double easeOut(double x) {
    // The standard ease-out: a cubic Bézier from (0, 0) through (0, 0) and
    // (0.58, 1) to (1, 1).
    static const QEasingCurve curva = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
        return c;
    }();
    return curva.valueForProgress(limitar(x));
}

// Both parts finish before progress reaches 1: the circle settles at 360 / 520 ≈ 0.69 and the tick
// at 400 / 520 ≈ 0.77. At 0.5, t is 260 ms and the scale is about 1.04, past full size, while the
// tick is partly drawn.
QuadroMarca quadroMarca(double progresso) {
    const double t = limitar(progresso) * double(duracaoMarca.count());
    QuadroMarca q;
    q.escala = 0.4 + 0.6 * easeOutBack(limitar(t / 360.0));
    q.tracado = easeOut(limitar((t - 140.0) / 260.0));
    return q;
}

QPainterPath trechoTique(double fracao, QSizeF caixa) {
    QPainterPath caminho;
    // Written as a negated comparison so that NaN also gives the empty path.
    if (!(fracao > 0))
        return caminho;
    std::array<QPointF, 3> p;
    for (size_t i = 0; i < p.size(); ++i)
        p[i] = QPointF(kTique[i].x() * caixa.width(), kTique[i].y() * caixa.height());
    const double total = QLineF(p[0], p[1]).length() + QLineF(p[1], p[2]).length();
    // Progress is measured in length, not in corners, so the pen moves evenly over the two unequal
    // strokes. In a 100 × 100 box they measure about 22.6 and 43.9; at 0.5 the first is complete
    // and the second stops about 24 % along, near (51.3, 60.3).
    double resta = limitar(fracao) * total;
    caminho.moveTo(p[0]);
    for (size_t i = 1; i < p.size() && resta > 0; ++i) {
        const QLineF trecho(p[i - 1], p[i]);
        // A zero-length stroke takes this branch, which keeps the division below from having a
        // zero divisor.
        if (resta >= trecho.length()) {
            caminho.lineTo(p[i]);
            resta -= trecho.length();
        } else {
            caminho.lineTo(trecho.pointAt(resta / trecho.length()));
            resta = 0;
        }
    }
    return caminho;
}

void pintarMarca(QPainter& pintor, const QRectF& area, double diametro, double progresso,
                 const QColor& corCirculo, const QColor& corTique) {
    const QuadroMarca q = quadroMarca(progresso);
    const double d = diametro * q.escala;
    const QRectF caixa(area.center().x() - d / 2, area.center().y() - d / 2, d, d);
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(corCirculo);
    pintor.drawEllipse(caixa);
    // The path is built from the origin in the already scaled box, then moved to the box's corner,
    // so the tick grows with the circle. The pen width is scaled separately below.
    const QPainterPath tique = trechoTique(q.tracado, caixa.size()).translated(caixa.topLeft());
    if (!tique.isEmpty()) {
        QPen caneta(corTique, kLarguraTique * q.escala, Qt::SolidLine, Qt::RoundCap,
                    Qt::RoundJoin);
        pintor.setPen(caneta);
        pintor.setBrush(Qt::NoBrush);
        pintor.drawPath(tique);
    }
    pintor.restore();
}

MarcaConfirmacaoItem::MarcaConfirmacaoItem(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // At the default 104 the item is 116.48 wide, while the circle peaks at about 1.06 × 104 ≈
    // 110.2.
    setImplicitSize(_diametro * folga, _diametro * folga);
}

void MarcaConfirmacaoItem::setDiametro(double diametro) {
    if (diametro == _diametro)
        return;
    _diametro = diametro;
    setImplicitSize(_diametro * folga, _diametro * folga);
    emit diametroChanged();
    update();
}

void MarcaConfirmacaoItem::setProgresso(double progresso) {
    // Clamping comes before the comparison, so a value of 1.3 on a finished mark counts as
    // unchanged and causes no signal or repaint.
    progresso = limitar(progresso);
    if (progresso == _progresso)
        return;
    _progresso = progresso;
    emit progressoChanged();
    update();
}

void MarcaConfirmacaoItem::setCorCirculo(const QColor& cor) {
    if (cor == _corCirculo)
        return;
    _corCirculo = cor;
    emit coresChanged();
    update();
}

void MarcaConfirmacaoItem::setCorTique(const QColor& cor) {
    if (cor == _corTique)
        return;
    _corTique = cor;
    emit coresChanged();
    update();
}

void MarcaConfirmacaoItem::paint(QPainter* pintor) {
    pintarMarca(*pintor, QRectF(0, 0, width(), height()), _diametro, _progresso, _corCirculo,
                _corTique);
}

} // namespace vallora
