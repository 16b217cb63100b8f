#pragma once

// The mascot, a friendly tyre with a face, arms and legs, painted with plain
// QPainter calls so that it can be drawn anywhere (a Qt Quick item, a QImage).

#include "presentation/mascote/nivel_animacao.h"

#include <QSizeF>

class QPainter;

namespace vallora {

struct EntradaMascote {
    MascoteEstado estado = MascoteEstado::neutro;
    double respiracao = 0; // -1..1, already scaled by the breathing speed
    double piscada = 0;    // 0 open .. 1 closed
    double aceno = -1;     // -1 when no wave plays, else the wave's value 0..1
    double apontar = 0;    // 0..1
    double pulo = 0;       // 0..1

    friend bool operator==(const EntradaMascote&, const EntradaMascote&) = default;
};

// The design box is 240 by 240 units, scaled uniformly to fit `tamanho`,
// centred and shifted 20 units right.
void pintarMascote(QPainter& pintor, const QSizeF& tamanho, const EntradaMascote& entrada);

// Where a design point lands on a canvas of `tamanho` (for tests and hit areas).
QPointF pontoMascote(const QSizeF& tamanho, const QPointF& design);

} // namespace vallora
