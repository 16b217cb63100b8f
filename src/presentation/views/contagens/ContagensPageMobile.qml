pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Vallora.Telas.Contagens
import Vallora.Nucleo
import Vallora.Ui

// Phones: the form (or the result), then the history.
Rectangle {
    id: tela
    required property ContagensViewModel viewModel
    color: AppTheme.cores.fundo

    BarraSuperior {
        id: barra
        width: parent.width
        titulo: "Contagem do pátio"
        comVoltar: true
        onVoltar: tela.viewModel.voltar()
    }
    BusyIndicator {
        objectName: "carregando"
        anchors.centerIn: parent
        visible: tela.viewModel.carregando
        running: visible
    }
    Flickable {
        id: lista
        objectName: "lista"
        anchors.top: barra.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 720)
        visible: !tela.viewModel.carregando
        clip: true
        contentHeight: coluna.height + 32
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: coluna
            x: 16
            y: 16
            width: lista.width - 32
            spacing: 8
            NovaContagem {
                width: parent.width
                visible: !tela.viewModel.temResultado
                viewModel: tela.viewModel
            }
            ResultadoContagem {
                objectName: "resultado"
                width: parent.width
                visible: tela.viewModel.temResultado
                viewModel: tela.viewModel
            }
            Item { width: 1; height: 8 }
            Texto {
                objectName: "tituloHistorico"
                width: parent.width
                text: tela.viewModel.tituloHistorico
                font.family: AppTheme.familiaTexto
                font.pixelSize: 18
                font.weight: 800
            }
            Texto {
                objectName: "vazio"
                width: parent.width
                visible: tela.viewModel.total === 0
                text: "Nenhuma contagem ainda."
                color: AppTheme.cores.textoSecundario
            }
            Repeater {
                model: tela.viewModel.lista
                delegate: LinhaContagem {
                    width: coluna.width
                }
            }
        }
    }
}
