import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vallora.Nucleo

// One of the router's own pages, drawn from its RoutingPage: the loading page
// (a circular progress indicator alone), or an empty top bar (with the back
// button when a page lies below) over an empty state.
Rectangle {
    id: pagina
    property RoutingPage fonte: null
    property bool podeVoltar: false
    signal voltar()
    signal agir()
    readonly property bool carregando: fonte !== null && !fonte.hasTopBar
    color: AppTheme.cores.fundo

    BusyIndicator {
        anchors.centerIn: parent
        visible: pagina.carregando
        running: visible
        Material.accent: AppTheme.cores.primaria
    }
    BarraSuperior {
        id: barra
        visible: !pagina.carregando
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        inicio: [
            BotaoIcone {
                objectName: "botaoVoltar"
                visible: pagina.podeVoltar
                icone: "arrow_back"
                dica: "Voltar"
                onClicked: pagina.voltar()
            }
        ]
    }
    Item {
        visible: !pagina.carregando
        anchors.top: barra.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        EstadoVazio {
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            icone: pagina.fonte ? pagina.fonte.icon : ""
            titulo: pagina.fonte ? pagina.fonte.title : ""
            mensagem: pagina.fonte ? pagina.fonte.text : ""
            humor: MascoteEstado.neutro
            BotaoPreenchido {
                visible: text !== ""
                implicitWidth: 220
                text: pagina.fonte ? pagina.fonte.actionText : ""
                onClicked: pagina.agir()
            }
        }
    }
}
