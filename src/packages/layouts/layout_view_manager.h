#pragma once

#include "packages/layouts/device_type.h"

#include <QList>
#include <functional>
#include <optional>
#include <utility>

namespace vallora {

// Chooses between a screen's layouts from the space the screen really gets
// (inside the side navigation: the width left beside the rail) and the whole
// window's orientation. `Element` is whatever a builder makes (in the app, the
// page's QML component). The choice is made again on every layout pass.
template <typename Element> class LayoutViewManager {
public:
    using Builder = std::function<Element()>;
    // Insertion-ordered: ties in the nearest-type search go to the earlier key.
    using Telas = QList<std::pair<DeviceType, Builder>>;

    explicit LayoutViewManager(Telas telas)
        : _telas(std::move(telas)) {}

    const Telas& telas() const noexcept { return _telas; }

    // The key chosen for the space: the exact device class when it is a key,
    // else the nearest one; none without keys.
    std::optional<DeviceType> escolher(double height, double width, Orientation orientation) const {
        if (_telas.isEmpty())
            return std::nullopt;
        const DeviceInfo info(height, width, orientation);
        QList<DeviceType> chaves;
        for (const auto& [tipo, builder] : _telas) {
            if (tipo == info.deviceType())
                return tipo;
            chaves.append(tipo);
        }
        return getNearestDeviceType(orientation, chaves, width, height);
    }

    // The chosen builder's result, or an empty element when there is none.
    Element build(double height, double width, Orientation orientation) const {
        const auto tipo = escolher(height, width, orientation);
        if (!tipo)
            return Element{};
        for (const auto& [chave, builder] : _telas) {
            if (chave == *tipo)
                return builder ? builder() : Element{};
        }
        return Element{};
    }

private:
    Telas _telas;
};

// The usual map: the phone classes and the portrait tablet take the mobile
// layout, the landscape tablet, the desktop and the wide screen the desktop
// one.
template <typename Element>
typename LayoutViewManager<Element>::Telas telasPorAparelho(std::function<Element()> mobile,
                                                            std::function<Element()> desktop) {
    return {
        {DeviceType::mobileVertical, mobile}, {DeviceType::mobileHorizontal, mobile},
        {DeviceType::tabletVertical, mobile}, {DeviceType::tabletHorizontal, desktop},
        {DeviceType::desktop, desktop},       {DeviceType::wideScreen, desktop},
    };
}

} // namespace vallora
