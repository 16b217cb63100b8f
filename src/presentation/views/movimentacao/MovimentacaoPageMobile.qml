import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Movimentacao
import Vallora.Nucleo
import Vallora.Ui

// The phone layout: one scrolling list with the header, the detail rows, then
// the trail of changes.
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

            Flickable {
                objectName: "detalhes"
                anchors.fill: parent
                contentHeight: coluna.implicitHeight + 24
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                ColumnLayout {
                    id: coluna
                    width: Math.min(parent.width, 720)
                    x: (parent.width - width) / 2
                    spacing: 0
                    CabecalhoMovimentacao {
                        Layout.fillWidth: true
                        Layout.margins: 16
                        viewModel: tela.viewModel
                        onCorrigirPlaca: correcoes.editarPlaca()
                    }
                    DetalhesMovimentacao {
                        Layout.fillWidth: true
                        viewModel: tela.viewModel
                        onCorrigirEntrada: correcoes.editarHorario(false)
                        onCorrigirSaida: correcoes.editarHorario(true)
                        onCorrigirValor: correcoes.editarValor()
                    }
                    Divisor { Layout.fillWidth: true; Layout.topMargin: 8 }
                    Texto {
                        Layout.fillWidth: true
                        Layout.margins: 16
                        Layout.bottomMargin: 4
                        estilo: AppTheme.textos.titleMedium
                        text: "Trilha de alterações"
                    }
                    TrilhaMovimentacao {
                        Layout.fillWidth: true
                        viewModel: tela.viewModel
                    }
                }
            }
        }
    }

    CorrecoesMovimentacao {
        id: correcoes
        viewModel: tela.viewModel
    }
}
