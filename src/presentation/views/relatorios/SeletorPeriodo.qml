import QtQuick
import Vallora.Telas.Relatorios
import Vallora.Ui

// The period: 7, 30 or 90 days, the current one selected.
BotoesSegmentados {
    id: seletor
    required property RelatoriosViewModel viewModel
    readonly property var dias: [7, 30, 90]
    objectName: "periodo"
    opcoes: ["7 dias", "30 dias", "90 dias"]
    indice: dias.indexOf(viewModel.dias)
    onEscolhido: (i) => seletor.viewModel.definirDias(seletor.dias[i])
}
