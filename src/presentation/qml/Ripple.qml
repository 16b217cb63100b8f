import QtQuick
import Vallora.Nucleo

// The pressed-state veil of tappable surfaces.
Rectangle {
    property bool pressionado: false
    property color cor: AppTheme.cores.texto
    anchors.fill: parent
    radius: parent.radius !== undefined ? parent.radius : 0
    color: cor
    opacity: pressionado ? 0.10 : 0
    Behavior on opacity { NumberAnimation { duration: Movimento.de(120) } }
}
