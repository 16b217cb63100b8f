import QtQuick
import Vallora.Telas.Reservas
import Vallora.Ui

// The spot reservations: the phone layout up to a portrait tablet, the
// computer one beyond.
Item {
    id: pagina
    required property ReservasViewModel viewModel
    LayoutPorAparelho {
        anchors.fill: parent
        viewModel: pagina.viewModel
        mobile: Qt.resolvedUrl("ReservasPageMobile.qml")
        desktop: Qt.resolvedUrl("ReservasPageDesktop.qml")
    }
}
