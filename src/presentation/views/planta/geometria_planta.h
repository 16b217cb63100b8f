#pragma once

// The geometry of the floor plan: the scene (a canvas of 2000 x 1400 units,
// origin top-left, y growing downwards), a spot's own rotated frame, hit
// tests, snapping, the bounds of all spots, rows for bulk creation and new
// spot identifiers. Pure functions over spot records and plain points; no
// state and no GUI.
//
// A spot is centred on (x, y); `largura` runs along its own x axis, `altura`
// along its own y axis, and a positive `rotacao` (degrees) turns it clockwise
// on screen.

#include "database/tables/vagas.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

namespace vallora {

class GeometriaPlanta {
public:
    GeometriaPlanta() = delete;

    static constexpr QSizeF canvas{2000, 1400};
    static constexpr QPointF centroCanvas{1000, 700};
    // Positions and sizes snap to this step.
    static constexpr double passo = 10;
    // Gap between a spot and its copy.
    static constexpr double folgaDuplicata = 10;
    // Bulk creation: spots per row, gap beside a spot, aisle between rows.
    static constexpr int vagasPorFileira = 10;
    static constexpr double vaoEntreVagas = 10;
    static constexpr double corredor = 40;
    // Resizing never makes a side shorter than this.
    static constexpr double ladoMinimo = 20;
    // The rotate buttons turn by this many degrees.
    static constexpr double passoRotacao = 15;
    // Grab radius of the resize handle and tolerance around the selected
    // spot, in screen pixels (divide by the zoom for scene units).
    static constexpr double raioAlca = 28;
    static constexpr double toleranciaSelecao = 6;
    // Bounds of a bulk creation.
    static constexpr int loteMinimo = 1;
    static constexpr int loteMaximo = 200;

    static QPointF centro(const Vaga& vaga);
    // Scene point -> the spot's local frame (origin at its centre, axes
    // turned with it), and back.
    static QPointF paraLocal(const Vaga& vaga, QPointF cena);
    static QPointF paraCena(const Vaga& vaga, QPointF local);
    // Whether the point lies on the spot grown by `folga` on every side; the
    // edge counts as inside.
    static bool contem(const Vaga& vaga, QPointF cena, double folga = 0);
    // The resize handle: the spot's own bottom-right corner, turning with it.
    static QPointF alca(const Vaga& vaga);
    // Centre of a copy beside the spot, a 10-unit gap along its own x axis
    // (the caller clamps and snaps it).
    static QPointF centroDuplicata(const Vaga& vaga);
    // A rectangle that holds every spot at any rotation (each spot's square
    // whose side is its diagonal), or nothing for no spots.
    static std::optional<QRectF> limites(const QList<Vaga>& vagas);
    // The nearest multiple of 10, halves away from zero (685 -> 690,
    // -685 -> -690).
    static double encaixar(double valor);
    static QPointF limitarAoCanvas(QPointF ponto);
    // The same angle in [0, 360).
    static double normalizarGraus(double graus);

    // `base` followed by one more than the largest number that follows
    // `base` in an existing identifier (ASCII digits only, case-sensitive),
    // at least two digits: A + {A01, A02, A7} -> A08.
    static QString proximoIdentificador(const QString& base, const QStringList& existentes);
    // The next free identifier after `identificador`: its trailing number
    // counted up, keeping its width (A09 -> A10, A99 -> A100, 007 -> 008),
    // or `proximoIdentificador` of the whole text when it ends in no digit.
    static QString sucessor(const QString& identificador, const QStringList& existentes);

    // The centres of `quantidade` spots of `tamanho` laid out in rows of 10
    // around `centroDesejado`, in creation order (rows left to right, then
    // top to bottom). The block is pushed back inside the canvas; when rows
    // of 10 would run past its bottom edge, the rows grow longer so that
    // every spot stays on the canvas. Nothing for a quantity below 1.
    static QList<QPointF> fileiras(int quantidade, QSizeF tamanho, QPointF centroDesejado);
};

} // namespace vallora
