/*
 * Scales a logical rectangle to pixels, with one factor for both axes.
 */
#include "geometria.h"

namespace vallora::host {

double escalaDoDpi(std::uint32_t dpi) {
    return static_cast<double>(dpi == 0 ? dpiPadrao : dpi) / dpiPadrao;
}

Retangulo escalar(Ponto origem, Tamanho tamanho, std::uint32_t dpi) {
    const double escala = escalaDoDpi(dpi);
    const auto px = [escala](std::int32_t logico) {
        // The cast truncates toward zero: at 144 DPI the scale is 1.5, so 15 becomes 22 and -15
        // becomes -22.
        return static_cast<std::int32_t>(logico * escala);
    };
    return {{px(origem.x), px(origem.y)}, {px(tamanho.largura), px(tamanho.altura)}};
}

} // namespace vallora::host
