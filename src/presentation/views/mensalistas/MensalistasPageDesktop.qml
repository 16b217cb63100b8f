pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Vallora.Telas.Mensalistas
import Vallora.Nucleo
import Vallora.Ui

// The computer layout: "Novo mensalista" in the app bar, the summary above
// a grid of customer cards, at most 1320 wide.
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
        acoes: BotaoPreenchido {
            objectName: "novoMensalista"
            implicitWidth: 220
            implicitHeight: 44
            text: "Novo mensalista"
            icone: "person_add"
            onClicked: dialogos.abrirFormulario("")
        }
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

    ListaCentral {
        id: lista
        objectName: "lista"
        anchors.top: barra.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        larguraMaxima: 1320
        espacamento: 20
        visible: !tela.viewModel.carregando && tela.viewModel.total > 0
        ResumoMensalistas {
            width: parent.width
            viewModel: tela.viewModel
        }
        GradeCartoes {
            width: parent.width
            larguraMinima: 380
            Repeater {
                model: tela.viewModel.lista
                delegate: CartaoMensalista {
                    onAlternado: tela.viewModel.alternar(mensalistaId)
                    onPagar: (competencia) => dialogos.pagar(mensalistaId, competencia)
                    onEstornar: (pagamentoId, competencia) => dialogos.estornar(pagamentoId, competencia)
                    onEditar: dialogos.abrirFormulario(mensalistaId)
                }
            }
        }
    }

    DialogosMensalistas {
        id: dialogos
        anchors.fill: parent
        viewModel: tela.viewModel
    }
}
