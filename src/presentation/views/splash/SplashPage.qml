import QtQuick

// The splash screen: one layout for every device.
Item {
    id: pagina
    property var viewModel: null
    SplashPageMobile {
        anchors.fill: parent
        viewModel: pagina.viewModel
    }
}
