import QtQuick
import QtQuick.Controls
import Vallora.Telas.Ranking
import Vallora.Nucleo
import Vallora.Ui

// Phones: the app bar and one scrolling list: the warning, the period, the
// order chips and the rows.
Rectangle {
    id: tela
    required property RankingViewModel viewModel
    color: AppTheme.cores.fundo

    BarraSuperior {
        id: barra
        width: parent.width
        titulo: "Movimento por funcionário"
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
            AvisoRanking { width: coluna.width }
            Item { width: 1; height: 16 }
            PeriodoRanking { width: coluna.width; viewModel: tela.viewModel }
            Item { width: 1; height: 12 }
            OrdemRanking { width: coluna.width; viewModel: tela.viewModel }
            Item { width: 1; height: 16 }
            ListaRanking { width: coluna.width; viewModel: tela.viewModel }
        }
    }
}
