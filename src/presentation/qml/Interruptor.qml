import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Vallora.Nucleo

// A switch row: the title (15/700 `texto`) and the subtitle (13/500
// `textoSecundario`) at the start, the switch at the end; the whole row
// toggles. On: a `primaria` track with a `sobrePrimaria` knob; off: a
// `contorno` outline and knob. `ligado` follows the screen's state;
// `alternado` reports the state a tap or Space asks for.
T.Switch {
    id: chave
    property string titulo
    property string subtitulo
    property bool ligado: false
    signal alternado(bool ligado)
    implicitWidth: 320
    implicitHeight: Math.max(56, implicitContentHeight + topPadding + bottomPadding)
    topPadding: 8
    bottomPadding: 8
    leftPadding: 0
    rightPadding: 0
    focusPolicy: Qt.StrongFocus
    checkable: false
    checked: ligado
    onClicked: alternado(!ligado)

    indicator: Rectangle {
        x: chave.width - width - chave.rightPadding
        anchors.verticalCenter: parent.verticalCenter
        width: 52
        height: 32
        radius: 16
        color: chave.checked ? AppTheme.cores.primaria : AppTheme.cores.superficieAlta
        border.width: 2
        border.color: chave.checked ? AppTheme.cores.primaria : AppTheme.cores.contorno
        opacity: chave.enabled ? 1 : 0.38
        Rectangle {
            readonly property real lado: chave.checked ? 24 : 16
            width: lado
            height: lado
            radius: lado / 2
            anchors.verticalCenter: parent.verticalCenter
            x: chave.checked ? parent.width - lado - 4 : 8
            color: chave.checked ? AppTheme.cores.sobrePrimaria : AppTheme.cores.contorno
            Behavior on x { NumberAnimation { duration: Movimento.de(120) } }
        }
        AnelFoco { ativo: chave.visualFocus; raio: 16 }
    }
    contentItem: ColumnLayout {
        spacing: 2
        Text {
            Layout.fillWidth: true
            Layout.rightMargin: 64
            text: chave.titulo
            wrapMode: Text.Wrap
            font.family: AppTheme.familiaTexto
            font.pixelSize: 15
            font.weight: 700
            color: AppTheme.cores.texto
        }
        Text {
            Layout.fillWidth: true
            Layout.rightMargin: 64
            visible: chave.subtitulo !== ""
            text: chave.subtitulo
            wrapMode: Text.Wrap
            font.family: AppTheme.familiaTexto
            font.pixelSize: 13
            font.weight: 500
            color: AppTheme.cores.textoSecundario
        }
    }
    Accessible.role: Accessible.CheckBox
    Accessible.name: titulo
    Accessible.description: subtitulo
    Accessible.checkable: true
    Accessible.checked: checked
}
