pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import QtQuick.Window
import Vallora.Nucleo

// The bottom bar of the tab pages on narrow windows (below 600); nothing from
// 600 on, where the side rail stands instead.
Rectangle {
    id: barra
    property int abaAtual: AbaApp.inicio
    signal selecionada(int aba)
    // The system's bottom inset (gesture area) the bar keeps clear of.
    property real margemInferior: 0
    readonly property bool oculta: Ui.usaLateral(Window.width)
    visible: !oculta
    implicitHeight: oculta ? 0 : 56 + 1 + margemInferior
    implicitWidth: 360
    color: AppTheme.cores.superficie
    // The app's notices stand above the bar.
    Component.onCompleted: EspacoMensagens.reservar(barra)
    Component.onDestruction: EspacoMensagens.liberar(barra)

    Rectangle {
        width: parent.width
        height: 1
        color: AppTheme.cores.borda
    }
    Row {
        y: 1
        width: parent.width
        height: 56
        Repeater {
            model: Abas.lista
            T.AbstractButton {
                id: item
                required property var modelData
                readonly property bool selecionado: modelData.aba === barra.abaAtual
                objectName: "item_" + modelData.caminho.slice(1)
                width: barra.width / 4
                height: 56
                padding: 4
                enabled: !selecionado
                onClicked: barra.selecionada(modelData.aba)
                Accessible.role: Accessible.Button
                Accessible.name: modelData.rotulo
                Accessible.checkable: true
                Accessible.checked: selecionado
                background: Rectangle {
                    anchors.fill: parent
                    anchors.margins: 4
                    radius: 14
                    color: item.selecionado ? AppTheme.cores.primariaSuave : "transparent"
                    Behavior on color { ColorAnimation { duration: Movimento.de(200) } }
                    Ripple { pressionado: item.pressed }
                    AnelFoco { ativo: item.visualFocus; raio: 14 }
                }
                contentItem: Column {
                    spacing: 2
                    topPadding: 4
                    readonly property color cor: item.selecionado ? AppTheme.esquema.onPrimaryContainer
                                                                  : AppTheme.cores.textoSecundario
                    Icone {
                        anchors.horizontalCenter: parent.horizontalCenter
                        nome: item.selecionado ? item.modelData.iconeSelecionado : item.modelData.icone
                        tamanho: 22
                        color: parent.cor
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        text: item.modelData.rotulo
                        font.family: AppTheme.familiaTexto
                        font.pixelSize: 12
                        font.weight: item.selecionado ? 800 : 700
                        color: parent.cor
                    }
                }
            }
        }
    }
}
