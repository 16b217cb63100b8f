pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Dashboard
import Vallora.Nucleo
import Vallora.Ui

// The yard on a computer: a bordered table ("PLACA" 132, "VAGA" 76, "TIPO"
// 64, "ENTRADA" 68, "PERMANÊNCIA" the rest, "VALOR" 96, 44 for the action),
// its rows tinted and marked when over the limit. Narrower than 680 (a
// tablet held upright) the fixed columns close up, so the stay keeps room.
Rectangle {
    id: tabela
    required property DashboardViewModel viewModel
    readonly property bool buscando: viewModel.busca !== ""
    readonly property bool compacta: width < 680
    // Plate, spot, type, entry, amount; the action's 44 and the stay's rest.
    readonly property list<int> larguras: compacta ? [104, 68, 52, 60, 80] : [132, 76, 64, 68, 96]
    readonly property int espaco: compacta ? 8 : 12
    readonly property int margem: compacta ? 12 : 16
    radius: 16
    color: AppTheme.cores.superficie
    border.color: AppTheme.cores.borda
    clip: true

    component Coluna: Text {
        font.family: AppTheme.familiaTexto
        font.pixelSize: 11
        font.weight: 800
        font.letterSpacing: 0.8
        font.capitalization: Font.AllUppercase
        color: AppTheme.cores.textoSecundario
        elide: Text.ElideRight
        Accessible.role: Accessible.ColumnHeader
        Accessible.name: text
    }

    RowLayout {
        id: cabecalho
        x: tabela.margem
        y: 14
        width: parent.width - 2 * tabela.margem
        spacing: tabela.espaco
        Coluna { text: "Placa"; Layout.preferredWidth: tabela.larguras[0] }
        Coluna { text: "Vaga"; Layout.preferredWidth: tabela.larguras[1] }
        Coluna { text: "Tipo"; Layout.preferredWidth: tabela.larguras[2] }
        Coluna { text: "Entrada"; Layout.preferredWidth: tabela.larguras[3] }
        Coluna { text: "Permanência"; Layout.fillWidth: true }
        Coluna { text: "Valor"; Layout.preferredWidth: tabela.larguras[4]; horizontalAlignment: Text.AlignRight }
        Item { Layout.preferredWidth: 44 }
    }
    Divisor { id: linhaCabecalho; y: cabecalho.y + cabecalho.height + 12; width: parent.width }

    ListView {
        id: linhas
        objectName: "tabelaPatio"
        anchors.top: linhaCabecalho.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: tabela.viewModel.patio
        ScrollBar.vertical: ScrollBar {}
        bottomMargin: 24
        add: Transition {
            enabled: Movimento.completo
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 260; easing.type: Easing.OutQuint }
        }
        delegate: ItemDelegate {
            id: linha
            required property int index
            required property string movimentacaoId
            required property string placa
            required property string vaga
            required property string vagaId
            required property bool semVaga
            required property string tipo
            required property string entrada
            required property string permanencia
            required property string valor
            required property bool acimaDoLimite
            objectName: "linha_" + placa
            focusPolicy: Qt.StrongFocus
            width: linhas.width
            implicitHeight: 56
            leftPadding: tabela.margem
            rightPadding: tabela.margem
            // A list item, not a button: a button hides its "Ver na planta"
            // from the accessibility tree.
            Accessible.role: Accessible.ListItem
            Accessible.name: placa + ", " + vaga + ", " + tipo + ", entrada " + entrada + ", "
                             + permanencia + ", " + (valor !== "" ? valor : "sem valor")
            onClicked: tabela.viewModel.abrirSaidaDe(movimentacaoId)
            background: Rectangle {
                color: linha.acimaDoLimite ? Qt.rgba(AppTheme.cores.erro.r, AppTheme.cores.erro.g,
                                                     AppTheme.cores.erro.b, 0.06)
                                           : "transparent"
                Ripple { pressionado: linha.pressed }
                // Inside the row: the list clips what goes past its edges.
                AnelFoco { ativo: linha.visualFocus; raio: 6; anchors.margins: 2 }
                Divisor { anchors.bottom: parent.bottom; width: parent.width }
            }
            contentItem: RowLayout {
                spacing: tabela.espaco
                Item {
                    Layout.preferredWidth: tabela.larguras[0]
                    implicitHeight: 30
                    PlacaVisual { anchors.verticalCenter: parent.verticalCenter; placa: linha.placa; altura: 30 }
                }
                Texto { Layout.preferredWidth: tabela.larguras[1]; text: linha.vaga; elide: Text.ElideRight }
                Texto { Layout.preferredWidth: tabela.larguras[2]; text: linha.tipo; elide: Text.ElideRight }
                Texto { Layout.preferredWidth: tabela.larguras[3]; text: linha.entrada }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Icone {
                        visible: linha.acimaDoLimite
                        nome: "timer"
                        tamanho: 16
                        color: AppTheme.cores.erro
                    }
                    Texto {
                        Layout.fillWidth: true
                        text: linha.permanencia
                        color: linha.acimaDoLimite ? AppTheme.cores.erro : AppTheme.cores.texto
                        font.weight: linha.acimaDoLimite ? 800 : 500
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
                Texto {
                    Layout.preferredWidth: tabela.larguras[4]
                    horizontalAlignment: Text.AlignRight
                    text: linha.valor !== "" ? linha.valor : "—"
                    estilo: AppTheme.textos.titleSmall
                }
                Item {
                    Layout.preferredWidth: 44
                    implicitHeight: 44
                    BotaoIcone {
                        objectName: "verNaPlanta"
                        anchors.fill: parent
                        visible: !linha.semVaga
                        icone: "place"
                        cor: AppTheme.cores.primaria
                        dica: "Ver na planta"
                        onClicked: tabela.viewModel.abrirPlantaQml(linha.vagaId)
                    }
                }
            }
        }
    }
    EstadoVazio {
        objectName: "patioVazio"
        anchors.centerIn: linhas
        width: Math.min(parent.width - 48, 420)
        visible: tabela.viewModel.patio.quantidade === 0
        icone: "directions_car"
        titulo: tabela.buscando ? "Nenhuma placa encontrada" : "Nenhum veículo no pátio"
        mensagem: tabela.buscando ? "" : "Use \"Registrar entrada\" ou clique numa vaga livre na Planta."
    }
}
