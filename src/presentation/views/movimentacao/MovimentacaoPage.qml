import QtQuick
import Vallora.Telas.Movimentacao
import Vallora.Ui

// A movement's detail: the phone layout (one list) or the computer one (the
// details beside the trail).
Item {
    id: pagina
    required property MovimentacaoViewModel viewModel
    LayoutPorAparelho {
        anchors.fill: parent
        viewModel: pagina.viewModel
        mobile: Qt.resolvedUrl("MovimentacaoPageMobile.qml")
        desktop: Qt.resolvedUrl("MovimentacaoPageDesktop.qml")
    }
}
