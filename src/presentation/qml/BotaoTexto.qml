import QtQuick
import QtQuick.Templates as T
import Vallora.Nucleo

// The text button: at least 48 by 48, `primaria`, text 15/700.
T.Button {
    id: botao
    implicitWidth: Math.max(48, contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: 48
    leftPadding: 12
    rightPadding: 12
    contentItem: Text {
        text: botao.text
        font.family: AppTheme.familiaTexto
        font.pixelSize: 15
        font.weight: 700
        color: AppTheme.cores.primaria
        opacity: botao.enabled ? 1 : 0.38
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 24
        color: "transparent"
        Ripple { pressionado: botao.pressed; cor: AppTheme.cores.primaria }
        AnelFoco { ativo: botao.visualFocus; raio: 24 }
    }
    Accessible.role: Accessible.Button
    Accessible.name: text
}
