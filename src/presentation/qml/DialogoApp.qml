import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vallora.Nucleo

// A dialog of the theme: `superficie`, radius 20, title 20/800 in `texto`.
Dialog {
    id: dialogo
    modal: true
    // Stock controls inside follow the theme in force.
    Material.theme: AppTheme.escuro ? Material.Dark : Material.Light
    Material.accent: AppTheme.cores.primaria
    Material.primary: AppTheme.cores.primaria
    Material.foreground: AppTheme.cores.texto
    Material.background: AppTheme.cores.superficie
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 48 : 360, 420)
    padding: 24
    topPadding: 20
    background: Rectangle {
        radius: 20
        color: AppTheme.cores.superficie
    }
    header: Text {
        visible: dialogo.title !== ""
        text: dialogo.title
        leftPadding: 24
        rightPadding: 24
        topPadding: 24
        wrapMode: Text.Wrap
        font.family: AppTheme.familiaTexto
        font.pixelSize: 20
        font.weight: 800
        color: AppTheme.cores.texto
    }
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.4) }
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Movimento.de(150) } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Movimento.de(100) } }
}
