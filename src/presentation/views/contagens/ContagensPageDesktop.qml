pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Vallora.Telas.Contagens
import Vallora.Nucleo
import Vallora.Ui

// Landscape tablets and computers: the history in a grid beside the form or
// the result (420).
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
    DuasColunas {
        anchors.top: barra.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !tela.viewModel.carregando
        larguraLateral: 420
        principais: [
            Column {
                spacing: 12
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
                GradeCartoes {
                    width: parent.width
                    larguraMinima: 320
                    Repeater {
                        model: tela.viewModel.lista
                        delegate: LinhaContagem {}
                    }
                }
                Item { width: 1; height: 12 }
            }
        ]
        laterais: [
            Column {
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
            }
        ]
    }
}
