import QtQuick
import Vallora.Telas.Historico

// The history tab: one layout for every window size.
Item {
    id: pagina
    required property HistoricoViewModel viewModel
    HistoricoPageMobile {
        anchors.fill: parent
        viewModel: pagina.viewModel
    }
}
