import QtQuick
import QtQuick.Templates as T
import Vallora.Nucleo

// The outlined button: the filled button's size and shape, text 16/700 in
// `primaria`, border 2 in `primaria`.
T.Button {
    id: botao
    implicitWidth: parent ? parent.width : 240
    implicitHeight: 56
    padding: 16
    contentItem: Text {
        text: botao.text
        font.family: AppTheme.familiaTexto
        font.pixelSize: 16
        font.weight: 700
        color: AppTheme.cores.primaria
        opacity: botao.enabled ? 1 : 0.38
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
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
