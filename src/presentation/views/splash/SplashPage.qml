import QtQuick
import Vallora.Telas.Splash

// The splash screen: one layout for every device.
Item {
    id: pagina
    required property SplashViewModel viewModel
    SplashPageMobile {
        anchors.fill: parent
        viewModel: pagina.viewModel
    }
}
