import QtQuick

// A screen for the page host's tests: shows its view model's text.
Rectangle {
    objectName: "paginaTeste"
    // The test's own view model (not a QML type): read untyped.
    required property var viewModel
    property var navegacaoLateral: null
    readonly property string texto: viewModel ? viewModel.texto : ""
    color: "white"
    Text {
        anchors.centerIn: parent
        text: parent.texto
    }
}
