import QtQuick
import Vallora.Nucleo

// Makes the QML file `fonte`, given `viewModel` as its required property,
// while `ativo`; made again only when the file or `ativo` changes. For a part
// of a page made only in one of its states (a form once its record has
// loaded, a confirmation layer): in Qt 6.4 a Loader cannot make an inline
// component of a file with `pragma ComponentBehavior: Bound`.
Loader {
    id: raiz
    required property ViewModel viewModel
    property url fonte
    property bool ativo: true
    readonly property url alvo: ativo ? fonte : ""

    function _carregar() {
        if (String(alvo) === "")
            setSource("")
        else
            setSource(alvo, {viewModel: raiz.viewModel})
    }
    onAlvoChanged: _carregar()
    Component.onCompleted: _carregar()
}
