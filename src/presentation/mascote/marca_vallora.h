#pragma once

// The product's mark: a blue rounded square with a white letter P, as on a
// parking sign, and an amber dot. The same in both themes.

#include <QtQml/qqmlregistration.h>
#include <QQuickPaintedItem>
#include <QSizeF>

class QPainter;

namespace vallora {

// Scales a 40 by 40 design box to `tamanho` (each axis on its own) and paints.
void pintarMarca(QPainter& pintor, const QSizeF& tamanho);

// The painted item behind the QML element `MarcaVallora`.
class MarcaDesenho : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit MarcaDesenho(QQuickItem* parent = nullptr);
    void paint(QPainter* pintor) override;
};

} // namespace vallora
