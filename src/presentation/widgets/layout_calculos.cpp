/*
 * Splits a width into equal card columns.
 */
#include "presentation/widgets/layout_calculos.h"

#include <algorithm>
#include <cmath>

namespace vallora {

GradeCalculada calcularGrade(double largura, double larguraMinima, double espaco) {
    GradeCalculada g;
    largura = std::max(0.0, largura);
    const double passo = larguraMinima + espaco;
    // Adding one gap makes up for the last card having none after it: 400 wide, minimum 150, gap
    // 12 gives floor(412 / 162) = 2 columns of 194.
    const int n = passo > 0 ? static_cast<int>(std::floor((largura + espaco) / passo)) : 1;
    g.colunas = std::clamp(n, 1, 6);
    g.larguraCartao = (largura - (g.colunas - 1) * espaco) / g.colunas;
    if (g.larguraCartao < 0)
        g.larguraCartao = 0;
    return g;
}

} // namespace vallora
