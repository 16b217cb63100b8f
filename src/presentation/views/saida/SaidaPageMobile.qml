import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Saida
import Vallora.Nucleo
import Vallora.Ui

// The exit on a phone: the app bar with its back arrow, one scrolling column,
// the confirm button in a bottom bar.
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
        anchors.bottom: rodape.visible ? rodape.top : parent.bottom
        viewModel: tela.viewModel
        formulario: Qt.resolvedUrl("FormularioSaidaMobile.qml")
    }

    Rectangle {
        id: rodape
        visible: tela.viewModel.mostrarConfirmar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: botao.implicitHeight + 24
        color: AppTheme.cores.superficie
        Rectangle { width: parent.width; height: 1; color: AppTheme.cores.borda }
        BotaoConfirmar {
            id: botao
            anchors.centerIn: parent
            width: parent.width - 32
            viewModel: tela.viewModel
        }
    }
}
