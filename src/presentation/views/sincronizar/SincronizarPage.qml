import QtQuick
import Vallora.Telas.Sincronizar

// The Wi-Fi exchange: one layout for every device.
Item {
    id: pagina
    required property SincronizarViewModel viewModel
    SincronizarPageMobile {
        anchors.fill: parent
        viewModel: pagina.viewModel
    }
}
