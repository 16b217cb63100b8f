import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Entrada
import Vallora.Nucleo
import Vallora.Ui

// The entry form on a computer: the plate, the vehicle and the time in section
// cards; beside them the spot, its notices, the error and the register button.
DuasColunas {
    id: tela
    required property EntradaViewModel viewModel
    larguraLateral: 380
    espacamento: 12
    principais: [
        CartaoSecao {
            width: parent ? parent.width : 0
            titulo: "Placa"
            CampoPlacaEntrada { Layout.fillWidth: true; viewModel: tela.viewModel }
        },
        CartaoSecao {
            width: parent ? parent.width : 0
            titulo: "Veículo"
            ColumnLayout {
                spacing: 8
                BotoesSegmentados {
                    objectName: "tipoVeiculo"
                    Layout.fillWidth: true
                    opcoes: ["Carro", "Moto"]
                    indice: tela.viewModel.tipoIndice
                    onEscolhido: (indice) => tela.viewModel.escolherTipo(indice)
                }
                Rotulo {
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    texto: "Cor do veículo"
                    lateral: "opcional"
                }
                SeletorCorVeiculo {
                    objectName: "corVeiculo"
                    Layout.fillWidth: true
                    cor: tela.viewModel.corNome
                    onEscolhida: (nome) => tela.viewModel.escolherCor(nome)
                }
            }
        },
        CartaoSecao {
            width: parent ? parent.width : 0
            titulo: "Quando estacionou?"
            SeletorHorario {
                objectName: "horarioEntrada"
                Layout.fillWidth: true
                notificador: tela.viewModel.horario
                minutos: [5, 10, 20, 30]
                onSelecionada: (opcao) => tela.viewModel.escolherHorario(opcao)
            }
        }
    ]
    laterais: [
        CartaoVaga { width: parent ? parent.width : 0; viewModel: tela.viewModel },
        AvisosVaga { width: parent ? parent.width : 0; viewModel: tela.viewModel },
        AvisoBanner {
            objectName: "erroEntrada"
            Accessible.role: Accessible.AlertMessage
            width: parent ? parent.width : 0
            visible: tela.viewModel.erro !== ""
            tipo: TipoAviso.erro
            icone: "error"
            titulo: tela.viewModel.erro
        }
    ]
    rodape: BotaoRegistrar { viewModel: tela.viewModel }
}
