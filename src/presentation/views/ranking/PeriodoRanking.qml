import QtQuick
import Vallora.Telas.Ranking
import Vallora.Ui

// The period: today, 7, 30 or 90 days, the current one selected.
BotoesSegmentados {
    id: seletor
    required property RankingViewModel viewModel
    readonly property var dias: [1, 7, 30, 90]
    objectName: "periodo"
    opcoes: ["Hoje", "7 dias", "30 dias", "90 dias"]
    indice: dias.indexOf(viewModel.dias)
    onEscolhido: (i) => seletor.viewModel.definirDias(seletor.dias[i])
}
