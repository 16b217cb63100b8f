import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Entrada
import Vallora.Nucleo
import Vallora.Ui

// The entry on a computer: the app bar, then two columns: the plate, the
// vehicle and the time in section cards; beside them the spot, its notices,
// the error and the register button.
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
        anchors.bottom: parent.bottom
        viewModel: tela.viewModel
        formulario: Qt.resolvedUrl("FormularioEntradaDesktop.qml")
    }
}
