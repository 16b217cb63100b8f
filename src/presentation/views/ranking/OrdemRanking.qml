pragma ComponentBehavior: Bound
import QtQuick
import Vallora.Telas.Ranking
import Vallora.Ui

// One choice chip per order, the current one selected.
Flow {
    id: ordens
    required property RankingViewModel viewModel
    spacing: 8
    Repeater {
        model: [
            { nome: "movimentacoes", rotulo: "Movimentações" },
            { nome: "cobrado", rotulo: "Valor cobrado" },
            { nome: "nome", rotulo: "Nome" }
        ]
        delegate: Chip {
            required property var modelData
            objectName: "ordem:" + modelData.nome
            text: modelData.rotulo
            selecionado: ordens.viewModel.ordemNome === modelData.nome
            onClicked: ordens.viewModel.definirOrdemPorNome(modelData.nome)
        }
    }
}
