import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Entrada
import Vallora.Nucleo
import Vallora.Ui

// The entry form on a phone, one scrolling column: the spot and its notices,
// the plate, the type, the colour, when it parked and the error.
Flickable {
    id: rolagem
    required property EntradaViewModel viewModel
    contentHeight: coluna.implicitHeight + 32
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    ColumnLayout {
        id: coluna
        x: 16
        y: 16
        width: rolagem.width - 32
        spacing: 12
        CartaoVaga { Layout.fillWidth: true; viewModel: rolagem.viewModel }
        AvisosVaga { Layout.fillWidth: true; viewModel: rolagem.viewModel }
        Rotulo { Layout.fillWidth: true; Layout.topMargin: 4; texto: "Placa" }
        CampoPlacaEntrada { Layout.fillWidth: true; viewModel: rolagem.viewModel }
        Rotulo { Layout.fillWidth: true; Layout.topMargin: 4; texto: "Tipo" }
        BotoesSegmentados {
            objectName: "tipoVeiculo"
            Layout.fillWidth: true
            opcoes: ["Carro", "Moto"]
            indice: rolagem.viewModel.tipoIndice
            onEscolhido: (indice) => rolagem.viewModel.escolherTipo(indice)
        }
        Rotulo {
            Layout.fillWidth: true
            Layout.topMargin: 4
            texto: "Cor do veículo"
            lateral: "opcional"
        }
        SeletorCorVeiculo {
            objectName: "corVeiculo"
            Layout.fillWidth: true
            cor: rolagem.viewModel.corNome
            onEscolhida: (nome) => rolagem.viewModel.escolherCor(nome)
        }
        Rotulo { Layout.fillWidth: true; Layout.topMargin: 4; texto: "Quando estacionou?" }
        SeletorHorario {
            objectName: "horarioEntrada"
            Layout.fillWidth: true
            notificador: rolagem.viewModel.horario
            minutos: [5, 10, 20, 30]
            onSelecionada: (opcao) => rolagem.viewModel.escolherHorario(opcao)
        }
        AvisoBanner {
            objectName: "erroEntrada"
            Accessible.role: Accessible.AlertMessage
            Layout.fillWidth: true
            visible: rolagem.viewModel.erro !== ""
            tipo: TipoAviso.erro
            icone: "error"
            titulo: rolagem.viewModel.erro
        }
    }
}
