import QtQuick
import Vallora.Telas.Equipe
import Vallora.Ui

// The team: the phone layout up to a portrait tablet, the computer one beyond.
Item {
    id: pagina
    required property EquipeViewModel viewModel
    LayoutPorAparelho {
        anchors.fill: parent
        viewModel: pagina.viewModel
        mobile: Qt.resolvedUrl("EquipePageMobile.qml")
        desktop: Qt.resolvedUrl("EquipePageDesktop.qml")
    }
}
