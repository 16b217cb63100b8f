import QtQuick
import Vallora.Telas.Ranking
import Vallora.Nucleo
import Vallora.Ui

// Computers: the rows in the main column; the period, the order and the
// warning in the side column, 380 wide (one column below 980 of width).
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
    DuasColunas {
        anchors.top: barra.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        larguraLateral: 380
        principais: [
            ListaRanking { viewModel: tela.viewModel }
        ]
        laterais: [
            CartaoSecao {
                titulo: "Período"
                PeriodoRanking { viewModel: tela.viewModel }
            },
            CartaoSecao {
                titulo: "Ordenar por"
                OrdemRanking { viewModel: tela.viewModel }
            },
            AvisoRanking {}
        ]
    }
}
