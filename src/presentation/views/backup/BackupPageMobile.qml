import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Backup
import Vallora.Nucleo
import Vallora.Ui

// Phones and portrait tablets: the app bar with the history button and one
// scrolling list, export first.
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
        acoes: BotaoIcone {
            objectName: "historico"
            icone: "history"
            dica: "Histórico de importações"
            onClicked: tela.viewModel.abrirHistorico()
        }
    }
    Flickable {
        anchors.top: barra.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: coluna.implicitHeight + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: coluna
            x: 16
            y: 24
            width: parent.width - 32
            spacing: 32
            SecaoExportar { width: coluna.width; viewModel: tela.viewModel }
            SecaoImportar { width: coluna.width; viewModel: tela.viewModel }
        }
    }
}
