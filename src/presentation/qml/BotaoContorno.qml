import QtQuick
import QtQuick.Templates as T
import Vallora.Nucleo

// The outlined button: the filled button's size and shape, text 16/700 in
// `primaria`, border 2 in `primaria`; `icone` (a Material icon name) puts an
// icon of 20 before the text.
T.Button {
    id: botao
    property string icone: ""
    implicitWidth: parent ? parent.width : 240
    implicitHeight: 56
    padding: 16
    contentItem: Item {
        implicitWidth: children[0].implicitWidth
        implicitHeight: children[0].implicitHeight
        opacity: botao.enabled ? 1 : 0.38
        Row {
            anchors.centerIn: parent
            spacing: 8
            Icone {
                visible: botao.icone !== ""
                anchors.verticalCenter: parent.verticalCenter
                nome: botao.icone
                tamanho: 20
                color: AppTheme.cores.primaria
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.parent.width - (botao.icone !== "" ? 28 : 0))
                text: botao.text
                font.family: AppTheme.familiaTexto
                font.pixelSize: 16
                font.weight: 700
                color: AppTheme.cores.primaria
                elide: Text.ElideRight
            }
        }
    }
    background: Rectangle {
        radius: 16
        color: "transparent"
        border.width: 2
        border.color: AppTheme.cores.primaria
        opacity: botao.enabled ? 1 : 0.38
        Ripple { pressionado: botao.pressed; cor: AppTheme.cores.primaria }
        AnelFoco { ativo: botao.visualFocus; raio: 16 }
    }
    Accessible.role: Accessible.Button
    Accessible.name: text
}
