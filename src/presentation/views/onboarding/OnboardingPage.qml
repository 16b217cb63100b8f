import QtQuick
import Vallora.Telas.Onboarding

// The first-run setup: one layout for every device.
Item {
    id: pagina
    required property OnboardingViewModel viewModel
    OnboardingPageMobile {
        anchors.fill: parent
        viewModel: pagina.viewModel
    }
}
