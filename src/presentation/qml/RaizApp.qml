import QtQuick
import Vallora.Nucleo

// The root of the app's window content: the page background of the theme in
// force, the routed page (the default child) and the floating notices over
// every page. The theme and the animation scope are the engine's own
// (prepararEngine), so every page is inside both.
Item {
    id: raiz
    // The root's HostMensagensQuick, bound to the messenger's key.
    property HostMensagens hostMensagens: null
    property real margemInferiorMensagens: 0
    // Once true, the stock controls of the pages follow the theme in force
    // (TemaControles; popups take theirs from DialogoApp or from the window).
    // The root view sets it at the first frame, which needs none of them: a
    // control made before follows the theme from then on.
    property bool temaControles: false
    default property alias pagina: areaPagina.data

    Rectangle {
        anchors.fill: parent
        color: AppTheme.cores.fundo
        // A change of the system's look moves the page over 200 ms.
        Behavior on color { ColorAnimation { duration: Movimento.de(200) } }
    }
    Item {
        id: areaPagina
        objectName: "areaPagina"
        anchors.fill: parent
        onChildrenChanged: {
            for (let i = 0; i < children.length; ++i)
                children[i].anchors.fill = areaPagina
        }
    }
    AreaMensagens {
        host: raiz.hostMensagens
        margemInferior: raiz.margemInferiorMensagens
    }
    Loader {
        objectName: "temaControles"
        // Made once and kept: the theme stays while the root lives.
        readonly property url arquivo: raiz.temaControles ? Qt.resolvedUrl("TemaControles.qml") : ""
        function carregar() {
            if (String(arquivo) !== "" && item === null)
                setSource(arquivo, {alvo: raiz})
        }
        onArquivoChanged: carregar()
        Component.onCompleted: carregar()
    }
}
