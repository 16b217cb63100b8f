import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Vallora.Nucleo

// One option of a group: a round mark at the start (a `primaria` ring with
// a dot when chosen, a `contorno` ring otherwise), then the title (15/700)
// and the subtitle (13/500 `textoSecundario`); the whole row chooses.
// `escolhida` follows the screen's state; `escolhido` reports a tap or Space.
T.RadioButton {
    id: opcao
    property string titulo
    property string subtitulo
    property bool escolhida: false
    signal escolhido()
    implicitWidth: 320
    implicitHeight: Math.max(56, implicitContentHeight + topPadding + bottomPadding)
    topPadding: 8
    bottomPadding: 8
    leftPadding: 40
    rightPadding: 0
    focusPolicy: Qt.StrongFocus
    // The screen's state decides what is chosen, not the group.
    autoExclusive: false
    checkable: false
    checked: escolhida
    onClicked: escolhido()

    indicator: Rectangle {
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 22
        radius: 11
        color: "transparent"
        border.width: 2
        border.color: opcao.checked ? AppTheme.cores.primaria : AppTheme.cores.contorno
        opacity: opcao.enabled ? 1 : 0.38
        Rectangle {
            visible: opcao.checked
            anchors.centerIn: parent
            width: 10
            height: 10
            radius: 5
            color: AppTheme.cores.primaria
        }
        AnelFoco { ativo: opcao.visualFocus; raio: 11 }
    }
    contentItem: ColumnLayout {
        spacing: 2
        Text {
            Layout.fillWidth: true
            text: opcao.titulo
            wrapMode: Text.Wrap
            font.family: AppTheme.familiaTexto
            font.pixelSize: 15
            font.weight: 700
            color: AppTheme.cores.texto
        }
        Text {
            Layout.fillWidth: true
            visible: opcao.subtitulo !== ""
            text: opcao.subtitulo
            wrapMode: Text.Wrap
            font.family: AppTheme.familiaTexto
            font.pixelSize: 13
            font.weight: 500
            color: AppTheme.cores.textoSecundario
        }
    }
    Accessible.role: Accessible.RadioButton
    Accessible.name: titulo
    Accessible.description: subtitulo
    Accessible.checkable: true
    Accessible.checked: checked
}
