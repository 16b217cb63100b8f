pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Vallora.Nucleo

// The router's page stack on screen, driven by its pages model: one page per
// entry id, bottom first. A page that stays keeps its content; the top page
// comes in with its route's transition ("fade" for the tabs, the standard
// page transition otherwise). Each page shows its route's screen, or one of
// the router's own pages, with the gate's overlay (loading, denied, failure)
// over it.
Item {
    id: raizHost
    property HostPaginas host: null
    readonly property int quantidade: repetidor.count
    // Pages are made a slice at a time between frames once this is set (the
    // window sets it at its first frame); before, in one go, so that the
    // first frame shows the first page whole.
    property bool aosPoucos: false

    function voltar() {
        return raizHost.host ? raizHost.host.voltar() : false
    }

    Shortcut {
        // The platform's back key and Alt+Left.
        sequences: ["Back", "Alt+Left"]
        onActivated: raizHost.voltar()
    }

    Repeater {
        id: repetidor
        model: raizHost.host ? raizHost.host.modelo : null

        delegate: Item {
            id: pagina
            required property int index
            required property string pageId
            required property string name
            required property RouteGate gate
            required property string transition
            required property int forwardMs
            required property int reverseMs
            // The role "top" (Item's own `top` is an anchor line).
            required property var model
            readonly property bool noTopo: model.top

            objectName: "pagina:" + name
            width: raizHost.width
            height: raizHost.height
            z: index
            visible: noTopo || entrada.running
            enabled: noTopo

            readonly property QtObject conteudo: gate ? gate.content : null
            readonly property QtObject sobreposicao: gate ? gate.overlay : null
            readonly property bool conteudoVisivel: gate ? gate.contentVisible : false
            readonly property bool conteudoDeRoteamento: raizHost.host !== null
                && raizHost.host.ehPaginaDeRoteamento(conteudo)
            property QtObject carregado: null
            property url componenteCarregado
            // The screen's file while it is still being read (in the
            // background, nothing of the screen made yet), or null.
            property Component lendo: null
            // (The screen harness waits while a page's file is read.)
            readonly property bool lendoArquivo: lendo !== null

            // The screen's QML, made again only when its content or its
            // component changes; other properties are set on the page in place.
            // The screen is made asynchronously, a slice at a time between
            // turns of the event loop (the parts inside it too), so that
            // opening a big screen never holds the window still: the page's
            // background shows until it is whole, and the properties other
            // than its view model reach it then.
            function carregar() {
                const dados = raizHost.host ? raizHost.host.paginaDe(conteudo) : ({})
                if (!dados.componente) {
                    if (carregado !== null || tela.source != "" || lendo !== null) {
                        largar()
                        carregado = null
                        componenteCarregado = ""
                    }
                    return
                }
                const props = dados.propriedades || {}
                if (carregado === conteudo && componenteCarregado == dados.componente) {
                    if (tela.item) {
                        for (const chave in props) {
                            if (chave in tela.item)
                                tela.item[chave] = props[chave]
                        }
                    }
                    return
                }
                largar()
                carregado = conteudo
                componenteCarregado = dados.componente
                // The file is read first (in the background once pages are
                // made a slice at a time), and handed to the Loader once it
                // is read: the Loader then only ever makes the screen, and a
                // screen still being made can always be finished with its
                // view model (a Loader told to finish while its file is still
                // being read would read it again and make the screen
                // without the properties it was given).
                const arquivo = Qt.createComponent(dados.componente,
                    raizHost.aosPoucos ? Component.Asynchronous : Component.PreferSynchronous,
                    pagina)
                if (arquivo.status !== Component.Loading) {
                    montar()
                    arquivo.destroy()
                    return
                }
                lendo = arquivo
                // (The file is the page's child: with the page it goes, and
                // this never runs.)
                arquivo.statusChanged.connect(() => {
                    if (arquivo.status === Component.Loading)
                        return
                    if (pagina.lendo === arquivo) {
                        pagina.lendo = null
                        pagina.montar()
                    }
                    arquivo.destroy()
                })
            }
            // The screen made from its file, read by now, with its view model
            // set from the start.
            function montar() {
                const dados = raizHost.host ? raizHost.host.paginaDe(conteudo) : ({})
                if (!dados.componente || String(dados.componente) !== String(componenteCarregado))
                    return
                const props = dados.propriedades || {}
                const iniciais = {}
                if (props.viewModel !== undefined)
                    iniciais.viewModel = props.viewModel
                tela.setSource(dados.componente, iniciais)
            }
            // What the page shows goes: a file still being read is dropped
            // (nothing of it is made); a screen still being made is finished
            // at once first (the parts made inside it too), so that it goes
            // as a made one does, before its view model (deleted right
            // after) leaves its bindings reading nothing.
            function largar() {
                if (lendo !== null) {
                    const arquivo = lendo
                    lendo = null
                    arquivo.destroy()
                }
                if (tela.status === Loader.Loading) {
                    tela.asynchronous = false
                    tela.asynchronous = Qt.binding(() => raizHost.aosPoucos)
                }
                if (tela.source != "")
                    tela.source = ""
            }
            // The page's current properties on its screen, once it is made.
            function aplicarPropriedades() {
                if (!tela.item)
                    return
                const dados = raizHost.host ? raizHost.host.paginaDe(conteudo) : ({})
                const props = dados.propriedades || {}
                for (const chave in props) {
                    if (chave !== "viewModel" && chave in tela.item)
                        tela.item[chave] = props[chave]
                }
            }
            onConteudoChanged: carregar()
            Component.onCompleted: {
                carregar()
                if (index > 0 && noTopo)
                    entrada.start()
            }
            onNoTopoChanged: {
                if (noTopo && !entrada.running)
                    retorno.start()
            }
            Connections {
                target: pagina.conteudo
                ignoreUnknownSignals: true
                function onConstruido() { pagina.carregar() }
            }

            // The page's own background: pages below never show through.
            Rectangle {
                anchors.fill: parent
                color: AppTheme.cores.fundo
            }
            Item {
                id: corpo
                anchors.fill: parent

                // The screen, at reading width when its route asks and the
                // page does not frame itself: from a window of 900 the page
                // is centred in a column of at most 760 with one-pixel side
                // borders, on `superficieAlta`.
                readonly property bool emoldurar: {
                    const dados = raizHost.host ? raizHost.host.paginaDe(pagina.conteudo) : ({})
                    return !!(dados.propriedades && dados.propriedades.larguraDeLeitura)
                        && !(tela.item && ("larguraDeLeitura" in tela.item))
                }
                readonly property bool moldurado: emoldurar && Ui.emolduraLeitura(raizHost.Window.width)
                Rectangle {
                    anchors.fill: parent
                    visible: corpo.moldurado
                    color: AppTheme.cores.superficieAlta
                }
                Rectangle {
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(760 + 2, parent.width)
                    visible: corpo.moldurado
                    color: AppTheme.cores.borda
                }
                Loader {
                    id: tela
                    objectName: "tela"
                    asynchronous: raizHost.aosPoucos
                    onLoaded: pagina.aplicarPropriedades()
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: corpo.moldurado ? Math.min(760, parent.width - 2) : parent.width
                    visible: pagina.conteudoVisivel
                }
                // A router's page as the route's content (a location that
                // matches nothing).
                PaginaRoteamento {
                    anchors.fill: parent
                    visible: pagina.conteudoVisivel && pagina.conteudoDeRoteamento
                    fonte: visible ? pagina.conteudo as RoutingPage : null
                    podeVoltar: pagina.index > 0
                    onVoltar: raizHost.voltar()
                    onAgir: raizHost.host.agir(pagina.conteudo)
                }
                // The gate's overlay: loading while the guards run, the
                // denied page or the route-error page.
                PaginaRoteamento {
                    objectName: "sobreposicao"
                    anchors.fill: parent
                    visible: pagina.sobreposicao !== null
                    fonte: pagina.sobreposicao as RoutingPage
                    podeVoltar: pagina.index > 0
                    onVoltar: raizHost.voltar()
                    onAgir: raizHost.host.agir(pagina.sobreposicao)
                }
            }

            // Coming in: the tabs fade in; other pages fade in while rising a
            // little. Going back, the page below fades in again.
            ParallelAnimation {
                id: entrada
                NumberAnimation {
                    target: corpo; property: "opacity"; from: 0; to: 1
                    duration: Movimento.de(pagina.forwardMs); easing.type: Easing.OutCubic
                }
                NumberAnimation {
                    target: corpo; property: "y"
                    from: pagina.transition === "fade" ? 0 : Math.round(raizHost.height * 0.06)
                    to: 0
                    duration: Movimento.de(pagina.forwardMs); easing.type: Easing.OutCubic
                }
            }
            NumberAnimation {
                id: retorno
                target: corpo; property: "opacity"; from: 0.6; to: 1
                duration: Movimento.de(pagina.reverseMs); easing.type: Easing.OutCubic
            }
        }
    }
}
