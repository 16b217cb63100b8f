#pragma once

#include <QList>
#include <QString>

namespace vallora {

enum class Orientation { portrait, landscape };

// The device classes a screen may have a layout for, in declaration order,
// each with a nominal size and orientation.
enum class DeviceType {
    wideScreen,
    desktop,
    mobileVertical,
    mobileHorizontal,
    tabletVertical,
    tabletHorizontal,
};

struct DeviceTypeInfo {
    double width;
    double height;
    Orientation orientation;
};

DeviceTypeInfo dadosDe(DeviceType tipo);
QString textoDe(DeviceType tipo);
QList<DeviceType> todosOsDeviceTypes();

// The member of `types` (never empty) whose nominal size is nearest to
// (width, height), a different orientation costing 1000 more; ties go to the
// earlier one.
DeviceType getNearestDeviceType(Orientation orientation, const QList<DeviceType>& types,
                                double width, double height);

// The space a screen really gets and its device class.
class DeviceInfo {
public:
    DeviceInfo(double height, double width, Orientation orientation);

    double height() const noexcept { return _height; }
    double width() const noexcept { return _width; }
    Orientation orientation() const noexcept { return _orientation; }
    DeviceType deviceType() const noexcept { return _deviceType; }

private:
    double _height;
    double _width;
    Orientation _orientation;
    DeviceType _deviceType;
};

} // namespace vallora
