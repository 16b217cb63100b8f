import QtQuick
import Vallora.Telas.Planta
import Vallora.Nucleo
import Vallora.Ui

// The floor-plan tab: beside the side rail (from 600), one layout for every
// window size.
Item {
    id: pagina
    required property PlantaViewModel viewModel

    NavegacaoLateral {
        anchors.fill: parent
        abaAtual: AbaApp.planta
        onSelecionada: (aba) => pagina.viewModel.irParaQml(aba)
        PlantaPageMobile {
            anchors.fill: parent
            viewModel: pagina.viewModel
        }
    }
}
