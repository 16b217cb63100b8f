import QtQuick
import Vallora.Telas.Importacoes

// The import history: one layout for every device.
Item {
    id: pagina
    required property ImportacoesViewModel viewModel
    ImportacoesPageMobile {
        anchors.fill: parent
        viewModel: pagina.viewModel
    }
}
