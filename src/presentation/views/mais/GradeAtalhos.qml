pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Mais
import Vallora.Nucleo
import Vallora.Ui

// One group's shortcuts as tiles: at least `minimo` columns, more as the
// width allows, 8 apart; each tile one button named by its label.
Flow {
    id: grade
    required property MaisViewModel viewModel
    required property QtObject modelo
    property int minimo: 2
    readonly property int colunas: viewModel.colunas(width, minimo)
    readonly property real larguraBloco: viewModel.largura(width, colunas)
    spacing: 8
    Repeater {
        model: grade.modelo
        delegate: AbstractButton {
            id: bloco
            required property string rotulo
            required property string rota
            required property string icone
            objectName: "atalho:" + rota
            width: grade.larguraBloco
            // Room for two lines of label, so the tiles of a row line up.
            implicitHeight: Math.max(92, implicitContentHeight)
            focusPolicy: Qt.StrongFocus
            hoverEnabled: true
            Accessible.role: Accessible.Button
            Accessible.name: rotulo
            onClicked: grade.viewModel.abrirRota(rota)
            background: Rectangle {
                radius: 14
                color: bloco.down || bloco.hovered ? AppTheme.cores.superficieAlta
                                                   : AppTheme.cores.superficie
                border.color: AppTheme.cores.borda
                border.width: 1
                AnelFoco { ativo: bloco.visualFocus; raio: 14 }
            }
            contentItem: ColumnLayout {
                spacing: 10
                Icone {
                    Layout.leftMargin: 14
                    Layout.topMargin: 12
                    nome: bloco.icone
                    tamanho: 24
                    color: AppTheme.cores.primaria
                }
                Text {
                    Layout.fillWidth: true
                    Layout.leftMargin: 14
                    Layout.rightMargin: 14
                    Layout.bottomMargin: 12
                    readonly property bool umaPalavra: bloco.rotulo.indexOf(" ") < 0
                    text: bloco.rotulo
                    wrapMode: umaPalavra ? Text.NoWrap : Text.Wrap
                    fontSizeMode: umaPalavra ? Text.HorizontalFit : Text.FixedSize
                    minimumPixelSize: 10
                    font.family: AppTheme.familiaTexto
                    font.pixelSize: 14
                    font.weight: 700
                    lineHeight: 1.2
                    color: AppTheme.cores.texto
                    Accessible.ignored: true
                }
            }
        }
    }
}
