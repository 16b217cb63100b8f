import QtQuick
import QtQuick.Controls
import Vallora.Telas.Entrada
import Vallora.Nucleo
import Vallora.Ui

// The body's three states, in order: loading, no spot ("Vaga não
// encontrada"), the form (`formulario`, a file made once it shows).
Item {
    id: raiz
    required property EntradaViewModel viewModel
    // The form's file, made with the view model in the last state.
    property url formulario
    readonly property bool mostrarFormulario: !raiz.viewModel.carregando && raiz.viewModel.temVaga

    BusyIndicator {
        objectName: "carregandoEntrada"
        anchors.centerIn: parent
        visible: raiz.viewModel.carregando
        running: visible
    }
    EstadoVazio {
        objectName: "vagaNaoEncontrada"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        visible: !raiz.viewModel.carregando && !raiz.viewModel.temVaga
        icone: "search_off"
        titulo: "Vaga não encontrada"
        humor: MascoteEstado.neutro
    }
    CarregadorViewModel {
        objectName: "formulario"
        anchors.fill: parent
        viewModel: raiz.viewModel
        fonte: raiz.formulario
        ativo: raiz.mostrarFormulario
    }
}
