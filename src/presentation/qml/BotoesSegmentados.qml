pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Vallora.Nucleo

// Segmented buttons: on `superficieAlta` with a 4-wide border of the same
// colour, radius 14, at least 52 high; the selected segment in `primaria`.
// `opcoes` is a list of texts; `indice` the selected one; a tap says
// `escolhido(indice)`. `icones` (Material icon names, "" for none) puts an
// icon before a segment's text; a segment with an icon and no text takes its
// tooltip and accessible name from `dicas`.
Rectangle {
    id: raiz
    property var opcoes: []
    property int indice: 0
    property var icones: []
    property var dicas: []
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
                readonly property string icone: raiz.icones[index] ?? ""
                readonly property string dica: raiz.dicas[index] ?? ""
                readonly property color cor: selecionado ? AppTheme.cores.sobrePrimaria
                                                         : AppTheme.cores.texto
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
                contentItem: Item {
                    Row {
                        anchors.centerIn: parent
                        spacing: 6
                        Icone {
                            visible: seg.icone !== ""
                            anchors.verticalCenter: parent.verticalCenter
                            nome: seg.icone
                            tamanho: 20
                            color: seg.cor
                        }
                        Text {
                            visible: text !== ""
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth,
                                            seg.availableWidth - 8 - (seg.icone !== "" ? 26 : 0))
                            text: seg.modelData
                            elide: Text.ElideRight
                            font.family: AppTheme.familiaTexto
                            font.pixelSize: 16
                            font.weight: 800
                            color: seg.cor
                        }
                    }
                }
                Dica {
                    text: seg.dica
                    visible: seg.hovered && seg.dica !== ""
                }
                Accessible.role: Accessible.Button
                Accessible.name: seg.modelData !== "" ? seg.modelData : seg.dica
                Accessible.checkable: true
                Accessible.checked: selecionado
            }
        }
    }
}
