import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Configuracoes
import Vallora.Nucleo
import Vallora.Ui

// Landscape tablets and computers: the lot and the user in the main column,
// the data rows in the side column (480); the ads card only while ads run.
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
    DuasColunas {
        anchors.top: barra.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        larguraLateral: 480
        principais: [
            CartaoSecao {
                titulo: "Estacionamento"
                SecaoEstacionamento { Layout.fillWidth: true; emCartao: true; viewModel: tela.viewModel }
            },
            CartaoSecao {
                titulo: "Você"
                SecaoVoce { Layout.fillWidth: true; emCartao: true; viewModel: tela.viewModel }
            },
            CartaoSecao {
                visible: tela.viewModel.controleAnuncios.ativos
                titulo: "Anúncios"
                SecaoAnuncios { Layout.fillWidth: true; semTitulo: true; controle: tela.viewModel.controleAnuncios }
            }
        ]
        laterais: [
            CartaoSecao {
                titulo: "Dados"
                SecaoDados { Layout.fillWidth: true; emCartao: true; viewModel: tela.viewModel }
            }
        ]
    }
}
