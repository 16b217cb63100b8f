import QtQuick
import Vallora.Nucleo

// A divider: one pixel of `divisor`.
Rectangle {
    implicitWidth: 200
    implicitHeight: 1
    color: AppTheme.cores.divisor
}
