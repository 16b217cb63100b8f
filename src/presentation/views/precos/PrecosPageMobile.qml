import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vallora.Telas.Precos
import Vallora.Nucleo
import Vallora.Ui

// The phone layout: the app bar, one scrolling list of the form, the
// simulator, the messages and the versions, and the save bar fixed at the
// foot.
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

    Flickable {
        id: lista
        objectName: "listaPrecos"
        visible: !tela.viewModel.carregando
        anchors.top: barra.bottom
        anchors.topMargin: 1
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: rodape.top
        contentHeight: coluna.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: coluna
            x: 20
            y: 20
            width: lista.width - 40
            spacing: 0

            AvisoTabela { width: coluna.width; viewModel: tela.viewModel; bottomPadding: 20 }
            SecaoPrecos {
                width: coluna.width
                titulo: "Tolerância"
                CampoNumero {
                    objectName: "tolerancia"
                    rotulo: "Grátis se sair em até"
                    sufixo: "min"
                    valor: tela.viewModel.tolerancia
                    onEditado: (t) => tela.viewModel.tolerancia = t
                }
            }
            SecaoPrecos {
                width: coluna.width
                titulo: "Faixas por tempo"
                FaixasPrecos { viewModel: tela.viewModel }
            }
            SecaoPrecos {
                width: coluna.width
                visible: tela.viewModel.totalFaixas > 0
                titulo: apos.titulo
                AposUltima { id: apos; viewModel: tela.viewModel }
            }
            OpcionalPrecos {
                objectName: "diaria"
                width: coluna.width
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
                width: coluna.width
                titulo: "Valor fixo por entrada"
                subtitulo: "Cobra sempre o mesmo valor; ignora as faixas."
                ligado: tela.viewModel.usarFixo
                rotuloCampo: "Valor fixo"
                valor: tela.viewModel.valorFixo
                onAlternado: (l) => tela.viewModel.definirUsarFixo(l)
                onEditado: (t) => tela.viewModel.valorFixo = t
            }
            PernoitePrecos {
                width: coluna.width
                viewModel: tela.viewModel
                escolha: escolha
                bottomPadding: 20
            }
            SimuladorPrecos {
                width: coluna.width
                viewModel: tela.viewModel
                escolha: escolha
            }
            Item { width: 1; height: 16 }
            ErrosPrecos { width: coluna.width; viewModel: tela.viewModel }
            SecaoPrecos {
                width: coluna.width
                visible: tela.viewModel.temVigente
                titulo: "Histórico de preços"
                Rectangle {
                    implicitHeight: versoes.implicitHeight + 16
                    radius: 16
                    color: "transparent"
                    border.width: 1
                    border.color: AppTheme.cores.borda
                    VersoesPrecos {
                        id: versoes
                        x: 8
                        y: 8
                        width: parent.width - 16
                        viewModel: tela.viewModel
                    }
                }
            }
        }
    }

    Rectangle {
        id: rodape
        visible: !tela.viewModel.carregando
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: visible ? barraSalvar.implicitHeight + 24 : 0
        color: AppTheme.cores.superficie
        Divisor { width: parent.width; color: AppTheme.cores.borda }
        BarraSalvar {
            id: barraSalvar
            x: 16
            y: 12
            width: parent.width - 32
            viewModel: tela.viewModel
        }
    }
}
