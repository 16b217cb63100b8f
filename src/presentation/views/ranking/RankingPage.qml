import QtQuick
import Vallora.Telas.Ranking
import Vallora.Ui

// The staff ranking: the phone layout up to a portrait tablet, the computer
// one beyond.
Item {
    id: pagina
    required property RankingViewModel viewModel
    LayoutPorAparelho {
        anchors.fill: parent
        viewModel: pagina.viewModel
        mobile: Qt.resolvedUrl("RankingPageMobile.qml")
        desktop: Qt.resolvedUrl("RankingPageDesktop.qml")
    }
}
