import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Saida
import Vallora.Nucleo
import Vallora.Ui

// The exit on a computer: the app bar, then two columns: the header, the
// times, the exit time and the error; beside them the amount, the price table
// and the confirm button.
Rectangle {
    id: tela
    required property SaidaViewModel viewModel
    color: AppTheme.cores.fundo

    BarraSuperior {
        id: barra
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        titulo: "Registrar saída"
        comVoltar: true
        nomeVoltar: "voltarSaida"
        onVoltar: tela.viewModel.fechar()
    }

    EstadosSaida {
        id: estados
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: barra.bottom
        anchors.bottom: parent.bottom
        viewModel: tela.viewModel
        formulario: Qt.resolvedUrl("FormularioSaidaDesktop.qml")
    }
}
