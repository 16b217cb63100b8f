import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Entrada
import Vallora.Nucleo
import Vallora.Ui

// The entry on a phone: the app bar with its close button, one scrolling
// column and the register button in a bottom bar.
Rectangle {
    id: tela
    required property EntradaViewModel viewModel
    color: AppTheme.cores.fundo

    BarraSuperior {
        id: barra
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        titulo: "Registrar entrada"
        inicio: BotaoIcone {
            objectName: "fecharEntrada"
            icone: "close"
            dica: "Fechar"
            onClicked: tela.viewModel.fechar()
        }
    }

    EstadosEntrada {
        id: estados
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: barra.bottom
        anchors.bottom: rodape.top
        viewModel: tela.viewModel
        formulario: Qt.resolvedUrl("FormularioEntradaMobile.qml")
    }

    // The register button in its bar, shown in every state (it does nothing
    // without a spot).
    Rectangle {
        id: rodape
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: botao.implicitHeight + 24
        color: AppTheme.cores.superficie
        Rectangle { width: parent.width; height: 1; color: AppTheme.cores.borda }
        BotaoRegistrar {
            id: botao
            anchors.centerIn: parent
            width: parent.width - 32
            viewModel: tela.viewModel
        }
    }
}
