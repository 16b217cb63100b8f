import QtQuick
import Vallora.Nucleo

// A small circular spinner drawn in `cor`.
Item {
    id: giro
    property color cor: AppTheme.cores.primaria
    property real traco: 2
    implicitWidth: 20
    implicitHeight: 20
    onCorChanged: desenho.requestPaint()
    Canvas {
        id: desenho
        anchors.fill: parent
        onPaint: {
            const c = getContext("2d")
            c.reset()
            c.lineWidth = giro.traco
            c.strokeStyle = giro.cor
            c.beginPath()
            c.arc(width / 2, height / 2, width / 2 - giro.traco, 0, Math.PI * 1.5)
            c.stroke()
        }
        RotationAnimator on rotation {
            from: 0; to: 360; duration: 900
            loops: Animation.Infinite
            running: giro.visible
        }
    }
}
