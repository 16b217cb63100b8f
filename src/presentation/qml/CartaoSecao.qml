import QtQuick
import QtQuick.Layouts
import Vallora.Nucleo

// A titled card: `superficie`, radius 16, a `borda` border, 20 of space below.
// Without a title neither the action nor the subtitle is shown.
Item {
    id: raiz
    property string titulo: ""
    property string subtitulo: ""
    property string rotuloAcao: ""
    // Its action button was tapped.
    signal acionado()
    property real preenchimento: 20
    default property alias conteudo: areaConteudo.data
    implicitWidth: 360
    implicitHeight: cartao.height + 20

    Rectangle {
        id: cartao
        width: raiz.width
        height: coluna.implicitHeight + 2 * raiz.preenchimento
        radius: 16
        color: AppTheme.cores.superficie
        border.color: AppTheme.cores.borda
        border.width: 1
        clip: true
        ColumnLayout {
            id: coluna
            x: raiz.preenchimento
            y: raiz.preenchimento
            width: parent.width - 2 * raiz.preenchimento
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                visible: raiz.titulo !== ""
                spacing: 12
                Text {
                    Layout.fillWidth: true
                    text: raiz.titulo
                    wrapMode: Text.Wrap
                    font.family: AppTheme.familiaTexto
                    font.pixelSize: 16
                    font.weight: 800
                    color: AppTheme.cores.texto
                }
                BotaoPreenchido {
                    visible: raiz.rotuloAcao !== ""
                    implicitWidth: contentItem.implicitWidth + 40
                    implicitHeight: 44
                    text: raiz.rotuloAcao
                    onClicked: raiz.acionado()
                }
            }
            Text {
                Layout.fillWidth: true
                Layout.topMargin: 4
                visible: raiz.titulo !== "" && raiz.subtitulo !== ""
                text: raiz.subtitulo
                wrapMode: Text.Wrap
                font.family: AppTheme.familiaTexto
                font.pixelSize: 13
                font.weight: 600
                color: AppTheme.cores.textoSecundario
            }
            Item {
                visible: raiz.titulo !== ""
                Layout.preferredHeight: 14
            }
            Item {
                id: areaConteudo
                Layout.fillWidth: true
                implicitHeight: childrenRect.height
                onChildrenChanged: {
                    for (let i = 0; i < children.length; ++i)
                        children[i].width = Qt.binding(function () { return areaConteudo.width })
                }
            }
        }
    }
}
