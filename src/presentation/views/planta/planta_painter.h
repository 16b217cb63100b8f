#pragma once

// Drawing the floor plan: the grid of the 2000 x 1400 scene, then every spot
// with its state's colours, its vehicle, its label and its marks (category,
// reservation, long stay), the selection, the resize handle and the
// highlight; vehicles glide into the spots they arrive at and drive out of
// the ones they leave.
//
// `PlantaPainter` is a plain function of its inputs over a QPainter in scene
// units: the item on screen (`PlantaDesenhoItem`) hands it the view's
// transform, the tests a QImage.

#include "domain/enums/enums.h"
#include "domain/relatorios/ocupacao.h"
#include "presentation/shared/theme/app_theme.h"
#include "presentation/views/planta/calculos_planta.h"

#include <QColor>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <optional>

class QPainter;

namespace vallora {

// The look of one spot state.
struct EstiloVaga {
    QColor fundo;
    QColor borda;
    QColor texto;
    bool tracejada = false;
    bool hachurada = false;
    QColor corHachura; // only when `hachurada`

    friend bool operator==(const EstiloVaga&, const EstiloVaga&) = default;
};

// The colours of the plan: each spot state in the light and the dark theme
// (the legend's swatches too), and the fixed colours of the marks.
class CoresVaga {
public:
    CoresVaga() = delete;

    static EstiloVaga estilo(EstadoVaga estado, bool escuro);

    static constexpr QRgb destaque = 0xFFF59E0B; // highlight and selection
    static constexpr QRgb permanencia = 0xFFDC2626;
    static constexpr QRgb reserva = 0xFF6A1B9A;
    static constexpr QRgb pcd = 0xFF1565C0;
    static constexpr QRgb idoso = 0xFFB26A00;
    static constexpr QRgb anel = 0xFFFFFFFF;
    static constexpr QRgb fundoClaro = 0xFFE4E8EE;
    static constexpr QRgb fundoEscuro = 0xFF0F141D;
};

// A cubic Bézier timing curve from (0, 0) to (1, 1) with control points
// (x1, y1) and (x2, y2): the y at which the curve's x is `t` (t held in
// [0, 1]).
double curvaBezier(double x1, double y1, double x2, double y2, double t);
// The vehicles' curves: an arrival settles with a slight overshoot, a
// departure speeds up.
double easeOutBackPlanta(double t);
double easeInCubicPlanta(double t);

// The whole animation lasts this long at full motion; a departure is over
// by 300 of it.
inline constexpr int duracaoAnimacaoMs = 380;
inline constexpr int duracaoSaidaMs = 300;

// One frame of a vehicle's arrival or departure, in the spot's frame:
// `deslocamento` along the spot's own y axis, as a multiple of its height
// (positive towards the vehicle's rear), the scale and the opacity; nothing
// is drawn when `visivel` is false.
struct QuadroVeiculo {
    bool visivel = true;
    double deslocamento = 0;
    double escala = 1;
    double opacidade = 1;

    friend bool operator==(const QuadroVeiculo&, const QuadroVeiculo&) = default;
};

// The frame at progress t (0 to 1 over the 380 ms): an arriving vehicle
// comes from 1.2 heights behind the spot, growing from 0.92 to its size; a
// leaving one drives 1.2 heights forward by 300 ms, fading over the last
// 30 % of its way.
QuadroVeiculo animacaoVeiculo(bool chegando, double t);

// A car or a motorcycle seen from above, front up, in any colour, scaled
// into a box centred on the painter's origin (a box wider than tall turns it
// by 90 degrees). Below opacity 1 it is composited as one layer.
class DesenhoVeiculo {
public:
    DesenhoVeiculo() = delete;

    static constexpr QSizeF tamanhoCarro{40, 80};
    static constexpr QSizeF tamanhoMoto{16, 40};

    static void desenhar(QPainter& pintor, QSizeF caixa, const QColor& cor, TipoVeiculo tipo,
                         double opacidade = 1);
};

// Everything one drawing of the plan shows (the floor-plan view model's
// drawing inputs, the theme and the animation's progress).
struct EntradasPlanta {
    QList<OcupacaoVaga> ocupacao{};
    QString selecionadaId{}; // empty: none
    std::optional<Vaga> rascunho{};
    QString destacadaId{}; // empty: none
    bool modoEdicao = false;
    bool escuro = false;
    EsquemaCores esquema{};
    QSet<QString> reservadas{};
    QSet<QString> emAlerta{};
    TransicaoVagas transicao{};
    double progresso = 1;
};

class PlantaPainter {
public:
    explicit PlantaPainter(EntradasPlanta entradas)
        : _e(std::move(entradas)) {}

    const EntradasPlanta& entradas() const { return _e; }

    // Draws the scene in scene units through the painter's transform: the
    // grid over `tamanho` (the canvas), then every spot in list order (later
    // ones over earlier ones), wherever it lies. With `visivel` (the scene
    // rectangle on screen) the spots and grid lines outside it are skipped.
    void paint(QPainter& pintor, QSizeF tamanho = {2000, 1400},
               std::optional<QRectF> visivel = std::nullopt) const;

    // False only when every input equals the previous painter's (the lists
    // are shared, so an unchanged one compares at once).
    bool shouldRepaint(const PlantaPainter& anterior) const;

private:
    void _grade(QPainter& p, QSizeF tamanho, const std::optional<QRectF>& visivel) const;
    void _vaga(QPainter& p, const OcupacaoVaga& entrada, const Vaga& g) const;
    void _veiculo(QPainter& p, const OcupacaoVaga& entrada, double w, double h) const;
    void _rotulo(QPainter& p, const OcupacaoVaga& entrada, const Vaga& g,
                 const EstiloVaga& estilo) const;
    void _marcas(QPainter& p, const Vaga& g, bool alerta) const;

    EntradasPlanta _e;
};

} // namespace vallora
