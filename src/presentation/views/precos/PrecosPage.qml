import QtQuick
import Vallora.Telas.Precos
import Vallora.Ui

// The owner's price table: the phone layout up to a portrait tablet, the
// computer one beyond.
Item {
    id: pagina
    required property PrecosViewModel viewModel
    LayoutPorAparelho {
        anchors.fill: parent
        viewModel: pagina.viewModel
        mobile: Qt.resolvedUrl("PrecosPageMobile.qml")
        desktop: Qt.resolvedUrl("PrecosPageDesktop.qml")
    }
}
