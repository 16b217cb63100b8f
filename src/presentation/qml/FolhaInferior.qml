import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vallora.Nucleo

// A bottom sheet of the theme: `superficie`, top corners rounded 24, a drag
// handle; its content is the default child.
Drawer {
    id: folha
    edge: Qt.BottomEdge
    width: parent ? parent.width : 400
    height: Math.min(areaConteudo.implicitHeight + 40, (parent ? parent.height : 800) * 0.9)
    default property alias conteudo: areaConteudo.data
    Material.theme: AppTheme.escuro ? Material.Dark : Material.Light
    Material.foreground: AppTheme.cores.texto
    Material.accent: AppTheme.cores.primaria
    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: -24
            radius: 24
            color: AppTheme.cores.superficie
        }
        Rectangle {
            // The drag handle.
            anchors.horizontalCenter: parent.horizontalCenter
            y: 12
            width: 32
            height: 4
            radius: 2
            color: AppTheme.cores.textoSecundario
            opacity: 0.4
        }
    }
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.4) }
    Item {
        id: areaConteudo
        x: 24
        y: 28
        width: folha.width - 48
        implicitHeight: childrenRect.height
    }
}
