pragma ComponentBehavior: Bound
import QtQuick
import Vallora.Nucleo

// A spinning ring with a quarter open, of plain items: the start-up's first
// frame shows it without the stock controls. Three quarters of a ring of
// `espessura` in `cor` turn once every 900 ms while `ativo`.
Item {
    id: indicador
    property bool ativo: true
    property color cor: AppTheme.cores.primaria
    property real espessura: 2.5
    implicitWidth: 24
    implicitHeight: 24

    Accessible.role: Accessible.Indicator
    Accessible.name: "Carregando"

    Item {
        id: giro
        anchors.fill: parent
        RotationAnimator on rotation {
            from: 0; to: 360; duration: 900
            loops: Animation.Infinite
            running: indicador.ativo && indicador.visible
        }
        // The left half and the lower right quarter of one ring: from three
        // o'clock clockwise to twelve.
        Repeater {
            model: [Qt.rect(0, 0, 0.5, 1), Qt.rect(0.5, 0.5, 0.5, 0.5)]
            delegate: Item {
                required property rect modelData
                x: modelData.x * giro.width
                y: modelData.y * giro.height
                width: modelData.width * giro.width
                height: modelData.height * giro.height
                clip: true
                Rectangle {
                    readonly property real diametro: Math.min(giro.width, giro.height) - 0.5
                    x: (giro.width - diametro) / 2 - parent.x
                    y: (giro.height - diametro) / 2 - parent.y
                    width: diametro
                    height: diametro
                    radius: diametro / 2
                    color: "transparent"
                    border.width: indicador.espessura
                    border.color: indicador.cor
                    antialiasing: true
                }
            }
        }
    }
}
