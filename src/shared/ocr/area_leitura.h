#pragma once

// The framed area of a photo, as fractions (0 to 1) of its width and height.

#include <QString>
#include <cstddef>

namespace vallora {

struct AreaLeitura {
    double x = 0;       // left edge
    double y = 0;       // top edge
    double largura = 0; // width
    double altura = 0;  // height

    // The area widened by the reading margin (15 % of the width on each side,
    // half the height above and below), clipped to the photo.
    AreaLeitura comFolga() const;

    // AreaLeitura(0.2, 0.4, 0.6 x 0.1)
    QString paraTexto() const;

    friend bool operator==(const AreaLeitura&, const AreaLeitura&) = default;
};

size_t qHash(const AreaLeitura& area, size_t seed = 0) noexcept;

} // namespace vallora
