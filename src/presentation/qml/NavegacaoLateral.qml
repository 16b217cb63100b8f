pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import QtQuick.Window
import Vallora.Nucleo

// The side rail beside every tab page from a window width of 600, extended
// with labels beside the icons from 1200. Below 600 the page content alone.
Rectangle {
    id: raiz
    property int abaAtual: AbaApp.inicio
    // A tab was chosen (the handler of the route's tabs, ManipuladorAbas).
    signal selecionada(int aba)
    // True on a screen reached from the tab: choosing the current tab goes
    // back to its root.
    property bool subtela: false
    default property alias conteudo: areaConteudo.data
    readonly property bool comTrilho: Ui.usaLateral(Window.width)
    readonly property bool estendido: Ui.lateralEstendida(Window.width)
    color: AppTheme.cores.fundo

    function escolher(aba: int) {
        if (aba !== abaAtual || subtela)
            selecionada(aba)
    }

    Rectangle {
        id: trilho
        objectName: "trilho"
        visible: raiz.comTrilho
        width: raiz.comTrilho ? (raiz.estendido ? 232 : 88) : 0
        height: parent.height
        color: AppTheme.cores.superficie
        Rectangle {
            anchors.right: parent.right
            width: 1
            height: parent.height
            color: AppTheme.cores.borda
        }
        Column {
            width: parent.width - 1
            topPadding: 16
            spacing: 4
            Row {
                objectName: "cabecalhoTrilho"
                x: raiz.estendido ? 20 : (parent.width - marca.width) / 2
                spacing: 12
                height: 56
                MarcaVallora {
                    id: marca
                    tamanho: 32
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    objectName: "nomeProduto"
                    visible: raiz.estendido
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Vallora"
                    font: AppTheme.textos.titleMedium
                    color: AppTheme.cores.texto
                }
            }
            Item { width: 1; height: 8 }
            Repeater {
                model: Abas.lista
                T.AbstractButton {
                    id: destino
                    required property var modelData
                    readonly property bool selecionado: modelData.aba === raiz.abaAtual
                    readonly property color cor: selecionado ? AppTheme.esquema.onPrimaryContainer
                                                             : AppTheme.cores.textoSecundario
                    objectName: "destino_" + modelData.caminho.slice(1)
                    x: raiz.estendido ? 12 : 0
                    width: raiz.estendido ? parent.width - 24 : parent.width
                    height: raiz.estendido ? 56 : 64
                    onClicked: raiz.escolher(modelData.aba)
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.rotulo
                    Accessible.checkable: true
                    Accessible.checked: selecionado
                    background: Item {
                        AnelFoco {
                            anchors.margins: 0
                            ativo: destino.visualFocus
                            raio: 16
                        }
                    }
                    contentItem: Item {
                        // Extended: one pill with icon and label side by side.
                        Rectangle {
                            visible: raiz.estendido
                            anchors.fill: parent
                            anchors.topMargin: 2
                            anchors.bottomMargin: 2
                            radius: height / 2
                            color: destino.selecionado ? AppTheme.cores.primariaSuave : "transparent"
                            Ripple { pressionado: destino.pressed }
                            Row {
                                x: 16
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 12
                                Icone {
                                    nome: destino.selecionado ? destino.modelData.iconeSelecionado : destino.modelData.icone
                                    tamanho: 24
                                    color: destino.cor
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: destino.modelData.rotulo
                                    font.family: AppTheme.familiaTexto
                                    font.pixelSize: 14
                                    font.weight: destino.selecionado ? 800 : 700
                                    color: destino.selecionado ? AppTheme.cores.texto : AppTheme.cores.textoSecundario
                                }
                            }
                        }
                        // Compact: the indicator around the icon, the label under it.
                        Column {
                            visible: !raiz.estendido
                            anchors.centerIn: parent
                            spacing: 4
                            Rectangle {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: 56
                                height: 32
                                radius: 16
                                color: destino.selecionado ? AppTheme.cores.primariaSuave : "transparent"
                                Ripple { pressionado: destino.pressed }
                                Icone {
                                    anchors.centerIn: parent
                                    nome: destino.selecionado ? destino.modelData.iconeSelecionado : destino.modelData.icone
                                    tamanho: 24
                                    color: destino.cor
                                }
                            }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: destino.modelData.rotulo
                                font.family: AppTheme.familiaTexto
                                font.pixelSize: 14
                                font.weight: destino.selecionado ? 800 : 700
                                color: destino.selecionado ? AppTheme.cores.texto : AppTheme.cores.textoSecundario
                            }
                        }
                    }
                }
            }
        }
    }
    Item {
        id: areaConteudo
        objectName: "areaConteudo"
        anchors.left: trilho.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        onChildrenChanged: {
            for (let i = 0; i < children.length; ++i)
                children[i].anchors.fill = areaConteudo
        }
    }
}
