import QtQuick
import Vallora.Telas.Contagens
import Vallora.Ui

// The head count: the phone layout up to a portrait tablet, the computer one beyond.
Item {
    id: pagina
    required property ContagensViewModel viewModel
    LayoutPorAparelho {
        anchors.fill: parent
        viewModel: pagina.viewModel
        mobile: Qt.resolvedUrl("ContagensPageMobile.qml")
        desktop: Qt.resolvedUrl("ContagensPageDesktop.qml")
    }
}
