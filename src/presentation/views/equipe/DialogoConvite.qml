import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Equipe
import Vallora.Ui

// The open invitation: how to join, the QR (220 on white with a 12 margin in
// both themes) and the status line; only "Fechar" closes it, which stops the
// invitation and reads the list again.
DialogoApp {
    id: dialogo
    required property EquipeViewModel viewModel
    objectName: "dialogoConvite"
    parent: Overlay.overlay
    title: "Convidar para a equipe"
    closePolicy: Popup.NoAutoClose
    visible: viewModel.conviteAberto

    Flickable {
        width: parent.width
        implicitHeight: Math.min(conteudo.implicitHeight, 520)
        contentHeight: conteudo.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ColumnLayout {
            id: conteudo
            width: parent.width
            spacing: 16
            Texto {
                Layout.fillWidth: true
                text: "Peça para a pessoa abrir o app e tocar em \"Entrar no estacionamento do dono (QR)\". Ela precisa estar no mesmo Wi-Fi."
                wrapMode: Text.Wrap
            }
            CodigoQr {
                objectName: "qrConvite"
                Layout.alignment: Qt.AlignHCenter
                tamanho: 220
                margem: 12
                texto: dialogo.viewModel.conviteQr
                descricao: "QR do convite para a equipe"
            }
            Texto {
                objectName: "statusConvite"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: dialogo.viewModel.conviteStatus
                font.weight: 600
                wrapMode: Text.Wrap
                Accessible.role: Accessible.AlertMessage
            }
        }
    }
    footer: RowLayout {
        Item { Layout.fillWidth: true }
        BotaoPreenchido {
            objectName: "fecharConvite"
            Layout.rightMargin: 24
            Layout.bottomMargin: 20
            implicitWidth: 120
            text: "Fechar"
            onClicked: dialogo.viewModel.fecharConvite()
        }
    }
}
