import QtQuick
import QtQuick.Window
import Vallora.Nucleo

// The app's window: the router's pages inside the root (page background,
// theme and the messages over every page).
Window {
    id: janela
    required property HostPaginas hostPaginas
    required property HostMensagens hostMensagens
    // Set by the root view once the first frame is on screen.
    property bool temaControles: false
    title: "Vallora"
    width: 1280
    height: 800
    minimumWidth: 360
    minimumHeight: 520
    color: AppTheme.cores.fundo
    Behavior on color { ColorAnimation { duration: Movimento.de(200) } }

    RaizApp {
        anchors.fill: parent
        hostMensagens: janela.hostMensagens
        temaControles: janela.temaControles
        HostDePaginas {
            objectName: "hostDePaginas"
            host: janela.hostPaginas
            aosPoucos: janela.temaControles
        }
    }
}
