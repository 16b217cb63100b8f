import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Nucleo
import Vallora.Ui

// One movement of the history: the plate, "Vaga A1 · Ana" over the entry and
// exit times, and at the end the amount charged over the stay (or "No
// pátio"). The end column keeps its texts on one line at their own width;
// the middle one takes what is left (the title elides, the times break).
// A tap opens it.
ItemDelegate {
    id: linha
    required property int index
    required property string movimentacaoId
    required property string placa
    required property string titulo
    required property string subtitulo
    required property string horario
    required property string permanencia
    required property bool noPatio
    required property string valor
    signal tocada()

    objectName: "movimentacao_" + movimentacaoId
    implicitHeight: Math.max(64, implicitContentHeight + 20)
    padding: 0
    // Reached with Tab like any button (an item delegate is not by default).
    focusPolicy: Qt.StrongFocus
    onClicked: linha.tocada()
    Accessible.role: Accessible.Button
    Accessible.name: placa + ", " + titulo + ", " + subtitulo + ", "
                     + (noPatio ? "No pátio" : valor)

    background: Rectangle {
        color: linha.down ? AppTheme.cores.superficieAlta : "transparent"
        AnelFoco { ativo: linha.visualFocus; raio: 8 }
        Divisor {
            // Between movements only, indented 16.
            visible: linha.index > 0
            anchors.top: parent.top
            x: 16
            width: parent.width - 16
        }
    }

    leftPadding: 16
    rightPadding: 16
    contentItem: RowLayout {
        spacing: 12

        PlacaVisual {
            placa: linha.placa
            altura: 30
            Layout.alignment: Qt.AlignVCenter
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2
            Texto {
                Layout.fillWidth: true
                estilo: AppTheme.textos.titleSmall
                text: linha.titulo
                elide: Text.ElideRight
            }
            Texto {
                objectName: "horario"
                Layout.fillWidth: true
                estilo: AppTheme.textos.bodySmall
                color: AppTheme.cores.textoSecundario
                text: linha.horario
                // A narrow phone breaks the times rather than cut them.
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
        Rectangle {
            visible: linha.noPatio
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: children[0].implicitWidth + 16
            implicitHeight: 24
            radius: 12
            color: AppTheme.cores.alertaFundo
            Texto {
                anchors.centerIn: parent
                estilo: AppTheme.textos.labelSmall
                color: AppTheme.cores.alertaTexto
                text: "No pátio"
            }
        }
        ColumnLayout {
            visible: !linha.noPatio
            Layout.alignment: Qt.AlignVCenter
            spacing: 2
            Texto {
                objectName: "valor"
                Layout.alignment: Qt.AlignRight
                estilo: AppTheme.textos.titleSmall
                text: linha.valor
                wrapMode: Text.NoWrap
            }
            Texto {
                objectName: "permanencia"
                Layout.alignment: Qt.AlignRight
                visible: text !== ""
                estilo: AppTheme.textos.bodySmall
                color: AppTheme.cores.textoSecundario
                text: linha.permanencia
                wrapMode: Text.NoWrap
            }
        }
    }
}
