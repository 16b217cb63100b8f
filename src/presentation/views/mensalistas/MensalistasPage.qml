import QtQuick
import Vallora.Telas.Mensalistas
import Vallora.Ui

// The monthly customers: the phone layout up to a portrait tablet, the
// computer one beyond.
Item {
    id: pagina
    required property MensalistasViewModel viewModel
    LayoutPorAparelho {
        anchors.fill: parent
        viewModel: pagina.viewModel
        mobile: Qt.resolvedUrl("MensalistasPageMobile.qml")
        desktop: Qt.resolvedUrl("MensalistasPageDesktop.qml")
    }
}
