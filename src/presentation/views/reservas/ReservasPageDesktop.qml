import QtQuick
import QtQuick.Controls
import Vallora.Telas.Reservas
import Vallora.Nucleo
import Vallora.Ui

// The computer layout: "Nova reserva" in the app bar, the note and the three
// groups as grids of cards, at most 1320 wide.
Rectangle {
    id: tela
    required property ReservasViewModel viewModel
    color: AppTheme.cores.fundo

    BarraSuperior {
        id: barra
        width: parent.width
        titulo: "Reservas de vaga"
        comVoltar: true
        onVoltar: tela.viewModel.voltar()
        acoes: BotaoPreenchido {
            objectName: "novaReserva"
            implicitWidth: 200
            implicitHeight: 44
            text: "Nova reserva"
            icone: "bookmark_add"
            onClicked: dialogos.abrirFormulario()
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
        icone: "bookmark"
        titulo: "Nenhuma reserva"
        mensagem: "Reserve uma vaga para um cliente. A planta mostra um selo roxo enquanto a reserva vale."
        humor: MascoteEstado.neutro
    }

    ListaCentral {
        id: lista
        objectName: "lista"
        anchors.top: barra.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        larguraMaxima: 1320
        visible: !tela.viewModel.carregando && tela.viewModel.total > 0
        ConteudoReservas {
            width: parent.width
            viewModel: tela.viewModel
            grade: true
            onCancelar: (id) => dialogos.cancelar(id)
        }
    }

    DialogosReservas {
        id: dialogos
        anchors.fill: parent
        viewModel: tela.viewModel
    }
}
