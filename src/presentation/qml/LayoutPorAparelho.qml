import QtQuick
import QtQuick.Window
import Vallora.Nucleo

// A page's layout switch: the phone layout (`mobile`) or the computer layout
// (`desktop`), chosen from the space this item really gets (beside the side
// rail, not the window) and the whole window's orientation; made again only
// when the choice changes. Each layout gets `viewModel` as its required
// property, and whatever else `propriedades` holds (parts that must outlive
// a switch of layout, such as an open sheet kept by the page, reach both
// layouts so: the layouts declare them as required properties).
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
    // More initial properties for both layouts, by name.
    property var propriedades: ({})
    readonly property string tipo: seletor.escolhido
    readonly property bool ehDesktop: tipo === "tabletHorizontal" || tipo === "desktop"
                                      || tipo === "wideScreen"
                                      || (tabletVerticalNoDesktop && tipo === "tabletVertical")
    readonly property Item layout: carregador.item as Item
    // The first layout is made once every property of this item is set.
    property bool _pronto: false
    Component.onCompleted: _pronto = true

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
        readonly property url alvo: !raiz._pronto || raiz.width <= 0 ? "" : raiz.ehDesktop ? raiz.desktop : raiz.mobile
        onAlvoChanged: {
            if (String(alvo) === "")
                setSource("")
            else
                setSource(alvo, Object.assign({viewModel: raiz.viewModel}, raiz.propriedades))
        }
    }
}
