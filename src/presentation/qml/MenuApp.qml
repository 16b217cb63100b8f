pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vallora.Nucleo

// A pop-up menu of the theme: `superficie`, radius 14, a `borda` border.
Menu {
    id: menu
    Material.theme: AppTheme.escuro ? Material.Dark : Material.Light
    Material.foreground: AppTheme.cores.texto
    Material.accent: AppTheme.cores.primaria
    background: Rectangle {
        implicitWidth: 200
        radius: 14
        color: AppTheme.cores.superficie
        border.color: AppTheme.cores.borda
        border.width: 1
    }
    delegate: MenuItem {
        id: item
        contentItem: Text {
            text: item.text
            leftPadding: 4
            font.family: AppTheme.familiaTexto
            font.pixelSize: 15
            font.weight: 600
            color: AppTheme.cores.texto
            opacity: item.enabled ? 1 : 0.38
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: 10
            color: item.highlighted ? AppTheme.cores.superficieAlta : "transparent"
        }
    }
}
