import QtQuick
import Vallora.Telas.Lembretes

// The reminder settings: one layout for every device.
Item {
    id: pagina
    required property LembretesViewModel viewModel
    LembretesPageMobile {
        anchors.fill: parent
        viewModel: pagina.viewModel
    }
}
