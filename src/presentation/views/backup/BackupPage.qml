import QtQuick
import Vallora.Telas.Backup
import Vallora.Ui

// The backup screen: one list on phones and portrait tablets, two cards side
// by side beyond.
Item {
    id: pagina
    required property BackupViewModel viewModel
    LayoutPorAparelho {
        anchors.fill: parent
        viewModel: pagina.viewModel
        mobile: Qt.resolvedUrl("BackupPageMobile.qml")
        desktop: Qt.resolvedUrl("BackupPageDesktop.qml")
    }
}
