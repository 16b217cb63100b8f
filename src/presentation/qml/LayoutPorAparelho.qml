import QtQuick
import QtQuick.Window
import Vallora.Nucleo

// A page's layout switch: the phone layout (`mobile`) or the computer layout
// (`desktop`), chosen from the space this item really gets (beside the side
// rail, not the window) and the whole window's orientation; made again only
// when the choice changes. Each layout gets `viewModel` as its required
// property.
//
// By default the three phone and portrait-tablet classes get the phone
// layout (`telasPorAparelho`); `tabletVerticalNoDesktop` gives a portrait
// tablet the computer layout instead.
Item {
    id: raiz
    // Any screen's view model (qmllint cannot see a screen module's type as
    // a ViewModel of another module).
    required property QtObject viewModel
    property url mobile
    property url desktop
    property bool tabletVerticalNoDesktop: false
    readonly property string tipo: seletor.escolhido
    readonly property bool ehDesktop: tipo === "tabletHorizontal" || tipo === "desktop"
                                      || tipo === "wideScreen"
                                      || (tabletVerticalNoDesktop && tipo === "tabletVertical")
    readonly property Item layout: carregador.item as Item

    SeletorLayout {
        id: seletor
        largura: raiz.width
        altura: raiz.height
        retrato: raiz.Window.height > raiz.Window.width
        tipos: ["mobileVertical", "mobileHorizontal", "tabletVertical", "tabletHorizontal",
                "desktop", "wideScreen"]
    }
    Loader {
        id: carregador
        anchors.fill: parent
        readonly property url alvo: raiz.width <= 0 ? "" : raiz.ehDesktop ? raiz.desktop : raiz.mobile
        onAlvoChanged: {
            if (String(alvo) === "")
                setSource("")
            else
                setSource(alvo, {viewModel: raiz.viewModel})
        }
    }
}
