import QtQuick
import Vallora.Telas.Saida
import Vallora.Nucleo
import Vallora.Ui

// "Registrar saída": under the "Início" tab, beside the side rail from 600;
// the phone layout or, from a landscape tablet on, the computer layout.
Item {
    id: pagina
    required property SaidaViewModel viewModel

    NavegacaoLateral {
        anchors.fill: parent
        abaAtual: AbaApp.inicio
        subtela: true
        onSelecionada: (aba) => pagina.viewModel.abas.selecionarQml(aba)
        LayoutPorAparelho {
            objectName: "layoutSaida"
            anchors.fill: parent
            viewModel: pagina.viewModel
            mobile: Qt.resolvedUrl("SaidaPageMobile.qml")
            desktop: Qt.resolvedUrl("SaidaPageDesktop.qml")
        }
    }
    // The confirmation over the whole screen, the side rail too.
    CarregadorViewModel {
        objectName: "camadaConfirmacao"
        anchors.fill: parent
        viewModel: pagina.viewModel
        fonte: Qt.resolvedUrl("Confirmacao.qml")
        ativo: pagina.viewModel.confirmada
    }
}
