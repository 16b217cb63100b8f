import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vallora.Telas.Relatorios
import Vallora.Nucleo
import Vallora.Ui

// Phones: the app bar and one scrolling list: the period, then (once the
// first report is there) the range, the figures in two rows, the peak, the
// two charts and the note.
Rectangle {
    id: tela
    required property RelatoriosViewModel viewModel
    color: AppTheme.cores.fundo

    BarraSuperior {
        id: barra
        width: parent.width
        titulo: "Relatórios de ocupação"
        comVoltar: true
        onVoltar: tela.viewModel.voltar()
    }
    Flickable {
        anchors.top: barra.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: coluna.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: coluna
            x: 16
            y: 16
            width: parent.width - 32
            SeletorPeriodo { width: coluna.width; viewModel: tela.viewModel }
            Item { width: 1; height: 16 }
            BusyIndicator {
                objectName: "carregando"
                visible: !tela.viewModel.temRelatorio
                running: visible
                anchors.horizontalCenter: parent.horizontalCenter
                topPadding: 32
                bottomPadding: 32
                Material.accent: AppTheme.cores.primaria
                Accessible.name: "Carregando"
            }
            Column {
                visible: tela.viewModel.temRelatorio
                width: coluna.width
                Texto {
                    objectName: "intervalo"
                    width: parent.width
                    text: tela.viewModel.linhaPeriodo
                    estilo: AppTheme.textos.bodySmall
                    color: AppTheme.cores.textoSecundario
                    wrapMode: Text.Wrap
                }
                Item { width: 1; height: 12 }
                Indicadores { width: parent.width; viewModel: tela.viewModel; colunas: 2 }
                Item { width: 1; height: 24 }
                Grafico {
                    objectName: "graficoHora"
                    width: parent.width
                    titulo: "Ocupação por hora do dia"
                    barras: tela.viewModel.barrasHora
                }
                Item { width: 1; height: 24 }
                Grafico {
                    objectName: "graficoDia"
                    width: parent.width
                    titulo: "Ocupação por dia da semana"
                    barras: tela.viewModel.barrasDia
                }
                Item { width: 1; height: 12 }
                Nota { width: parent.width }
            }
        }
    }
}
