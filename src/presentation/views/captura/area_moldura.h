#pragma once

// Where the plate's frame sits on the preview, and the same frame as a part
// of the photo (the preview covers its area: the photo scaled until both
// sides fill it, the excess cut equally on both sides).

#include "shared/ocr/area_leitura.h"

#include <QRectF>
#include <QSizeF>

namespace vallora::AreaMoldura {

// 40 wide for 13 high, 0.85 of the area's width but at most 340, centred.
QRectF naTela(const QSizeF& area);

// The frame as fractions of a photo of `proporcao` (width / height) shown
// covering `area`.
AreaLeitura naFoto(const QRectF& moldura, const QSizeF& area, double proporcao);

} // namespace vallora::AreaMoldura
