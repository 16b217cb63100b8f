/*
 * Holds the space, orientation and layout names set from QML and derives the answers from them on
 * each read. Nothing derived is stored: a setter that changes a value emits `mudou`, which makes
 * bindings read `deviceType` and `escolhido` again.
 */
#include "packages/layouts/seletor_layout.h"

#include "packages/layouts/layout_view_manager.h"

#include <optional>

namespace vallora {

namespace {

// Exact, case-sensitive match against the names `textoDe` gives; an unknown name yields nothing.
std::optional<DeviceType> tipoPeloNome(const QString& nome) {
    for (const DeviceType tipo : todosOsDeviceTypes()) {
        if (textoDe(tipo) == nome)
            return tipo;
    }
    return std::nullopt;
}

} // namespace

void SeletorLayout::definirLargura(double v) {
    // Setting an equal value emits nothing, which spares the bindings a needless new choice.
    if (v == _largura)
        return;
    _largura = v;
    emit mudou();
}

void SeletorLayout::definirAltura(double v) {
    if (v == _altura)
        return;
    _altura = v;
    emit mudou();
}

void SeletorLayout::definirRetrato(bool v) {
    if (v == _retrato)
        return;
    _retrato = v;
    emit mudou();
}

void SeletorLayout::definirTipos(const QStringList& v) {
    if (v == _tipos)
        return;
    _tipos = v;
    emit mudou();
}

QString SeletorLayout::deviceType() const {
    const auto orientacao = _retrato ? Orientation::portrait : Orientation::landscape;
    return textoDe(DeviceInfo(_altura, _largura, orientacao).deviceType());
}

QString SeletorLayout::escolhido() const {
    // Each builder returns its own name, so `build` answers the chosen key. Unknown names are
    // skipped. With "mobileVertical" and "desktop" at 1000 wide and 700 high, landscape, the class
    // is `tabletHorizontal`, which is no key, so the nearest one, "desktop", is answered.
    LayoutViewManager<QString>::Telas telas;
    for (const QString& nome : _tipos) {
        if (const auto tipo = tipoPeloNome(nome))
            telas.append({*tipo, [nome] {
                              return nome;
                          }});
    }
    const auto orientacao = _retrato ? Orientation::portrait : Orientation::landscape;
    return LayoutViewManager<QString>(telas).build(_altura, _largura, orientacao);
}

QStringList SeletorLayout::tiposMobile() {
    return {textoDe(DeviceType::mobileVertical), textoDe(DeviceType::mobileHorizontal),
            textoDe(DeviceType::tabletVertical)};
}

QStringList SeletorLayout::tiposDesktop() {
    return {textoDe(DeviceType::tabletHorizontal), textoDe(DeviceType::desktop),
            textoDe(DeviceType::wideScreen)};
}

} // namespace vallora
