import QtQuick
import Vallora.Nucleo

// Keyboard focus drawn the theme's way: a 2-wide `primaria` ring 3 outside
// its parent's shape, shown while `ativo` (a control's `visualFocus`, which
// only the keyboard gives: a tap never draws it). Put it in a control's
// background with the background's radius.
Rectangle {
    objectName: "anelFoco"
    property bool ativo: false
    property real raio: 16
    anchors.fill: parent
    anchors.margins: -3
    radius: raio + 3
    color: "transparent"
    border.width: 2
    border.color: AppTheme.cores.primaria
    visible: ativo
}
