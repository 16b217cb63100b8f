/*
 * Turns changes in the view model, theme, animation progress and item size into as few paints as
 * possible. Setters and view model signals all end in one check, which compares a fresh snapshot
 * of the inputs, the transform and the size with those of the last paint, and schedules a paint
 * only on a difference. The paint takes its own snapshot and stores it for the next comparison.
 * The colour lookups at the end serve QML separately.
 */
#include "presentation/views/planta/planta_desenho_item.h"

#include "presentation/views/planta/geometria_planta.h"
#include "presentation/views/planta/planta_view_model.h"

#include <QPainter>
#include <algorithm>

namespace vallora {

PlantaDesenhoItem::PlantaDesenhoItem(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setOpaquePainting(false);
}

void PlantaDesenhoItem::setViewModel(PlantaViewModel* vm) {
    if (vm == _vm)
        return;
    if (_vm)
        disconnect(_vm, nullptr, this, nullptr);
    _vm = vm;
    if (_vm) {
        for (auto sinal : {&PlantaViewModel::desenhoMudou, &PlantaViewModel::transicaoMudou,
                           &PlantaViewModel::transformacaoMudou})
            connect(_vm, sinal, this, &PlantaDesenhoItem::_talvezRepintar);
    }
    emit viewModelChanged();
    // With no last paint to compare against, the next check cannot conclude that nothing changed.
    _ultimo.reset();
    _talvezRepintar();
}

void PlantaDesenhoItem::setProgresso(double progresso) {
    // Clamping comes before the comparison, so 1.2 set while at 1 counts as no change.
    progresso = std::clamp(progresso, 0.0, 1.0);
    if (progresso == _progresso)
        return;
    _progresso = progresso;
    emit progressoChanged();
    _talvezRepintar();
}

void PlantaDesenhoItem::setEscuro(bool escuro) {
    if (escuro == _escuro)
        return;
    _escuro = escuro;
    emit temaChanged();
    _talvezRepintar();
}

void PlantaDesenhoItem::setEsquema(const EsquemaCores& esquema) {
    _esquema = esquema;
    emit temaChanged();
    _talvezRepintar();
}

void PlantaDesenhoItem::geometryChange(const QRectF& nova, const QRectF& antiga) {
    QQuickPaintedItem::geometryChange(nova, antiga);
    if (nova.size() != antiga.size())
        _talvezRepintar();
}

EntradasPlanta PlantaDesenhoItem::entradas() const {
    EntradasPlanta e{.escuro = _escuro, .esquema = _esquema, .progresso = _progresso};
    if (!_vm)
        return e;
    e.ocupacao = _vm->ocupacao().valor();
    e.selecionadaId = _vm->selecionadaId().valor();
    e.rascunho = _vm->rascunho().valor();
    e.destacadaId = _vm->destacadaId().valor();
    e.modoEdicao = _vm->modoEdicao().valor();
    e.reservadas = _vm->reservadas().valor();
    e.emAlerta = _vm->emAlerta().valor();
    e.transicao = _vm->transicao().valor();
    return e;
}

void PlantaDesenhoItem::_talvezRepintar() {
    // The pending paint reads the inputs when it runs, so changes made until then are included.
    if (_pendente)
        return;
    const QTransform t = _vm ? _vm->transformacao().valor().toTransform() : QTransform();
    const PlantaPainter novo(entradas());
    if (_ultimo && !novo.shouldRepaint(*_ultimo) && t == _ultimaTransformacao &&
        size() == _ultimoTamanho)
        return;
    // Several changes in one turn of the event loop make one paint.
    _pendente = true;
    update();
}

void PlantaDesenhoItem::paint(QPainter* pintor) {
    _pendente = false;
    _ultimo.emplace(entradas());
    _ultimaTransformacao = _vm ? _vm->transformacao().valor().toTransform() : QTransform();
    _ultimoTamanho = size();
    if (!_vm)
        return;
    pintor->save();
    // Combined with the painter's existing transform, not replacing it, so any scaling already set
    // there still applies.
    pintor->setTransform(_ultimaTransformacao, true);
    bool inversivel = false;
    const QTransform inversa = _ultimaTransformacao.inverted(&inversivel);
    // The item's rectangle in scene units, used to skip spots out of view. Scaling by 2 then
    // shifting by 100 makes an 800 wide item show x from -50 to 350. Without an inverse, nothing
    // is skipped.
    const std::optional<QRectF> visivel =
        inversivel ? std::optional(inversa.mapRect(QRectF(QPointF(0, 0), size()))) : std::nullopt;
    _ultimo->paint(*pintor, GeometriaPlanta::canvas, visivel);
    pintor->restore();
}

namespace {

EstiloVaga estiloDoIndice(int estado, bool escuro) {
    constexpr auto estados = membrosDe<EstadoVaga>();
    // An index outside the enum, such as -1, gets the colours of a free spot instead of reading
    // past the array.
    const bool valido = estado >= 0 && estado < int(estados.size());
    return CoresVaga::estilo(valido ? estados[std::size_t(estado)] : EstadoVaga::livre, escuro);
}

} // namespace

QColor CoresPlanta::amostra(int estado, bool escuro) const {
    const EstiloVaga e = estiloDoIndice(estado, escuro);
    return e.hachurada ? e.corHachura : e.fundo;
}

QColor CoresPlanta::borda(int estado, bool escuro) const {
    return estiloDoIndice(estado, escuro).borda;
}

} // namespace vallora
