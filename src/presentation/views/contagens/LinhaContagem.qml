import QtQuick
import QtQuick.Layouts
import Vallora.Nucleo
import Vallora.Ui

// One past count: a check when it matched, a warning otherwise; the result
// with both numbers, then when and who (and the note).
Rectangle {
    id: linha
    required property string contagemId
    required property bool confere
    required property string titulo
    required property string subtitulo
    objectName: "contagem:" + contagemId
    implicitHeight: corpo.implicitHeight + 24
    radius: 12
    color: AppTheme.cores.superficie
    border.color: AppTheme.cores.borda
    border.width: 1
    RowLayout {
        id: corpo
        x: 16
        y: 12
        width: parent.width - 32
        spacing: 12
        Icone {
            Layout.alignment: Qt.AlignTop
            nome: linha.confere ? "check_circle" : "warning"
            color: linha.confere ? AppTheme.cores.primaria : AppTheme.cores.erro
        }
        Column {
            Layout.fillWidth: true
            spacing: 2
            Texto {
                width: parent.width
                text: linha.titulo
                font.weight: 700
                wrapMode: Text.Wrap
            }
            Texto {
                width: parent.width
                text: linha.subtitulo
                estilo: AppTheme.textos.bodySmall
                color: AppTheme.cores.textoSecundario
                wrapMode: Text.Wrap
            }
        }
    }
}
