import QtQuick
import QtQuick.Templates as T
import Vallora.Nucleo

// The text button: at least 48 by 48, `primaria`, text 15/700; `icone` (a
// Material icon name) puts an icon of 18 before the text. `destrutivo` for an
// action that takes something away (removing, deleting) in the error colour.
T.Button {
    id: botao
    property string icone: ""
    property bool destrutivo: false
    // Text and icon colour (on a dark picture, for instance white).
    property color cor: destrutivo ? AppTheme.cores.erro : AppTheme.cores.primaria
    implicitWidth: Math.max(48, contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: 48
    leftPadding: 12
    rightPadding: 12
    contentItem: Item {
        implicitWidth: children[0].implicitWidth
        implicitHeight: children[0].implicitHeight
        Row {
            anchors.centerIn: parent
            spacing: 8
            opacity: botao.enabled ? 1 : 0.38
            Icone {
                visible: botao.icone !== ""
                anchors.verticalCenter: parent.verticalCenter
                nome: botao.icone
                tamanho: 18
                color: botao.cor
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: botao.text
                font.family: AppTheme.familiaTexto
                font.pixelSize: 15
                font.weight: 700
                color: botao.cor
            }
        }
    }
    background: Rectangle {
        radius: 24
        color: "transparent"
        Ripple { pressionado: botao.pressed; cor: botao.cor }
        AnelFoco { ativo: botao.visualFocus; raio: 24 }
    }
    Accessible.role: Accessible.Button
    Accessible.name: text
}
