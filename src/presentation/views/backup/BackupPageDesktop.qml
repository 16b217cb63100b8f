import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Backup
import Vallora.Nucleo
import Vallora.Ui

// Landscape tablets and computers: export and import as two equal cards side
// by side, at most 1180 wide, aligned at the top.
Rectangle {
    id: tela
    required property BackupViewModel viewModel
    color: AppTheme.cores.fundo

    BarraSuperior {
        id: barra
        width: parent.width
        titulo: "Backup"
        comVoltar: true
        onVoltar: tela.viewModel.voltar()
        acoes: BotaoTexto {
            objectName: "historico"
            text: "Histórico de importações"
            onClicked: tela.viewModel.abrirHistorico()
        }
    }
    Flickable {
        anchors.top: barra.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: linha.implicitHeight + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}
        RowLayout {
            id: linha
            y: 24
            width: Math.min(parent.width - 48, 1180)
            x: (parent.width - width) / 2
            spacing: 20
            CartaoSecao {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                SecaoExportar { Layout.fillWidth: true; viewModel: tela.viewModel }
            }
            CartaoSecao {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                SecaoImportar { Layout.fillWidth: true; viewModel: tela.viewModel }
            }
        }
    }
}
