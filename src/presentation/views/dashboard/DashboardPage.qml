import QtQuick
import QtQuick.Controls
import Vallora.Telas.Dashboard
import Vallora.Nucleo
import Vallora.Ui

// The home tab: beside the side rail (from 600), the phone layout or, from a
// tablet held upright on, the computer layout.
Item {
    id: pagina
    required property DashboardViewModel viewModel
    // Given by the route (the tab and its mode).
    property var navegacaoLateral: null

    NavegacaoLateral {
        anchors.fill: parent
        abaAtual: AbaApp.inicio
        onSelecionada: (aba) => pagina.viewModel.irPara(aba)
        LayoutPorAparelho {
            objectName: "layoutInicio"
            anchors.fill: parent
            viewModel: pagina.viewModel
            tabletVerticalNoDesktop: true
            // The walk-in sheet is the page's: a switch of layout (a tablet
            // turned) keeps it open with what was typed in it.
            propriedades: ({folhaAvulso: folha})
            mobile: Qt.resolvedUrl("DashboardPageMobile.qml")
            desktop: Qt.resolvedUrl("DashboardPageDesktop.qml")
        }
    }

    FolhaAvulso { id: folha; viewModel: pagina.viewModel; parent: Overlay.overlay }
}
