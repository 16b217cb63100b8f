pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Vallora.Nucleo

// Segmented buttons: on `superficieAlta` with a 4-wide border of the same
// colour, radius 14, at least 52 high; the selected segment in `primaria`.
// `opcoes` is a list of texts; `indice` the selected one; a tap says
// `escolhido(indice)`.
Rectangle {
    id: raiz
    property var opcoes: []
    property int indice: 0
    signal escolhido(int indice)
    implicitWidth: 320
    implicitHeight: 52
    radius: 14
    color: AppTheme.cores.superficieAlta
    Row {
        anchors.fill: parent
        anchors.margins: 4
        Repeater {
            model: raiz.opcoes
            T.AbstractButton {
                id: seg
                required property int index
                required property var modelData
                readonly property bool selecionado: index === raiz.indice
                objectName: "segmento_" + index
                width: parent.width / Math.max(1, raiz.opcoes.length)
                height: parent.height
                onClicked: raiz.escolhido(index)
                background: Rectangle {
                    radius: 10
                    color: seg.selecionado ? AppTheme.cores.primaria : "transparent"
                    Behavior on color { ColorAnimation { duration: Movimento.de(150) } }
                    Ripple { pressionado: seg.pressed }
                    AnelFoco { ativo: seg.visualFocus; raio: 10 }
                }
                contentItem: Text {
                    text: seg.modelData
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    font.family: AppTheme.familiaTexto
                    font.pixelSize: 16
                    font.weight: 800
                    color: seg.selecionado ? AppTheme.cores.sobrePrimaria : AppTheme.cores.texto
                }
                Accessible.role: Accessible.Button
                Accessible.name: modelData
                Accessible.checkable: true
                Accessible.checked: selecionado
            }
        }
    }
}
