import QtQuick
import Vallora.Nucleo

// A drawn licence plate of height `altura` and width 3.1 x altura.
Item {
    id: placaVisual
    property string placa
    property real altura: 48
    implicitWidth: 3.1 * altura
    implicitHeight: altura
    width: implicitWidth
    height: implicitHeight

    Rectangle {
        id: fundo
        anchors.fill: parent
        radius: 0.16 * placaVisual.altura
        color: "white"
        clip: true
        Rectangle {
            // The band's top corners follow the plate; its bottom is square.
            x: 0
            y: 0
            width: parent.width
            height: 0.24 * placaVisual.altura
            color: "#1E3A8A"
            radius: fundo.radius
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: Math.min(parent.height, fundo.radius)
                color: parent.color
            }
        }
        Text {
            anchors.fill: parent
            anchors.topMargin: 0.24 * placaVisual.altura + 0.03 * placaVisual.altura
            anchors.bottomMargin: 0.03 * placaVisual.altura
            anchors.leftMargin: 0.18 * placaVisual.altura
            anchors.rightMargin: 0.18 * placaVisual.altura
            text: placaVisual.placa
            font.family: AppTheme.familiaPlaca
            font.weight: 700
            font.letterSpacing: 1
            font.pixelSize: Math.max(1, placaVisual.altura)
            fontSizeMode: Text.Fit
            minimumPixelSize: 1
            lineHeight: 1.0
            color: "#0F172A"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Accessible.ignored: true
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: fundo.radius
        color: "transparent"
        border.color: "#0F172A"
        border.width: placaVisual.altura >= 48 ? 3 : 2
    }
    Accessible.role: Accessible.Graphic
    Accessible.name: "Placa " + placa
}
