import QtQuick
import QtQuick.Layouts
import Vallora.Nucleo
import Vallora.Ui

// One detail row: an icon, the title and the subtitle, and the "Corrigir"
// button when the row can be corrected.
Item {
    id: linha
    property string icone
    property string titulo
    property string subtitulo
    property bool corrigivel: false
    property bool ocupada: false
    signal corrigir()
    implicitHeight: Math.max(64, conteudo.implicitHeight + 16)

    RowLayout {
        id: conteudo
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        spacing: 16
        Icone {
            nome: linha.icone
            tamanho: 24
            color: AppTheme.cores.textoSecundario
            Layout.alignment: Qt.AlignVCenter
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2
            Texto {
                objectName: "titulo"
                Layout.fillWidth: true
                estilo: AppTheme.textos.titleSmall
                text: linha.titulo
                wrapMode: Text.Wrap
            }
            Texto {
                objectName: "subtitulo"
                Layout.fillWidth: true
                estilo: AppTheme.textos.bodySmall
                color: AppTheme.cores.textoSecundario
                text: linha.subtitulo
                wrapMode: Text.Wrap
            }
        }
        BotaoIcone {
            objectName: "corrigir"
            visible: linha.corrigivel
            enabled: !linha.ocupada
            icone: "edit"
            dica: "Corrigir"
            Accessible.name: "Corrigir " + linha.titulo
            onClicked: linha.corrigir()
        }
    }
}
