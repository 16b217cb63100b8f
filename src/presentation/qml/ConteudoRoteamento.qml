import QtQuick
import QtQuick.Controls.Material
import Vallora.Nucleo

// What a PaginaRoteamento shows: the loading page (a circular progress
// indicator alone), or an empty top bar (with the back button when a page
// lies below) over an empty state.
Rectangle {
    id: conteudo
    required property PaginaRoteamento pagina
    color: AppTheme.cores.fundo

    BusyIndicator {
        anchors.centerIn: parent
        visible: conteudo.pagina.carregando
        running: visible
        Material.accent: AppTheme.cores.primaria
    }
    BarraSuperior {
        id: barra
        visible: !conteudo.pagina.carregando
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        inicio: [
            BotaoIcone {
                objectName: "botaoVoltar"
                visible: conteudo.pagina.podeVoltar
                icone: "arrow_back"
                dica: "Voltar"
                onClicked: conteudo.pagina.voltar()
            }
        ]
    }
    Item {
        visible: !conteudo.pagina.carregando
        anchors.top: barra.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        EstadoVazio {
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            icone: conteudo.pagina.fonte ? conteudo.pagina.fonte.icon : ""
            titulo: conteudo.pagina.fonte ? conteudo.pagina.fonte.title : ""
            mensagem: conteudo.pagina.fonte ? conteudo.pagina.fonte.text : ""
            humor: MascoteEstado.neutro
            BotaoPreenchido {
                visible: text !== ""
                implicitWidth: 220
                text: conteudo.pagina.fonte ? conteudo.pagina.fonte.actionText : ""
                onClicked: conteudo.pagina.agir()
            }
        }
    }
}
