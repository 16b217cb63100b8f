pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Vallora.Telas.Mensalistas
import Vallora.Nucleo
import Vallora.Ui

// The phone layout: the app bar, a spinner until the first list, the empty
// state, or the summary and one card per customer; "Novo mensalista" floats
// at the bottom.
Rectangle {
    id: tela
    required property MensalistasViewModel viewModel
    color: AppTheme.cores.fundo

    BarraSuperior {
        id: barra
        width: parent.width
        titulo: "Mensalistas"
        comVoltar: true
        onVoltar: tela.viewModel.voltar()
    }

    BusyIndicator {
        objectName: "carregando"
        anchors.centerIn: lista
        visible: tela.viewModel.carregando
        running: visible
    }
    EstadoVazio {
        objectName: "vazio"
        anchors.centerIn: lista
        width: Math.min(lista.width - 32, 420)
        visible: !tela.viewModel.carregando && tela.viewModel.total === 0
        icone: "badge"
        titulo: "Nenhum mensalista"
        mensagem: "Cadastre clientes recorrentes para controlar vencimento e pagamento."
        humor: MascoteEstado.neutro
    }

    Flickable {
        id: lista
        objectName: "lista"
        anchors.top: barra.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !tela.viewModel.carregando && tela.viewModel.total > 0
        clip: true
        contentWidth: width
        // Clear of the floating button.
        contentHeight: coluna.implicitHeight + 16 + 96
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: coluna
            x: 16
            y: 16
            width: lista.width - 32
            spacing: 8
            ResumoMensalistas {
                width: parent.width
                viewModel: tela.viewModel
            }
            Repeater {
                model: tela.viewModel.lista
                delegate: CartaoMensalista {
                    width: coluna.width
                    onAlternado: tela.viewModel.alternar(mensalistaId)
                    onPagar: (competencia) => dialogos.pagar(mensalistaId, competencia)
                    onEstornar: (pagamentoId, competencia) => dialogos.estornar(pagamentoId, competencia)
                    onEditar: dialogos.abrirFormulario(mensalistaId)
                }
            }
        }
    }

    BotaoFlutuante {
        objectName: "novoMensalista"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        icone: "person_add"
        text: "Novo mensalista"
        onClicked: dialogos.abrirFormulario("")
    }

    DialogosMensalistas {
        id: dialogos
        anchors.fill: parent
        viewModel: tela.viewModel
    }
}
