pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Historico
import Vallora.Nucleo
import Vallora.Ui

// The lot's movements, newest entry first: the plate field, the periods, the
// spot and staff filters, then the summary and one line per movement. The
// content is centred, at most 1100 wide; the tab bar (or the side rail) and
// the banner sit below.
Rectangle {
    id: tela
    required property HistoricoViewModel viewModel
    color: AppTheme.cores.fundo

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        BarraSuperior {
            Layout.fillWidth: true
            titulo: "Histórico"
        }

        ConteudoCentral {
            id: centro
            Layout.fillWidth: true
            Layout.fillHeight: true
            larguraMaxima: 1100

            ColumnLayout {
                width: centro.larguraConteudo
                height: centro.height
                spacing: 0

                // ---- the filters ----
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.margins: 16
                    Layout.bottomMargin: 12
                    spacing: 12

                    CampoTexto {
                        id: campoPlaca
                        objectName: "campoPlaca"
                        Layout.fillWidth: true
                        rotulo: "Placa (pode ser parte dela)"
                        icone: "search"
                        inputMethodHints: Qt.ImhUppercaseOnly | Qt.ImhNoPredictiveText
                        onTextChanged: {
                            const maiusculas = Ui.maiusculas(text)
                            if (maiusculas !== text) {
                                const cursor = campo.cursorPosition
                                text = maiusculas
                                campo.cursorPosition = cursor
                            }
                            tela.viewModel.placa = text
                        }
                    }

                    Flickable {
                        objectName: "periodos"
                        Layout.fillWidth: true
                        implicitHeight: linhaPeriodos.implicitHeight
                        contentWidth: linhaPeriodos.implicitWidth
                        flickableDirection: Flickable.HorizontalFlick
                        boundsBehavior: Flickable.StopAtBounds
                        clip: true
                        Row {
                            id: linhaPeriodos
                            spacing: 8
                            Repeater {
                                model: tela.viewModel.rotulosPeriodos
                                delegate: Chip {
                                    required property int index
                                    required property string modelData
                                    objectName: "periodo" + index
                                    text: modelData
                                    selecionado: index === tela.viewModel.periodoIndice
                                    icone: index === 4 ? "date_range" : ""
                                    onClicked: {
                                        if (index === 4)
                                            tela.abrirPeriodo()
                                        else
                                            tela.viewModel.definirPeriodoIndice(index)
                                    }
                                }
                            }
                        }
                    }

                    Row {
                        spacing: 8
                        Chip {
                            objectName: "filtroVaga"
                            icone: "local_parking"
                            text: tela.viewModel.rotuloVaga
                            selecionado: tela.viewModel.vagaEscolhida
                            onClicked: folhaVagas.open()
                        }
                        Chip {
                            objectName: "filtroUsuario"
                            icone: "person"
                            text: tela.viewModel.rotuloUsuario
                            selecionado: tela.viewModel.usuarioEscolhido
                            onClicked: folhaUsuarios.open()
                        }
                    }
                }

                Divisor { Layout.fillWidth: true }

                // ---- the list ----
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    BusyIndicator {
                        objectName: "buscando"
                        anchors.centerIn: parent
                        visible: running
                        running: tela.viewModel.carregando && tela.viewModel.quantidade === 0
                        Accessible.name: "Buscando movimentações"
                    }

                    EstadoVazio {
                        objectName: "vazio"
                        anchors.centerIn: parent
                        width: Math.min(parent.width - 48, 360)
                        visible: !tela.viewModel.carregando && tela.viewModel.quantidade === 0
                        icone: "history"
                        titulo: "Nenhuma movimentação neste filtro"
                    }

                    ListaHistorico {
                        objectName: "lista"
                        anchors.fill: parent
                        visible: tela.viewModel.quantidade > 0
                        model: tela.viewModel.linhas
                        resumo: tela.viewModel.resumo
                        onTocada: id => tela.viewModel.abrirDetalhePelaPagina(id)
                    }
                }
            }
        }

        RodapeComBanner {
            Layout.fillWidth: true
            barra: BarraNavegacao {
                abaAtual: AbaApp.historico
                onSelecionada: aba => tela.viewModel.irParaAba(aba)
            }
        }
    }

    function abrirPeriodo() {
        const l = tela.viewModel.limitesSeletorPeriodo()
        seletorPeriodo.abrirIntervalo(l["primeiro"], l["ultimo"], l["inicio"] ?? null,
                                      l["fim"] ?? null)
    }

    SeletorDataDialog {
        id: seletorPeriodo
        objectName: "seletorPeriodo"
        intervalo: true
        onIntervaloEscolhido: (anoA, mesA, diaA, anoB, mesB, diaB) =>
            tela.viewModel.definirPeriodoDias(anoA, mesA, diaA, anoB, mesB, diaB)
    }

    FolhaEscolha {
        id: folhaVagas
        objectName: "folhaVagas"
        titulo: "Vaga"
        opcoes: tela.viewModel.opcoesVagas
        onEscolhida: id => tela.viewModel.definirVagaId(id)
    }

    FolhaEscolha {
        id: folhaUsuarios
        objectName: "folhaUsuarios"
        titulo: "Registrado por"
        opcoes: tela.viewModel.opcoesUsuarios
        onEscolhida: id => tela.viewModel.definirUsuarioId(id)
    }
}
