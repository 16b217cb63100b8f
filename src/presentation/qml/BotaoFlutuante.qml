import QtQuick
import QtQuick.Templates as T
import Vallora.Nucleo

// The floating action button: `primaria`, radius 16; extended (with text)
// exactly 56 high, text 17/800.
T.Button {
    id: botao
    property string icone: "add"
    implicitHeight: 56
    implicitWidth: text !== "" ? implicitContentWidth + 40 : 56
    // The app's notices stand above the button, which stays in reach.
    Component.onCompleted: EspacoMensagens.reservar(botao)
    Component.onDestruction: EspacoMensagens.liberar(botao)
    contentItem: Item {
        implicitWidth: children[0].implicitWidth
        implicitHeight: children[0].implicitHeight
        Row {
            anchors.centerIn: parent
            spacing: 10
            Icone { nome: botao.icone; tamanho: 24; color: AppTheme.cores.sobrePrimaria; anchors.verticalCenter: parent.verticalCenter }
            Text {
                visible: botao.text !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: botao.text
                font.family: AppTheme.familiaTexto
                font.pixelSize: 17
                font.weight: 800
                color: AppTheme.cores.sobrePrimaria
            }
        }
    }
    background: Rectangle {
        radius: 16
        color: AppTheme.cores.primaria
        // Elevation 4: a soft shadow under the button.
        Rectangle {
            z: -1
            anchors.fill: parent
            anchors.topMargin: 3
            anchors.bottomMargin: -3
            radius: 16
            color: Qt.rgba(0, 0, 0, 0.18)
        }
        Ripple { pressionado: botao.pressed; cor: AppTheme.cores.sobrePrimaria }
        AnelFoco { ativo: botao.visualFocus; raio: 16 }
    }
    Accessible.role: Accessible.Button
    Accessible.name: text
}
