pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vallora.Telas.Ranking
import Vallora.Nucleo
import Vallora.Ui

// The rows: a spinner until the first load, the empty sentence, or one row
// per user, 8 apart.
Column {
    id: lista
    required property RankingViewModel viewModel
    spacing: 8
    BusyIndicator {
        objectName: "carregando"
        visible: !lista.viewModel.carregado
        running: visible
        anchors.horizontalCenter: parent.horizontalCenter
        topPadding: 32
        bottomPadding: 32
        Material.accent: AppTheme.cores.primaria
        Accessible.name: "Carregando"
    }
    Texto {
        objectName: "vazio"
        visible: lista.viewModel.carregado && lista.viewModel.lista.quantidade === 0
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        topPadding: 32
        text: "Nenhum movimento no período."
        color: AppTheme.cores.textoSecundario
    }
    Repeater {
        model: lista.viewModel.lista
        delegate: LinhaRanking {
            required property string usuarioId
            required nome
            required posicao
            required total
            required fracao
            required contagens
            required porFoto
            objectName: "linha:" + usuarioId
            width: lista.width
        }
    }
}
