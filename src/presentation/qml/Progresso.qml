import QtQuick
import Vallora.Nucleo

// A linear progress or occupancy bar: `primaria` (or `cor`) on the
// `ocupacaoTrilha` track. `valor` from 0 to 1.
Rectangle {
    id: barra
    property real valor: 0
    property color cor: AppTheme.cores.primaria
    implicitWidth: 200
    implicitHeight: 6
    radius: height / 2
    color: AppTheme.cores.ocupacaoTrilha
    Rectangle {
        width: parent.width * Math.max(0, Math.min(1, barra.valor))
        height: parent.height
        radius: parent.radius
        color: barra.cor
        Behavior on width { NumberAnimation { duration: Movimento.de(300) } }
    }
    Accessible.role: Accessible.ProgressBar
}
