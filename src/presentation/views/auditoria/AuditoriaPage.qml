import QtQuick
import Vallora.Telas.Auditoria

// The audit trail: one layout for every device.
Item {
    id: pagina
    required property AuditoriaViewModel viewModel
    AuditoriaPageMobile {
        anchors.fill: parent
        viewModel: pagina.viewModel
    }
}
