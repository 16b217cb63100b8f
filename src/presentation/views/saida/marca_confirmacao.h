#pragma once

// The check mark of the exit's confirmation: a circle that pops in,
// overshooting slightly, and a tick drawn stroke by stroke inside it. One
// progress value v (0 to 1, 520 ms of animation at full motion; 1 at once at
// any other level) gives both.

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>
#include <chrono>

class QPainter;

namespace vallora {

// The usual curves of these names (x and the result from 0 to 1; ease-out
// back passes 1 before it settles).
double easeOutBack(double x);
double easeOut(double x);

struct QuadroMarca {
    double escala = 1; // of the circle (and the tick with it)
    double tracado = 1; // the drawn fraction of the tick
};

constexpr std::chrono::milliseconds duracaoMarca{520};

// The frame at progress v: with t = v × 520 ms, the circle scales to
// 0.4 + 0.6 × easeOutBack(t / 360) (clamped) and the tick is drawn from 140 ms
// to 400 ms, easeOut((t − 140) / 260) (clamped).
QuadroMarca quadroMarca(double progresso);

// The first `fracao` of the tick's open path in a box of `caixa`:
// (0.28 w, 0.52 h) to (0.44 w, 0.68 h) to (0.74 w, 0.36 h). Empty at 0 or less.
QPainterPath trechoTique(double fracao, QSizeF caixa);

// Paints the frame centred in `area`: the circle `diametro` across at full
// size, scaled, and the tick 9 px wide (at full size) with round caps and
// joins. The area leaves room for the overshoot.
void pintarMarca(QPainter& pintor, const QRectF& area, double diametro, double progresso,
                 const QColor& corCirculo, const QColor& corTique);

// The QML element: the circle and its tick at `progresso`. Its implicit size
// leaves room around the circle for the overshoot.
class MarcaConfirmacaoItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(MarcaConfirmacao)
    Q_PROPERTY(double progresso READ progresso WRITE setProgresso NOTIFY progressoChanged)
    Q_PROPERTY(double diametro READ diametro WRITE setDiametro NOTIFY diametroChanged)
    Q_PROPERTY(QColor corCirculo READ corCirculo WRITE setCorCirculo NOTIFY coresChanged)
    Q_PROPERTY(QColor corTique READ corTique WRITE setCorTique NOTIFY coresChanged)

public:
    explicit MarcaConfirmacaoItem(QQuickItem* parent = nullptr);

    // The largest scale of the pop-in, with a margin.
    static constexpr double folga = 1.12;

    double progresso() const { return _progresso; }
    void setProgresso(double progresso);
    double diametro() const { return _diametro; }
    void setDiametro(double diametro);
    QColor corCirculo() const { return _corCirculo; }
    void setCorCirculo(const QColor& cor);
    QColor corTique() const { return _corTique; }
    void setCorTique(const QColor& cor);

    void paint(QPainter* pintor) override;

signals:
    void progressoChanged();
    void diametroChanged();
    void coresChanged();

private:
    double _progresso = 1;
    double _diametro = 104;
    QColor _corCirculo;
    QColor _corTique;
};

} // namespace vallora
