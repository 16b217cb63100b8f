import QtQuick
import QtQuick.Layouts
import Vallora.Nucleo

// A row of the file dialog's list: a folder or a file with its date and
// size (in columns on a computer, on a second line on a phone). A tap
// reports `ativado(false)`, a double tap or Enter `ativado(true)`.
Rectangle {
    id: linha
    required property string nome
    required property string caminho
    required property bool ehPasta
    required property string tamanho
    required property string modificado
    required property string descricao
    required property int index
    property bool compacto: false
    property bool atual: false
    property bool focoNaLista: false
    property bool escolhido: false
    signal ativado(bool duplo)
    function ativar(duplo) { linha.ativado(duplo) }

    implicitHeight: compacto ? 60 : 48
    radius: 12
    color: escolhido ? AppTheme.cores.primariaSuave
           : toque.containsMouse ? Qt.rgba(AppTheme.cores.texto.r, AppTheme.cores.texto.g, AppTheme.cores.texto.b, 0.06)
           : "transparent"

    MouseArea {
        id: toque
        anchors.fill: parent
        hoverEnabled: true
        onClicked: linha.ativado(false)
        onDoubleClicked: linha.ativado(true)
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 12
        Icone {
            nome: linha.ehPasta ? "folder" : "insert_drive_file"
            tamanho: 24
            color: linha.ehPasta ? AppTheme.cores.primaria : AppTheme.cores.textoSecundario
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: linha.nome
                elide: Text.ElideMiddle
                font.family: AppTheme.familiaTexto
                font.pixelSize: 15
                font.weight: linha.escolhido ? 800 : 600
                color: AppTheme.cores.texto
            }
            Text {
                visible: linha.compacto
                Layout.fillWidth: true
                text: linha.ehPasta ? linha.modificado : linha.modificado + " · " + linha.tamanho
                elide: Text.ElideRight
                font.family: AppTheme.familiaTexto
                font.pixelSize: 13
                font.weight: 500
                color: AppTheme.cores.textoSecundario
            }
        }
        Text {
            visible: !linha.compacto
            Layout.preferredWidth: 130
            text: linha.modificado
            font.family: AppTheme.familiaTexto
            font.pixelSize: 13
            font.weight: 500
            color: AppTheme.cores.textoSecundario
        }
        Text {
            visible: !linha.compacto
            Layout.preferredWidth: 72
            horizontalAlignment: Text.AlignRight
            text: linha.tamanho
            font.family: AppTheme.familiaTexto
            font.pixelSize: 13
            font.weight: 500
            color: AppTheme.cores.textoSecundario
        }
    }
    AnelFoco { ativo: linha.atual && linha.focoNaLista; raio: 12 }
    Accessible.role: Accessible.ListItem
    Accessible.name: descricao
    Accessible.selected: escolhido
    Accessible.onPressAction: linha.ativado(false)
}
