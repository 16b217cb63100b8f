import QtQuick
import QtQuick.Window
import Vallora.Nucleo

// A reading-width frame: below a window width of 900 the page alone; from 900
// the page centred in a column of at most 760 with one-pixel side borders in
// `borda`, on `superficieAlta`.
Rectangle {
    id: raiz
    default property alias pagina: coluna.data
    readonly property bool emoldurado: Ui.emolduraLeitura(Window.width)
    color: emoldurado ? AppTheme.cores.superficieAlta : "transparent"
    Rectangle {
        id: moldura
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: raiz.emoldurado ? Math.min(760 + 2, raiz.width) : raiz.width
        color: raiz.emoldurado ? AppTheme.cores.borda : "transparent"
        Item {
            id: coluna
            anchors.fill: parent
            anchors.leftMargin: raiz.emoldurado ? 1 : 0
            anchors.rightMargin: raiz.emoldurado ? 1 : 0
            onChildrenChanged: {
                for (let i = 0; i < children.length; ++i)
                    children[i].anchors.fill = coluna
            }
        }
    }
}
