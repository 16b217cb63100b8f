import QtQuick
import Vallora.Telas.Turnos
import Vallora.Ui

// The shifts: the phone layout up to a portrait tablet, the computer one beyond.
Item {
    id: pagina
    required property TurnosViewModel viewModel
    LayoutPorAparelho {
        anchors.fill: parent
        viewModel: pagina.viewModel
        mobile: Qt.resolvedUrl("TurnosPageMobile.qml")
        desktop: Qt.resolvedUrl("TurnosPageDesktop.qml")
    }
}
