/*
 * Widens a framed area by its reading margin, and gives the area a text form and a hash.
 */
#include "shared/ocr/area_leitura.h"

#include <QHashFunctions>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace vallora {

namespace {

double entre0e1(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// The shortest text that reads back as the same number, with ".0" on whole
// numbers.
QString numero(double v) {
    // 0.2 stays "0.2" and 1 becomes "1.0"; exponents, infinities and NaN are left as Qt writes
    // them.
    QString t = QString::number(v, 'g', QLocale::FloatingPointShortest);
    if (std::isfinite(v) && !t.contains(u'.') && !t.contains(u'e')) {
        t += QStringLiteral(".0");
    }
    return t;
}

} // namespace

AreaLeitura AreaLeitura::comFolga() const {
    // The edges are clipped first and the size taken from them, so the result stays inside the
    // photo. With x 0.2 and width 0.6 the edges are 0.11 and 0.89, so the width becomes 0.78.
    const double esquerda = entre0e1(x - 0.15 * largura);
    const double topo = entre0e1(y - 0.5 * altura);
    const double direita = entre0e1(x + 1.15 * largura);
    const double base = entre0e1(y + 1.5 * altura);
    return {esquerda, topo, direita - esquerda, base - topo};
}

QString AreaLeitura::paraTexto() const {
    return QStringLiteral("AreaLeitura(") + numero(x) + QStringLiteral(", ") + numero(y) +
           QStringLiteral(", ") + numero(largura) + QStringLiteral(" x ") + numero(altura) +
           QStringLiteral(")");
}

size_t qHash(const AreaLeitura& area, size_t seed) noexcept {
    // Hashes the same four fields that equality compares, so equal areas get equal hashes.
    return qHashMulti(seed, area.x, area.y, area.largura, area.altura);
}

} // namespace vallora
