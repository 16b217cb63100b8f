/*
 * Places the plate's frame on the preview and converts it into fractions of the photo.
 */
#include "presentation/views/captura/area_moldura.h"

#include <algorithm>

namespace vallora::AreaMoldura {

QRectF naTela(const QSizeF& area) {
    const double w = std::min(0.85 * area.width(), 340.0);
    const double h = w / 3.076923076923077;
    return {(area.width() - w) / 2, (area.height() - h) / 2, w, h};
}

AreaLeitura naFoto(const QRectF& moldura, const QSizeF& area, double proporcao) {
    const double W = area.width();
    const double H = area.height();
    // A 400x800 area with proportion 0.75 gives a 600x800 photo, 100 hidden per side; a frame at
    // left 30 becomes 130/600.
    const double a = proporcao < W / H ? W : H * proporcao;
    const double b = a / proporcao;
    return {(moldura.left() - (W - a) / 2) / a, (moldura.top() - (H - b) / 2) / b,
            moldura.width() / a, moldura.height() / b};
}

} // namespace vallora::AreaMoldura
