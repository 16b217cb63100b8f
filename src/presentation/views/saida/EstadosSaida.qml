import QtQuick
import QtQuick.Controls
import Vallora.Telas.Saida
import Vallora.Nucleo
import Vallora.Ui

// The body's states, in order: loading, no movement ("Registro não
// encontrado"), an exit already registered elsewhere, the form
// (`formulario`, a file made once it shows).
Item {
    id: raiz
    required property SaidaViewModel viewModel
    // The form's file, made with the view model in the last state.
    property url formulario
    readonly property bool mostrarFormulario: raiz.viewModel.estado === SaidaViewModel.Formulario

    BusyIndicator {
        objectName: "carregandoSaida"
        anchors.centerIn: parent
        visible: raiz.viewModel.estado === SaidaViewModel.Carregando
        running: visible
    }
    EstadoVazio {
        objectName: "registroNaoEncontrado"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        visible: raiz.viewModel.estado === SaidaViewModel.NaoEncontrada
        icone: "search_off"
        titulo: "Registro não encontrado"
        humor: MascoteEstado.neutro
    }
    EstadoVazio {
        objectName: "saidaJaRegistrada"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        visible: raiz.viewModel.estado === SaidaViewModel.JaRegistrada
        icone: "check_circle"
        titulo: "A saída deste veículo já foi registrada"
        humor: MascoteEstado.neutro
        BotaoContorno {
            objectName: "verDetalhes"
            text: "Ver detalhes"
            onClicked: raiz.viewModel.verDetalhes()
        }
    }
    CarregadorViewModel {
        objectName: "formulario"
        anchors.fill: parent
        viewModel: raiz.viewModel
        fonte: raiz.formulario
        ativo: raiz.mostrarFormulario
    }
}
