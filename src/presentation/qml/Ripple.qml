import QtQuick
import Vallora.Nucleo

// The pressed-state veil of tappable surfaces (with the corners of a
// rectangle it lies on).
Rectangle {
    property bool pressionado: false
    property color cor: AppTheme.cores.texto
    anchors.fill: parent
    radius: (parent as Rectangle)?.radius ?? 0
    color: cor
    opacity: pressionado ? 0.10 : 0
    Behavior on opacity { NumberAnimation { duration: Movimento.de(120) } }
}
