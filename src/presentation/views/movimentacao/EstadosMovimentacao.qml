import QtQuick
import QtQuick.Controls
import Vallora.Telas.Movimentacao
import Vallora.Nucleo
import Vallora.Ui

// The screen's states: a spinner while the movement loads, "Registro não
// encontrado" when there is none, else the content (the default child).
Item {
    id: estados
    required property MovimentacaoViewModel viewModel
    default property alias conteudo: areaConteudo.data

    BusyIndicator {
        objectName: "carregando"
        anchors.centerIn: parent
        running: estados.viewModel.carregando
        visible: running
        Accessible.name: "Carregando movimentação"
    }
    EstadoVazio {
        objectName: "naoEncontrada"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 360)
        visible: !estados.viewModel.carregando && !estados.viewModel.existe
        icone: "search_off"
        titulo: "Registro não encontrado"
    }
    Item {
        id: areaConteudo
        anchors.fill: parent
        visible: !estados.viewModel.carregando && estados.viewModel.existe
    }
}
