import QtQuick
import Vallora.Nucleo

// One of the router's own pages, drawn from its RoutingPage: the loading page
// (a circular progress indicator alone), or an empty top bar (with the back
// button when a page lies below) over an empty state. Every page of the stack
// holds two of them and almost none is ever shown, so the drawing
// (ConteudoRoteamento, with the stock controls and layouts) is made only
// while one is shown.
Item {
    id: pagina
    property RoutingPage fonte: null
    property bool podeVoltar: false
    signal voltar()
    signal agir()
    readonly property bool carregando: fonte !== null && !fonte.hasTopBar

    Loader {
        id: desenho
        anchors.fill: parent
        readonly property url alvo: pagina.visible && pagina.fonte !== null
            ? Qt.resolvedUrl("ConteudoRoteamento.qml") : ""
        function carregar() {
            if (String(alvo) === "")
                setSource("")
            else
                setSource(alvo, {pagina: pagina})
        }
        onAlvoChanged: carregar()
        Component.onCompleted: carregar()
    }
}
