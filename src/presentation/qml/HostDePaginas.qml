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

            // The screen's QML, made again only when its content or its
            // component changes; other properties are set on the page in place.
            function carregar() {
                const dados = raizHost.host ? raizHost.host.paginaDe(conteudo) : ({})
                if (!dados.componente) {
                    if (carregado !== null || tela.source != "") {
                        tela.source = ""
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
                carregado = conteudo
                componenteCarregado = dados.componente
                const iniciais = {}
                if (props.viewModel !== undefined)
                    iniciais.viewModel = props.viewModel
                tela.setSource(dados.componente, iniciais)
                if (tela.item) {
                    for (const chave in props) {
                        if (chave !== "viewModel" && chave in tela.item)
                            tela.item[chave] = props[chave]
                    }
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
