import QtQuick

// The first-run setup: one layout for every device.
Item {
    id: pagina
    property var viewModel: null
    OnboardingPageMobile {
        anchors.fill: parent
        viewModel: pagina.viewModel
    }
}
