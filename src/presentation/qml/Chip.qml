import QtQuick
import QtQuick.Templates as T
import Vallora.Nucleo

// A choice chip: `superficie` with a `contorno` border; selected it turns
// `primaria` with a check mark and its label in `sobrePrimaria`.
T.AbstractButton {
    id: chip
    property bool selecionado: false
    property string icone: ""
    implicitHeight: 36
    implicitWidth: implicitContentWidth + 24
    contentItem: Item {
        implicitWidth: children[0].implicitWidth
        implicitHeight: children[0].implicitHeight
        Row {
            anchors.centerIn: parent
            spacing: 6
            Icone {
                visible: chip.selecionado
                nome: "check"
                tamanho: 18
                color: AppTheme.cores.sobrePrimaria
                anchors.verticalCenter: parent.verticalCenter
            }
            Icone {
                visible: chip.icone !== "" && !chip.selecionado
                nome: chip.icone
                tamanho: 18
                color: AppTheme.cores.texto
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                text: chip.text
                font.family: AppTheme.familiaTexto
                font.pixelSize: 14
                font.weight: chip.selecionado ? 800 : 700
                color: chip.selecionado ? AppTheme.cores.sobrePrimaria : AppTheme.cores.texto
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
    background: Rectangle {
        radius: 8
        color: chip.selecionado ? AppTheme.cores.primaria : AppTheme.cores.superficie
        border.width: 1
        border.color: chip.selecionado ? AppTheme.cores.primaria : AppTheme.cores.contorno
        Behavior on color { ColorAnimation { duration: Movimento.de(150) } }
        Ripple { pressionado: chip.pressed }
        AnelFoco { ativo: chip.visualFocus; raio: 8 }
    }
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: selecionado
}
