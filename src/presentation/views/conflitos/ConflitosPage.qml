import QtQuick
import Vallora.Telas.Conflitos

// The conflicts review: one layout for every device.
Item {
    id: pagina
    required property ConflitosViewModel viewModel
    ConflitosPageMobile {
        anchors.fill: parent
        viewModel: pagina.viewModel
    }
}
