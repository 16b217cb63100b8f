pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Planta
import Vallora.Nucleo
import Vallora.Ui

// The plan with its title and occupancy line, then, under the drawing, the
// legend (view mode) or the edit panel (the owner's edit mode) in a region
// of at most 60 % of the body's height, then the tab bar (not while
// editing).
Rectangle {
    id: tela
    required property PlantaViewModel viewModel
    readonly property bool editando: viewModel.modoEdicao
    readonly property int total: viewModel.livres + viewModel.ocupadas + viewModel.bloqueadas
    color: AppTheme.cores.fundo

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        BarraSuperior {
            Layout.fillWidth: true
            titulo: tela.editando ? "Editando planta" : "Planta"
            subtitulo: !tela.editando && tela.total > 0
                       ? tela.viewModel.ocupadas + " de " + tela.total + " ocupadas · "
                         + tela.viewModel.livres + " livres"
                       : ""
            acoes: [
                BotaoIcone {
                    objectName: "enquadrar"
                    icone: "fit_screen"
                    dica: "Enquadrar vagas"
                    onClicked: tela.viewModel.enquadrar()
                },
                BotaoIcone {
                    objectName: "editarPlanta"
                    visible: tela.viewModel.ehDono && !tela.editando
                    icone: "edit"
                    dica: "Editar planta"
                    onClicked: tela.viewModel.alternarModoEdicao()
                },
                BotaoTonal {
                    objectName: "concluir"
                    visible: tela.viewModel.ehDono && tela.editando
                    text: "Concluir"
                    onClicked: tela.viewModel.alternarModoEdicao()
                }
            ]
        }

        Item {
            id: corpo
            Layout.fillWidth: true
            Layout.fillHeight: true

            CanvasPlanta {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: regiao.top
                viewModel: tela.viewModel
            }

            Flickable {
                id: regiao
                objectName: "regiaoInferior"
                anchors.bottom: parent.bottom
                width: parent.width
                height: Math.min(conteudo.implicitHeight, corpo.height * 0.6)
                contentWidth: width
                contentHeight: conteudo.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ScrollBar.vertical: ScrollBar {}

                Column {
                    id: conteudo
                    width: regiao.width
                    LegendaPlanta {
                        width: parent.width
                        visible: !tela.editando
                        viewModel: tela.viewModel
                    }
                    PainelEdicaoVaga {
                        width: parent.width
                        visible: tela.editando
                        viewModel: tela.viewModel
                        onExcluirPedido: confirmacao.abrir(tela.viewModel.selecionadaIdentificador)
                        onLotePedido: dialogoLote.abrir()
                    }
                }
            }
        }

        // The tab bar goes away while editing.
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: barra.oculta ? 0 : barra.implicitHeight
            visible: !tela.editando && !barra.oculta
            BarraNavegacao {
                id: barra
                width: parent.width
                abaAtual: AbaApp.planta
                onSelecionada: aba => tela.viewModel.irParaQml(aba)
            }
        }
    }

    DialogoLote {
        id: dialogoLote
        viewModel: tela.viewModel
    }

    DialogoApp {
        id: confirmacao
        objectName: "confirmarExclusao"
        property string identificador: ""
        function abrir(id) {
            identificador = id
            open()
        }
        title: "Excluir a vaga " + identificador + "?"
        ColumnLayout {
            width: parent.width
            Texto {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: "O histórico de movimentações dela continua guardado."
            }
        }
        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            background: null
            padding: 12
            BotaoTexto { objectName: "cancelarExclusao"; text: "Cancelar"; onClicked: confirmacao.reject() }
            BotaoTexto { objectName: "confirmarExcluir"; text: "Excluir"; onClicked: confirmacao.accept() }
        }
        onAccepted: tela.viewModel.excluirSelecionada()
    }
}
