pragma ComponentBehavior: Bound
import QtQuick

// A screen for the page host's tests with a long list whose rows are slow to
// make: the page takes frames to be made, and its list goes on making the
// rows beyond its edges after it shows.
Rectangle {
    objectName: "paginaLista"
    // The test's own view model (not a QML type): read untyped.
    required property var viewModel
    property var navegacaoLateral: null
    color: "white"
    ListView {
        objectName: "listaLonga"
        anchors.fill: parent
        model: 200
        // Rows far beyond the edges are made ahead, a few per frame.
        cacheBuffer: 2000
        delegate: Column {
            id: linha
            required property int index
            width: ListView.view.width
            Repeater {
                model: 12
                Text {
                    required property int index
                    width: linha.width
                    text: "Linha " + linha.index + "." + index
                }
            }
        }
    }
}
