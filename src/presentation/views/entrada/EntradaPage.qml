import QtQuick
import Vallora.Telas.Entrada
import Vallora.Nucleo
import Vallora.Ui

// "Registrar entrada": under the "Início" tab, beside the side rail from 600;
// the phone layout or, from a landscape tablet on, the computer layout.
Item {
    id: pagina
    required property EntradaViewModel viewModel

    NavegacaoLateral {
        anchors.fill: parent
        abaAtual: AbaApp.inicio
        subtela: true
        onSelecionada: (aba) => pagina.viewModel.abas.selecionarQml(aba)
        LayoutPorAparelho {
            objectName: "layoutEntrada"
            anchors.fill: parent
            viewModel: pagina.viewModel
            mobile: Qt.resolvedUrl("EntradaPageMobile.qml")
            desktop: Qt.resolvedUrl("EntradaPageDesktop.qml")
        }
    }
}
