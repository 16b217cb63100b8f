import QtQuick
import Vallora.Nucleo
import Vallora.Telas.Historico
import Vallora.Ui

// The history tab: one layout for every window size, beside the side rail
// from 600 wide (the bottom bar below that).
Item {
    id: pagina
    required property HistoricoViewModel viewModel
    NavegacaoLateral {
        anchors.fill: parent
        abaAtual: AbaApp.historico
        onSelecionada: (aba) => pagina.viewModel.irParaAba(aba)
        HistoricoPageMobile {
            anchors.fill: parent
            viewModel: pagina.viewModel
        }
    }
}
