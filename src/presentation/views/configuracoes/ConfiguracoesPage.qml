import QtQuick
import Vallora.Telas.Configuracoes
import Vallora.Ui

// The settings: one scrolling list on phones and portrait tablets, two
// columns beyond.
Item {
    id: pagina
    required property ConfiguracoesViewModel viewModel
    LayoutPorAparelho {
        anchors.fill: parent
        viewModel: pagina.viewModel
        mobile: Qt.resolvedUrl("ConfiguracoesPageMobile.qml")
        desktop: Qt.resolvedUrl("ConfiguracoesPageDesktop.qml")
    }
}
