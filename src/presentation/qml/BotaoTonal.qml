import QtQuick
import QtQuick.Templates as T
import Vallora.Nucleo

// The tonal filled button: `primariaSuave` with its text in the primary
// container's colour, 48 high, radius 14, as wide as its content (or as
// laid out); `icone` (a Material icon name) puts an icon of 20 before the
// text, 15/800.
//     BotaoTonal { text: "Concluir"; onClicked: ... }
T.Button {
    id: botao
    property string icone: ""
    readonly property color corTexto: AppTheme.esquema.onPrimaryContainer
    implicitWidth: Math.max(64, leftPadding + rightPadding + larguraIcone + medida.advanceWidth)
    implicitHeight: 48
    leftPadding: 16
    rightPadding: 16
    focusPolicy: Qt.StrongFocus
    readonly property real larguraIcone: icone !== "" ? 28 : 0
    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: 8
            opacity: botao.enabled ? 1 : 0.38
            Icone {
                visible: botao.icone !== ""
                anchors.verticalCenter: parent.verticalCenter
                nome: botao.icone
                tamanho: 20
                color: botao.corTexto
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, botao.availableWidth - botao.larguraIcone)
                text: botao.text
                elide: Text.ElideRight
                font.family: AppTheme.familiaTexto
                font.pixelSize: 15
                font.weight: 800
                color: botao.corTexto
            }
        }
    }
    TextMetrics {
        id: medida
        text: botao.text
        font.family: AppTheme.familiaTexto
        font.pixelSize: 15
        font.weight: 800
    }
    background: Rectangle {
        radius: 14
        color: AppTheme.cores.primariaSuave
        Ripple { pressionado: botao.pressed; cor: botao.corTexto }
        AnelFoco { ativo: botao.visualFocus; raio: 14 }
    }
    Accessible.role: Accessible.Button
    Accessible.name: text
}
