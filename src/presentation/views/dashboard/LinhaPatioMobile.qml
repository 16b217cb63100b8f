import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Dashboard
import Vallora.Nucleo
import Vallora.Ui

// One vehicle of the yard on a phone: the plate, "<vaga> · <tipo>", the
// stay (in `erro` and heavier when over the limit), the amount so far and,
// while searching, "Ver na planta". A tap opens its exit.
ItemDelegate {
    id: linha
    required property DashboardViewModel viewModel
    required property string movimentacaoId
    required property string placa
    required property string vaga
    required property string vagaId
    required property bool semVaga
    required property string tipo
    required property string permanencia
    required property string valor
    required property bool acimaDoLimite
    property bool buscando: false
    objectName: "linha_" + placa
    focusPolicy: Qt.StrongFocus
    implicitHeight: Math.max(72, implicitContentHeight + 20)
    leftPadding: 12
    rightPadding: 8
    // A list item, not a button: a button hides its "Ver na planta" from the
    // accessibility tree.
    Accessible.role: Accessible.ListItem
    Accessible.name: placa + ", " + vaga + ", " + permanencia + (valor !== "" ? ", " + valor : "")
    onClicked: viewModel.abrirSaidaDe(movimentacaoId)
    background: Rectangle {
        radius: 14
        color: AppTheme.cores.superficie
        border.width: linha.acimaDoLimite ? 2 : 1
        border.color: linha.acimaDoLimite ? AppTheme.cores.erro : AppTheme.cores.borda
        Ripple { pressionado: linha.pressed }
        AnelFoco { ativo: linha.visualFocus; raio: 14 }
    }
    contentItem: RowLayout {
        spacing: 12
        PlacaVisual { placa: linha.placa; altura: 32 }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Texto {
                Layout.fillWidth: true
                text: linha.vaga + " · " + linha.tipo
                estilo: AppTheme.textos.titleSmall
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Texto {
                Layout.fillWidth: true
                text: linha.permanencia
                color: linha.acimaDoLimite ? AppTheme.cores.erro : AppTheme.cores.textoSecundario
                font.weight: linha.acimaDoLimite ? 800 : 500
            }
        }
        Texto {
            visible: linha.valor !== ""
            text: linha.valor
            estilo: AppTheme.textos.titleSmall
        }
        BotaoIcone {
            objectName: "verNaPlanta"
            visible: linha.buscando && !linha.semVaga
            icone: "place"
            cor: AppTheme.cores.primaria
            dica: "Ver na planta"
            onClicked: linha.viewModel.abrirPlantaQml(linha.vagaId)
        }
    }
}
