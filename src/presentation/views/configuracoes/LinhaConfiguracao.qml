import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Nucleo
import Vallora.Ui

// A settings row: a leading icon (with an optional count badge), the title,
// the subtitle and, when it leads somewhere, a chevron. A row that leads
// somewhere is one button for the keyboard and the accessibility tree.
AbstractButton {
    id: linha
    property string icone
    property string titulo
    property string subtitulo
    property int selo: 0
    property bool acionavel: true
    Layout.fillWidth: true
    focusPolicy: acionavel ? Qt.StrongFocus : Qt.NoFocus
    hoverEnabled: acionavel
    enabled: true
    padding: 0
    leftPadding: 4
    rightPadding: 4
    implicitHeight: Math.max(64, implicitContentHeight + 20)
    Accessible.role: acionavel ? Accessible.Button : Accessible.StaticText
    Accessible.name: titulo + ". " + subtitulo
    background: Rectangle {
        radius: 12
        color: linha.acionavel && (linha.down || linha.hovered) ? AppTheme.cores.superficieAlta
                                                                : "transparent"
        AnelFoco { ativo: linha.visualFocus; raio: 12 }
    }
    contentItem: RowLayout {
        spacing: 16
        Item {
            implicitWidth: 24
            implicitHeight: 24
            Icone { anchors.centerIn: parent; nome: linha.icone; tamanho: 24; color: AppTheme.cores.textoSecundario }
            Rectangle {
                objectName: "selo"
                visible: linha.selo > 0
                x: 14
                y: -6
                height: 18
                width: Math.max(18, 10 + 7 * String(linha.selo).length)
                radius: 9
                color: AppTheme.cores.erro
                Text {
                    anchors.centerIn: parent
                    text: linha.selo
                    font.family: AppTheme.familiaTexto
                    font.pixelSize: 11
                    font.weight: 800
                    color: AppTheme.cores.sobrePrimaria
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Texto {
                Layout.fillWidth: true
                text: linha.titulo
                wrapMode: Text.Wrap
                font.family: AppTheme.familiaTexto
                font.pixelSize: 16
                font.weight: 700
            }
            Texto {
                Layout.fillWidth: true
                visible: text !== ""
                text: linha.subtitulo
                wrapMode: Text.Wrap
                font.family: AppTheme.familiaTexto
                font.pixelSize: 14
                font.weight: 500
                color: AppTheme.cores.textoSecundario
            }
        }
        Icone {
            visible: linha.acionavel
            nome: "chevron_right"
            tamanho: 24
            color: AppTheme.cores.textoSecundario
        }
    }
}
