import QtQuick
import QtQuick.Templates as T
import Vallora.Nucleo

// A slider of the theme: a 4-high track (`primaria` up to the handle,
// `ocupacaoTrilha` after it), a 20-wide `primaria` handle with the focus
// ring, and `rotulo` in a bubble over the handle while it is dragged.
// Arrow keys move one step. `movido` reports each new value (bind `value` to
// the screen's state).
T.Slider {
    id: barra
    property string rotulo
    property string nome
    signal movido(real valor)
    implicitWidth: 320
    implicitHeight: 48
    focusPolicy: Qt.StrongFocus
    live: true
    snapMode: T.Slider.SnapAlways
    onMoved: movido(value)

    background: Item {
        x: barra.leftPadding
        y: barra.topPadding + barra.availableHeight / 2 - 2
        width: barra.availableWidth
        height: 4
        Rectangle {
            anchors.fill: parent
            radius: 2
            color: AppTheme.cores.ocupacaoTrilha
        }
        Rectangle {
            width: barra.visualPosition * parent.width
            height: parent.height
            radius: 2
            color: AppTheme.cores.primaria
        }
    }
    handle: Rectangle {
        x: barra.leftPadding + barra.visualPosition * (barra.availableWidth - width)
        y: barra.topPadding + barra.availableHeight / 2 - height / 2
        width: 20
        height: 20
        radius: 10
        color: AppTheme.cores.primaria
        AnelFoco { ativo: barra.visualFocus; raio: 10 }
        Rectangle {
            visible: barra.pressed && barra.rotulo !== ""
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.top
            anchors.bottomMargin: 8
            width: children[0].implicitWidth + 20
            height: 28
            radius: 14
            color: AppTheme.cores.texto
            Text {
                anchors.centerIn: parent
                text: barra.rotulo
                font.family: AppTheme.familiaTexto
                font.pixelSize: 13
                font.weight: 700
                color: AppTheme.cores.fundo
            }
        }
    }
    Accessible.role: Accessible.Slider
    Accessible.name: nome
    Accessible.description: rotulo
}
