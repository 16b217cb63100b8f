import QtQuick
import Vallora.Telas.Mais

// The "Mais" tab: one layout for every device.
Item {
    id: pagina
    required property MaisViewModel viewModel
    MaisPageMobile {
        anchors.fill: parent
        viewModel: pagina.viewModel
    }
}
