import QtQuick
import QtQuick.Controls
import Vallora.Telas.Reservas
import Vallora.Nucleo
import Vallora.Ui

// The phone layout: the app bar, a spinner until the first list, the empty
// state, or the note and the three groups; "Nova reserva" floats at the
// bottom.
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
        contentHeight: conteudo.implicitHeight + 16 + 96
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        ConteudoReservas {
            id: conteudo
            x: 16
            y: 16
            width: lista.width - 32
            viewModel: tela.viewModel
            onCancelar: (id) => dialogos.cancelar(id)
        }
    }

    BotaoFlutuante {
        objectName: "novaReserva"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        icone: "bookmark_add"
        text: "Nova reserva"
        onClicked: dialogos.abrirFormulario()
    }

    DialogosReservas {
        id: dialogos
        anchors.fill: parent
        viewModel: tela.viewModel
    }
}
