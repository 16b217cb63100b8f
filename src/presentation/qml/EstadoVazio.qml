import QtQuick
import QtQuick.Layouts
import Vallora.Nucleo

// An empty-state block: the mascot at 72 (or the icon at 48 when the mascot is
// hidden), the title, the optional message and the optional button.
ColumnLayout {
    id: vazio
    property string icone: "inbox"
    property string titulo
    property string mensagem: ""
    property int humor: MascoteEstado.neutro
    default property alias botao: areaBotao.data
    spacing: 12

    MascoteOpcional {
        Layout.alignment: Qt.AlignHCenter
        tamanho: 72
        estado: vazio.humor
    }
    Icone {
        Layout.alignment: Qt.AlignHCenter
        visible: !Movimento.mascoteVisivel
        nome: vazio.icone
        tamanho: 48
        color: AppTheme.esquema.outline
    }
    Texto {
        Layout.fillWidth: true
        estilo: AppTheme.textos.titleMedium
        text: vazio.titulo
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    Texto {
        Layout.fillWidth: true
        visible: vazio.mensagem !== ""
        estilo: AppTheme.textos.bodyMedium
        color: AppTheme.cores.textoSecundario
        text: vazio.mensagem
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    Item {
        id: areaBotao
        Layout.alignment: Qt.AlignHCenter
        visible: children.length > 0
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
    }
}
