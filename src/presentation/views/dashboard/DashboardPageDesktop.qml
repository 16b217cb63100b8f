import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Dashboard
import Vallora.Nucleo
import Vallora.Ui

// The home tab from a tablet on: a left column of 320 (who, team status,
// network, occupancy, notices, "Registrar entrada") and, filling the rest,
// the yard title with the search and the yard table; on a narrower page the
// column's blocks above the yard.
Rectangle {
    id: tela
    required property DashboardViewModel viewModel
    // The page's walk-in sheet.
    required property FolhaAvulso folhaAvulso
    color: AppTheme.cores.fundo
    // Narrower than 980 (a tablet held upright, beside the rail) the column's
    // blocks go above the yard, across the whole width, so the table keeps
    // its columns.
    readonly property bool estreito: width < 980

    BusyIndicator {
        anchors.centerIn: parent
        visible: tela.viewModel.carregando
        running: visible
    }

    GridLayout {
        anchors.fill: parent
        visible: !tela.viewModel.carregando
        columns: tela.estreito ? 1 : 2
        rowSpacing: 0
        columnSpacing: 0

        Rectangle {
            objectName: "painelInicio"
            Layout.preferredWidth: tela.estreito ? -1 : 320
            Layout.fillWidth: tela.estreito
            Layout.fillHeight: !tela.estreito
            // Above the yard it takes what its blocks need, up to a little
            // more than half the height (then it scrolls).
            Layout.preferredHeight: tela.estreito
                                    ? Math.min(conteudoEsquerda.implicitHeight + 40, tela.height * 0.55)
                                    : -1
            color: AppTheme.cores.fundo
            Rectangle {
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                width: tela.estreito ? parent.width : 1
                height: tela.estreito ? 1 : parent.height
                color: AppTheme.cores.borda
            }
            Flickable {
                id: coluna
                objectName: "colunaEsquerda"
                anchors.fill: parent
                anchors.rightMargin: tela.estreito ? 0 : 1
                anchors.bottomMargin: tela.estreito ? 1 : 0
                contentHeight: conteudoEsquerda.implicitHeight + (tela.estreito ? 40 : 48)
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                ColumnLayout {
                    id: conteudoEsquerda
                    x: tela.estreito ? 24 : 20
                    y: tela.estreito ? 20 : 24
                    width: coluna.width - 2 * x
                    spacing: 16
                    CabecalhoUsuario {
                        Layout.fillWidth: true
                        viewModel: tela.viewModel
                        onTrocarUsuario: troca.trocarUsuario(tela.viewModel.trocaUsuario)
                    }
                    StatusEquipe { Layout.fillWidth: true; viewModel: tela.viewModel }
                    AvisoRede {
                        Layout.fillWidth: true
                        viewModel: tela.viewModel
                        onComoLiberar: dialogoRede.open()
                    }
                    CartoesOcupacao { Layout.fillWidth: true; viewModel: tela.viewModel }
                    AvisosInicio { Layout.fillWidth: true; viewModel: tela.viewModel }
                    BotaoPreenchido {
                        id: registrar
                        objectName: "registrarEntrada"
                        Layout.fillWidth: true
                        text: "Registrar entrada"
                        Accessible.name: "Registrar entrada"
                        contentItem: Row {
                            spacing: 8
                            leftPadding: (registrar.availableWidth - implicitWidth) / 2
                            Icone { nome: "add"; color: AppTheme.cores.sobrePrimaria; anchors.verticalCenter: parent.verticalCenter }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: registrar.text
                                font.family: AppTheme.familiaTexto
                                font.pixelSize: 17
                                font.weight: 800
                                color: AppTheme.cores.sobrePrimaria
                            }
                        }
                        onClicked: tela.folhaAvulso.abrir()
                    }
                    Texto {
                        Layout.fillWidth: true
                        text: "Entra sem vaga. Para escolher a vaga, clique nela na Planta."
                        color: AppTheme.cores.textoSecundario
                        estilo: AppTheme.textos.bodySmall
                        wrapMode: Text.Wrap
                    }
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 24
            spacing: 16
            RowLayout {
                Layout.fillWidth: true
                spacing: 16
                TituloPatio {
                    Layout.fillWidth: true
                    quantidade: tela.viewModel.patio.quantidade
                }
                CampoBusca {
                    Layout.preferredWidth: tela.estreito ? 260 : 340
                    viewModel: tela.viewModel
                }
            }
            TabelaPatio {
                Layout.fillWidth: true
                Layout.fillHeight: true
                viewModel: tela.viewModel
            }
        }
    }

    TrocaDeUsuario { id: troca }
    DialogoRede { id: dialogoRede; viewModel: tela.viewModel; parent: Overlay.overlay }
}
