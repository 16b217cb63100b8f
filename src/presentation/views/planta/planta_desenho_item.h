#pragma once

// The floor plan on screen: an item the size of the viewport that paints the
// scene through the view model's transform itself, so it stays sharp at any
// zoom and shows spots that lie outside the canvas. It repaints when one of
// the drawing's inputs changes (the view model's drawing, its transform and
// transition, the animation's progress, the theme), and only then.
//
// Gestures are not handled here: the page's pointer handlers call the view
// model, whose transform this item reads.

#include "presentation/shared/theme/app_theme.h"
#include "presentation/views/planta/planta_painter.h"
#include "presentation/views/planta/planta_view_model.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace vallora {

class PlantaDesenhoItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vallora::PlantaViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY
                   viewModelChanged)
    // The arrival and departure animation, 0 to 1 (1 at rest).
    Q_PROPERTY(double progresso READ progresso WRITE setProgresso NOTIFY progressoChanged)
    Q_PROPERTY(bool escuro READ escuro WRITE setEscuro NOTIFY temaChanged)
    Q_PROPERTY(vallora::EsquemaCores esquema READ esquema WRITE setEsquema NOTIFY temaChanged)

public:
    explicit PlantaDesenhoItem(QQuickItem* parent = nullptr);

    PlantaViewModel* viewModel() const { return _vm; }
    void setViewModel(PlantaViewModel* vm);
    double progresso() const { return _progresso; }
    void setProgresso(double progresso);
    bool escuro() const { return _escuro; }
    void setEscuro(bool escuro);
    EsquemaCores esquema() const { return _esquema; }
    void setEsquema(const EsquemaCores& esquema);

    // The inputs of the next paint, from the view model's current state.
    EntradasPlanta entradas() const;

    void paint(QPainter* pintor) override;

signals:
    void viewModelChanged();
    void progressoChanged();
    void temaChanged();

protected:
    void geometryChange(const QRectF& nova, const QRectF& antiga) override;

private:
    // Asks for a paint unless nothing the last one drew from has changed.
    void _talvezRepintar();

    QPointer<PlantaViewModel> _vm;
    double _progresso = 1;
    bool _escuro = false;
    EsquemaCores _esquema;
    std::optional<PlantaPainter> _ultimo;
    QTransform _ultimaTransformacao;
    QSizeF _ultimoTamanho;
    bool _pendente = false;
};

// The spot states' colours for QML (the legend's swatches), as the plan
// paints them. States by their member's index.
class CoresPlanta : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit CoresPlanta(QObject* parent = nullptr)
        : QObject(parent) {}

    // A swatch's fill: the hatch colour of a hatched state, else its fill.
    Q_INVOKABLE QColor amostra(int estado, bool escuro) const;
    Q_INVOKABLE QColor borda(int estado, bool escuro) const;
};

} // namespace vallora
