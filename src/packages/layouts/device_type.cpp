/*
 * Turns a measured space into a device class in two independent ways. `classificar` applies fixed
 * width and height limits and feeds `DeviceInfo`, while `getNearestDeviceType` compares the space
 * with the nominal sizes in `dadosDe` and can only answer a type from the given list.
 */
#include "packages/layouts/device_type.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>

namespace vallora {

DeviceTypeInfo dadosDe(DeviceType tipo) {
    switch (tipo) {
    case DeviceType::wideScreen:
        return {2560, 1440, Orientation::landscape};
    case DeviceType::desktop:
        return {1920, 1080, Orientation::landscape};
    case DeviceType::mobileVertical:
        return {360, 640, Orientation::portrait};
    case DeviceType::mobileHorizontal:
        return {640, 360, Orientation::landscape};
    case DeviceType::tabletVertical:
        return {800, 1280, Orientation::portrait};
    case DeviceType::tabletHorizontal:
        return {1280, 800, Orientation::landscape};
    }
    // Reached only by a value outside the enum, since every member returns above.
    return {0, 0, Orientation::portrait};
}

QString textoDe(DeviceType tipo) {
    switch (tipo) {
    case DeviceType::wideScreen:
        return QStringLiteral("wideScreen");
    case DeviceType::desktop:
        return QStringLiteral("desktop");
    case DeviceType::mobileVertical:
        return QStringLiteral("mobileVertical");
    case DeviceType::mobileHorizontal:
        return QStringLiteral("mobileHorizontal");
    case DeviceType::tabletVertical:
        return QStringLiteral("tabletVertical");
    case DeviceType::tabletHorizontal:
        return QStringLiteral("tabletHorizontal");
    }
    return {};
}

QList<DeviceType> todosOsDeviceTypes() {
    return {DeviceType::wideScreen,       DeviceType::desktop,        DeviceType::mobileVertical,
            DeviceType::mobileHorizontal, DeviceType::tabletVertical, DeviceType::tabletHorizontal};
}

DeviceType getNearestDeviceType(Orientation orientation, const QList<DeviceType>& types,
                                double width, double height) {
    // The caller must rule out an empty list first, as `LayoutViewManager::escolher` does; release
    // builds usually compile this check out.
    Q_ASSERT_X(!types.isEmpty(), "getNearestDeviceType", "the list of types is empty");
    DeviceType melhor = types.constFirst();
    double menorCusto = INFINITY;
    for (const DeviceType tipo : types) {
        const DeviceTypeInfo dados = dadosDe(tipo);
        // For 1000 x 700 landscape, `mobileVertical` costs 640 + 60 + 1000 = 1700 and `desktop`
        // 920 + 380 = 1300, so `desktop` wins although its size alone is further away.
        const double custo = std::abs(dados.width - width) + std::abs(dados.height - height) +
                             (dados.orientation != orientation ? 1000.0 : 0.0);
        // Strictly less, so a tie keeps the earlier type.
        if (custo < menorCusto) {
            menorCusto = custo;
            melhor = tipo;
        }
    }
    return melhor;
}

namespace {

// Height comes before width here. The order of the tests matters, because each one relies on the
// limits already ruled out above it.
DeviceType classificar(double h, double w, Orientation o) {
    const double menorLado = std::min(h, w);
    if (w < 600)
        return DeviceType::mobileVertical;
    // The width is at least 600 by now, so only the height can be below 500: 800 x 400 is
    // `mobileHorizontal`.
    if (menorLado < 500)
        return DeviceType::mobileHorizontal;
    // Only widths from 600 up to 900 depend on the orientation, which is passed in and not derived
    // from the two sides.
    if (w < 900)
        return o == Orientation::portrait ? DeviceType::tabletVertical
                                          : DeviceType::mobileHorizontal;
    if (w < 1200)
        return DeviceType::tabletHorizontal;
    if (w < 2200)
        return DeviceType::desktop;
    return DeviceType::wideScreen;
}

} // namespace

DeviceInfo::DeviceInfo(double height, double width, Orientation orientation)
    : _height(height)
    , _width(width)
    , _orientation(orientation)
    , _deviceType(classificar(height, width, orientation)) {}

} // namespace vallora
