import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtQuick.Controls.Material
import Vallora.Nucleo

// A bottom sheet of the theme: `superficie`, top corners rounded 24, a drag
// handle; its content is the default child. The content scrolls when taller
// than `alturaMaxima` of the window (90 % unless told, e.g. 0.6 for a
// chooser) and stays above the on-screen keyboard. On a wide window the sheet
// keeps a readable width, centred.
Drawer {
    id: folha
    edge: Qt.BottomEdge
    readonly property real larguraJanela: parent ? parent.width : 400
    // Qt 6.4's type information has Qt.inputMethod as a plain object.
    readonly property real teclado: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0 // qmllint disable
    width: Math.min(larguraJanela, 640)
    x: (larguraJanela - width) / 2
    property real alturaMaxima: 0.9
    height: Math.min(areaConteudo.implicitHeight + 52 + teclado,
                     (parent ? parent.height : 800) * alturaMaxima)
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
    // The drawer gives its dimmer only the sheet's own column: the shade
    // reaches from it over the whole window.
    Overlay.modal: Item {
        id: sombra
        Rectangle {
            x: -sombra.x
            y: -sombra.y
            width: sombra.Window.width
            height: sombra.Window.height
            color: Qt.rgba(0, 0, 0, 0.4)
        }
    }
    Flickable {
        id: rolagem
        objectName: "rolagemFolha"
        x: 24
        y: 28
        width: folha.width - 48
        height: folha.height - 28 - folha.teclado
        contentHeight: areaConteudo.implicitHeight + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Item {
            id: areaConteudo
            width: rolagem.width
            implicitHeight: childrenRect.height
        }
    }
}
