import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vallora.Telas.Precos
import Vallora.Nucleo
import Vallora.Ui

// The computer layout: the app bar over two columns, the form in cards at
// the left, the simulator, the messages and the versions at the right, the
// save bar under the right column (one column below 980 of width).
Rectangle {
    id: tela
    required property PrecosViewModel viewModel
    color: AppTheme.cores.fundo

    EscolhaHora { id: escolha; viewModel: tela.viewModel }

    BarraSuperior {
        id: barra
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        titulo: "Tabela de preços"
        comVoltar: true
        onVoltar: tela.viewModel.voltar()
    }
    Divisor { anchors.top: barra.bottom; width: parent.width; color: AppTheme.cores.borda }

    BusyIndicator {
        objectName: "carregando"
        anchors.centerIn: parent
        visible: tela.viewModel.carregando
        running: visible
        Material.accent: AppTheme.cores.primaria
        Accessible.name: "Carregando"
    }

    DuasColunas {
        visible: !tela.viewModel.carregando
        anchors.top: barra.bottom
        anchors.topMargin: 1
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        larguraLateral: 400
        principais: [
            AvisoTabela { viewModel: tela.viewModel; bottomPadding: 16 },
            CartaoSecao {
                titulo: "Tolerância"
                CampoNumero {
                    objectName: "tolerancia"
                    rotulo: "Grátis se sair em até"
                    sufixo: "min"
                    valor: tela.viewModel.tolerancia
                    onEditado: (t) => tela.viewModel.tolerancia = t
                }
            },
            CartaoSecao {
                titulo: "Faixas por tempo"
                FaixasPrecos { viewModel: tela.viewModel }
            },
            CartaoSecao {
                visible: tela.viewModel.totalFaixas > 0
                titulo: apos.titulo
                AposUltima { id: apos; viewModel: tela.viewModel }
            },
            CartaoSecao {
                titulo: "Opções"
                Column {
                    spacing: 8
                    OpcionalPrecos {
                        objectName: "diaria"
                        width: parent.width
                        titulo: "Diária máxima"
                        subtitulo: "Teto cobrado a cada 24 horas."
                        ligado: tela.viewModel.usarDiaria
                        rotuloCampo: "Valor da diária"
                        valor: tela.viewModel.diaria
                        onAlternado: (l) => tela.viewModel.definirUsarDiaria(l)
                        onEditado: (t) => tela.viewModel.diaria = t
                    }
                    OpcionalPrecos {
                        objectName: "fixo"
                        width: parent.width
                        titulo: "Valor fixo por entrada"
                        subtitulo: "Cobra sempre o mesmo valor; ignora as faixas."
                        ligado: tela.viewModel.usarFixo
                        rotuloCampo: "Valor fixo"
                        valor: tela.viewModel.valorFixo
                        onAlternado: (l) => tela.viewModel.definirUsarFixo(l)
                        onEditado: (t) => tela.viewModel.valorFixo = t
                    }
                    PernoitePrecos {
                        width: parent.width
                        viewModel: tela.viewModel
                        escolha: escolha
                    }
                }
            }
        ]
        laterais: [
            SimuladorPrecos { viewModel: tela.viewModel; escolha: escolha },
            Item { height: 16 },
            ErrosPrecos { viewModel: tela.viewModel },
            Item { height: 4 },
            CartaoSecao {
                visible: tela.viewModel.temVigente
                titulo: "Histórico de preços"
                VersoesPrecos { viewModel: tela.viewModel }
            }
        ]
        rodape: BarraSalvar { viewModel: tela.viewModel }
    }
}
