import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Configuracoes
import Vallora.Nucleo
import Vallora.Ui

// Phones and portrait tablets: the app bar and one scrolling list, each
// section with its own title.
Rectangle {
    id: tela
    required property ConfiguracoesViewModel viewModel
    color: AppTheme.cores.fundo

    BarraSuperior {
        id: barra
        width: parent.width
        titulo: "Configurações"
        comVoltar: true
        onVoltar: tela.viewModel.voltar()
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
            spacing: 0
            SecaoEstacionamento { width: coluna.width; viewModel: tela.viewModel }
            Item { width: 1; height: 32 }
            SecaoVoce { width: coluna.width; viewModel: tela.viewModel }
            Item { width: 1; height: 16 }
            SecaoAnuncios { width: coluna.width; controle: tela.viewModel.controleAnuncios }
            Item { width: 1; height: 16; visible: tela.viewModel.controleAnuncios.ativos }
            SecaoDados { width: coluna.width; viewModel: tela.viewModel }
        }
    }
}
