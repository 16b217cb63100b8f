import QtQuick
import QtQuick.Window
import Vallora.Nucleo

// The footer of the "Histórico" and "Mais" phone layouts: the banner above the
// bottom bar, both at full width; with the side rail, the banner alone, clear
// of the bottom inset.
Column {
    id: rodape
    property var controle: null
    property Item barra: null
    property real margemInferior: 0
    readonly property bool lateral: Ui.usaLateral(Window.width)
    BannerAnuncio {
        width: rodape.width
        controle: rodape.controle
    }
    Item {
        id: areaBarra
        width: rodape.width
        height: rodape.lateral ? rodape.margemInferior
                               : (rodape.barra ? rodape.barra.implicitHeight : 0)
    }
    Binding {
        target: rodape.barra
        property: "parent"
        value: areaBarra
        when: rodape.barra !== null
    }
    Binding {
        target: rodape.barra
        property: "width"
        value: rodape.width
        when: rodape.barra !== null
    }
}
