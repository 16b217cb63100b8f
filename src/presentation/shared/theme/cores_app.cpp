/*
 * Holds the light and dark colour sets, finds the set in force around an object, and blends two
 * sets. Building, blending and comparing all treat a set as an array of 25 colours, with `emOrdem`
 * and `deOrdem` converting between named members and positions. That shared order is what keeps
 * every colour under its right name.
 */
#include "presentation/shared/theme/cores_app.h"

#include "presentation/shared/theme/app_theme.h"

#include <QQmlEngine>
#include <algorithm>
#include <cmath>

namespace vallora {

namespace {

// Position alone decides which member a value lands in: the first is `primaria`, the eighth
// `fundo`. A list that is too short still compiles and leaves the last colours fully transparent.
CoresApp deArgb(const std::array<QRgb, CoresApp::quantidade>& argb) {
    std::array<QColor, CoresApp::quantidade> cores;
    for (int i = 0; i < CoresApp::quantidade; ++i)
        cores[static_cast<std::size_t>(i)] = QColor::fromRgba(argb[static_cast<std::size_t>(i)]);
    return CoresApp::deOrdem(cores);
}

// Rounds to the nearest whole channel value, so `t` of 1 gives exactly `b`. Halfway from 30 to 143
// is 86.5, which becomes 87.
int misturar(int a, int b, double t) {
    return static_cast<int>(std::lround(a + (b - a) * t));
}

} // namespace

CoresApp CoresApp::claro() {
    // Built once, on the first call; callers get a copy.
    static const CoresApp cores = deArgb({
        0xFF1E3A8A, 0xFFFFFFFF, 0xFFDBE4F7, 0xFFF59E0B, 0xFF1F1300, 0xFFFEF3C7, 0xFF78350F,
        0xFFF4F5F7, 0xFFFFFFFF, 0xFFEAEDF2, 0xFF0F172A, 0xFF3F4A5C, 0xFFC9CFD8, 0xFF475569,
        0xFFE2E8F0, 0xFF166534, 0xFFB91C1C, 0xFFFEE2E2, 0xFF7F1D1D, 0xFFEDE9FE, 0xFF4C1D95,
        0xFF1E40AF, 0xFFE2E8F0, 0xFF0F172A, 0xFFFFFFFF,
    });
    return cores;
}

CoresApp CoresApp::escuro() {
    // Same positions as in `claro`, so that a blend pairs each colour with its counterpart.
    static const CoresApp cores = deArgb({
        0xFF8FB3FF, 0xFF0B1220, 0xFF1E3A8A, 0xFFFBBF24, 0xFF1F1300, 0xFF3A2A06, 0xFFFDE68A,
        0xFF0B0F17, 0xFF141A24, 0xFF1C2431, 0xFFF8FAFC, 0xFFB6C2D2, 0xFF2E3A4B, 0xFF64748B,
        0xFF243042, 0xFF4ADE80, 0xFFF87171, 0xFF3B1111, 0xFFFECACA, 0xFF2E1065, 0xFFDDD6FE,
        0xFF60A5FA, 0xFF2E3A4B, 0xFF1E293B, 0xFFF8FAFC,
    });
    return cores;
}

// Returns a copy, blended if a fade is running, that does not follow later changes. Unlike
// `AppTheme::create`, it installs no theme when the engine has none.
CoresApp CoresApp::de(const QObject* objeto) {
    if (objeto != nullptr) {
        if (QQmlEngine* engine = qmlEngine(objeto)) {
            if (auto* tema = AppTheme::instanciaDe(engine))
                return tema->cores();
        }
    }
    return claro();
}

CoresApp CoresApp::lerp(const CoresApp* outro, double t) const {
    if (outro == nullptr)
        return *this;
    // Values outside the range would push channels beyond 0 to 255.
    t = std::clamp(t, 0.0, 1.0);
    const auto de = emOrdem();
    const auto para = outro->emOrdem();
    std::array<QColor, quantidade> resultado;
    for (std::size_t i = 0; i < resultado.size(); ++i) {
        const QRgb a = de[i].rgba();
        const QRgb b = para[i].rgba();
        resultado[i] = QColor(misturar(qRed(a), qRed(b), t), misturar(qGreen(a), qGreen(b), t),
                              misturar(qBlue(a), qBlue(b), t), misturar(qAlpha(a), qAlpha(b), t));
    }
    return deOrdem(resultado);
}

// A new colour needs a place here, the same index in `deOrdem`, a value in both sets and a higher
// `quantidade`.
std::array<QColor, CoresApp::quantidade> CoresApp::emOrdem() const {
    return {
        primaria,    sobrePrimaria, primariaSuave, destaque,       sobreDestaque,  alertaFundo,
        alertaTexto, fundo,         superficie,    superficieAlta, texto,          textoSecundario,
        borda,       contorno,      divisor,       sucesso,        erro,           erroFundo,
        erroTexto,   reservaFundo,  reservaTexto,  ocupacao,       ocupacaoTrilha, realce,
        sobreRealce};
}

// The exact inverse of `emOrdem`. Two swapped indexes would compile and exchange two colours in
// both themes and in every blend.
CoresApp CoresApp::deOrdem(const std::array<QColor, quantidade>& c) {
    CoresApp r;
    r.primaria = c[0];
    r.sobrePrimaria = c[1];
    r.primariaSuave = c[2];
    r.destaque = c[3];
    r.sobreDestaque = c[4];
    r.alertaFundo = c[5];
    r.alertaTexto = c[6];
    r.fundo = c[7];
    r.superficie = c[8];
    r.superficieAlta = c[9];
    r.texto = c[10];
    r.textoSecundario = c[11];
    r.borda = c[12];
    r.contorno = c[13];
    r.divisor = c[14];
    r.sucesso = c[15];
    r.erro = c[16];
    r.erroFundo = c[17];
    r.erroTexto = c[18];
    r.reservaFundo = c[19];
    r.reservaTexto = c[20];
    r.ocupacao = c[21];
    r.ocupacaoTrilha = c[22];
    r.realce = c[23];
    r.sobreRealce = c[24];
    return r;
}

} // namespace vallora
