import QtQuick
import QtQuick.Layouts
import Vallora.Telas.Movimentacao
import Vallora.Nucleo
import Vallora.Ui

// The computer layout: the header and the detail rows in one card, the trail
// of changes in a side card 460 wide.
Rectangle {
    id: tela
    required property MovimentacaoViewModel viewModel
    color: AppTheme.cores.fundo

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        BarraSuperior {
            Layout.fillWidth: true
            titulo: "Movimentação"
            comVoltar: true
            onVoltar: tela.viewModel.voltar()
        }
        EstadosMovimentacao {
            Layout.fillWidth: true
            Layout.fillHeight: true
            viewModel: tela.viewModel

            DuasColunas {
                anchors.fill: parent
                larguraLateral: 460
                principais: [
                    CartaoSecao {
                        width: parent ? parent.width : 0
                        preenchimento: 0
                        ColumnLayout {
                            width: parent.width
                            spacing: 0
                            CabecalhoMovimentacao {
                                Layout.fillWidth: true
                                Layout.margins: 20
                                viewModel: tela.viewModel
                                onCorrigirPlaca: correcoes.editarPlaca()
                            }
                            DetalhesMovimentacao {
                                Layout.fillWidth: true
                                Layout.bottomMargin: 8
                                viewModel: tela.viewModel
                                onCorrigirEntrada: correcoes.editarHorario(false)
                                onCorrigirSaida: correcoes.editarHorario(true)
                                onCorrigirValor: correcoes.editarValor()
                            }
                        }
                    }
                ]
                laterais: [
                    CartaoSecao {
                        width: parent ? parent.width : 0
                        titulo: "Trilha de alterações"
                        TrilhaMovimentacao {
                            // The events keep their own margins.
                            x: -16
                            width: parent.width + 32
                            viewModel: tela.viewModel
                        }
                    }
                ]
            }
        }
    }

    CorrecoesMovimentacao {
        id: correcoes
        viewModel: tela.viewModel
    }
}
