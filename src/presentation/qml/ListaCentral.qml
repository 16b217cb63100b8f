import QtQuick
import QtQuick.Controls

// A vertically scrolling list (padding 24) of items stretched to a centred
// column no wider than `larguraMaxima`.
Flickable {
    id: lista
    property real larguraMaxima: 1180
    default property alias itens: coluna.data
    property real espacamento: 0
    contentWidth: width
    contentHeight: coluna.implicitHeight + 48
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    ConteudoCentral {
        x: 24
        y: 24
        width: lista.width - 48
        larguraMaxima: lista.larguraMaxima
        Coluna {
            id: coluna
            width: parent.width
            spacing: lista.espacamento
        }
    }
}
