import QtQuick
import QtQuick.Controls.Material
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
    default property alias pagina: areaPagina.data
    // Stock controls of the pages follow the theme in force (popups take
    // theirs from DialogoApp or from the window).
    Material.theme: AppTheme.escuro ? Material.Dark : Material.Light
    Material.accent: AppTheme.cores.primaria
    Material.primary: AppTheme.cores.primaria
    Material.foreground: AppTheme.cores.texto
    Material.background: AppTheme.cores.fundo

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
}
