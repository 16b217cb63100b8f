import QtQuick
import Vallora.Telas.Relatorios
import Vallora.Ui

// The occupancy reports: the phone layout up to a portrait tablet, the
// computer one beyond.
Item {
    id: pagina
    required property RelatoriosViewModel viewModel
    LayoutPorAparelho {
        anchors.fill: parent
        viewModel: pagina.viewModel
        mobile: Qt.resolvedUrl("RelatoriosPageMobile.qml")
        desktop: Qt.resolvedUrl("RelatoriosPageDesktop.qml")
    }
}
