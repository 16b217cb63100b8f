import QtQuick
import Vallora.Nucleo
import Vallora.Telas.Mais
import Vallora.Ui

// The "Mais" tab: one layout for every device, beside the side rail from 600
// wide (the bottom bar below that).
Item {
    id: pagina
    required property MaisViewModel viewModel
    NavegacaoLateral {
        anchors.fill: parent
        abaAtual: AbaApp.mais
        onSelecionada: (aba) => pagina.viewModel.irParaAba(aba)
        MaisPageMobile {
            anchors.fill: parent
            viewModel: pagina.viewModel
        }
    }
}
