import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vallora.Telas.Relatorios
import Vallora.Nucleo
import Vallora.Ui

// Computers: the app bar over a centred list 1320 wide: the period (420
// wide) with the range beside it, the four figures in one row with the peak
// under them, the hour chart (three fifths) beside the weekday chart (two
// fifths), each in a card, and the note.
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
    ListaCentral {
        anchors.top: barra.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        larguraMaxima: 1320
        Item {
            width: parent.width
            height: Math.max(seletor.height, intervalo.implicitHeight)
            SeletorPeriodo { id: seletor; width: 420; viewModel: tela.viewModel }
            Texto {
                id: intervalo
                objectName: "intervalo"
                visible: tela.viewModel.temRelatorio
                anchors.left: seletor.right
                anchors.leftMargin: 16
                anchors.right: parent.right
                anchors.verticalCenter: seletor.verticalCenter
                text: tela.viewModel.linhaPeriodo
                estilo: AppTheme.textos.bodyMedium
                color: AppTheme.cores.textoSecundario
                elide: Text.ElideRight
            }
        }
        Item { width: 1; height: 20 }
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
            width: parent.width
            Indicadores { width: parent.width; viewModel: tela.viewModel; colunas: 4; espaco: 12 }
            Item { width: 1; height: 20 }
            Row {
                id: graficos
                width: parent.width
                spacing: 20
                CartaoSecao {
                    width: (graficos.width - graficos.spacing) * 3 / 5
                    Grafico {
                        objectName: "graficoHora"
                        width: parent.width
                        titulo: "Ocupação por hora do dia"
                        barras: tela.viewModel.barrasHora
                    }
                }
                CartaoSecao {
                    width: (graficos.width - graficos.spacing) * 2 / 5
                    Grafico {
                        objectName: "graficoDia"
                        width: parent.width
                        titulo: "Ocupação por dia da semana"
                        barras: tela.viewModel.barrasDia
                    }
                }
            }
            Nota { width: parent.width }
        }
    }
}
