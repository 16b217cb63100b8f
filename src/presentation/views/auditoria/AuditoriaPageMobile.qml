pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vallora.Telas.Auditoria
import Vallora.Nucleo
import Vallora.Ui

// The app bar over a column at most 1040 wide: the kinds as chips scrolling
// sideways, a divider, then a spinner until the first list of the chosen
// kind, the empty state, or the events, newest first; a movement's event
// opens its detail.
Rectangle {
    id: tela
    required property AuditoriaViewModel viewModel
    color: AppTheme.cores.fundo

    BarraSuperior {
        id: barra
        width: parent.width
        titulo: "Auditoria"
        comVoltar: true
        onVoltar: tela.viewModel.voltar()
    }
    ConteudoCentral {
        anchors.top: barra.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        larguraMaxima: 1040
        Column {
            width: parent.width
            height: parent.height
            // Every chip exists at once (a row that scrolls sideways), so each
            // one is reached with Tab even when it starts out of sight.
            Flickable {
                id: filtros
                objectName: "filtros"
                width: parent.width
                height: 60
                contentWidth: fila.width + 32
                contentHeight: height
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                Row {
                    id: fila
                    x: 16
                    y: 12
                    spacing: 8
                    Repeater {
                        model: [
                            { nome: "", rotulo: "Tudo" },
                            { nome: "movimentacao", rotulo: "Movimentação" },
                            { nome: "vaga", rotulo: "Vaga" },
                            { nome: "tabelaPreco", rotulo: "Tabela de preços" },
                            { nome: "estacionamento", rotulo: "Estacionamento" }
                        ]
                        delegate: Chip {
                            id: chip
                            required property var modelData
                            objectName: "filtro:" + (modelData.nome === "" ? "tudo" : modelData.nome)
                            text: modelData.rotulo
                            selecionado: tela.viewModel.filtroNome === modelData.nome
                            onClicked: tela.viewModel.definirFiltroPorNome(modelData.nome)
                            onActiveFocusChanged: if (activeFocus) filtros.contentX = Math.max(0,
                                    Math.min(chip.x, filtros.contentWidth - filtros.width))
                        }
                    }
                }
            }
            Divisor { width: parent.width; color: AppTheme.cores.borda }
            Item {
                width: parent.width
                height: parent.height - filtros.height - 1
                BusyIndicator {
                    objectName: "carregando"
                    anchors.centerIn: parent
                    visible: tela.viewModel.carregando
                    running: visible
                    Material.accent: AppTheme.cores.primaria
                    Accessible.name: "Carregando"
                }
                EstadoVazio {
                    objectName: "vazio"
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 32, 420)
                    visible: !tela.viewModel.carregando && tela.viewModel.lista.quantidade === 0
                    icone: "checklist"
                    titulo: "Nenhum evento"
                    humor: MascoteEstado.neutro
                }
                ListView {
                    id: lista
                    objectName: "lista"
                    anchors.fill: parent
                    visible: !tela.viewModel.carregando && tela.viewModel.lista.quantidade > 0
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: tela.viewModel.lista
                    ScrollBar.vertical: ScrollBar {}
                    delegate: ItemEventoAuditoria {
                        required property string eventoId
                        required evento
                        required acionavel
                        required property int index
                        objectName: "evento:" + eventoId
                        width: lista.width
                        comEntidade: true
                        onTocado: tela.viewModel.abrirEvento(eventoId)
                        onActiveFocusChanged: if (activeFocus) lista.positionViewAtIndex(index, ListView.Contain)
                    }
                }
            }
        }
    }
}
