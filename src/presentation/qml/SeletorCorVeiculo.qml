pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Vallora.Nucleo

// The vehicle colour chooser: "Auto" (from the plate) and the ten colours.
// `cor` is a CorVeiculo name or "" for automatic; a tap says
// `escolhida(nome)` with the tapped option's name ("" for automatic), as it
// is (the screen decides what a tap on the chosen colour means).
Column {
    id: seletor
    property string cor: ""
    signal escolhida(string nome)
    readonly property var cores: Ui.coresVeiculo()
    readonly property string rotuloEscolhido: {
        for (let i = 0; i < cores.length; ++i)
            if (cores[i].nome === cor)
                return cores[i].rotulo
        return ""
    }
    spacing: 4
    width: 360

    component Opcao: T.AbstractButton {
        id: opcao
        property string rotulo
        property bool selecionado
        property var corAmostra: null
        // The text inside the ring of the automatic option.
        property string interior: ""
        readonly property bool amostraClara: corAmostra !== null && Ui.corClara(corAmostra)
        implicitWidth: 44
        implicitHeight: 48
        Accessible.role: Accessible.Button
        Accessible.name: rotulo
        Accessible.checkable: true
        Accessible.checked: selecionado
        background: Rectangle {
            anchors.centerIn: parent
            width: 48
            height: 48
            radius: 24
            color: AppTheme.cores.texto
            opacity: opcao.pressed ? 0.10 : 0
        }
        contentItem: Item {
            AnelFoco {
                anchors.fill: undefined
                anchors.centerIn: parent
                width: 48
                height: 48
                ativo: opcao.visualFocus
                raio: 21
            }
            Rectangle {
                anchors.centerIn: parent
                width: opcao.corAmostra === null ? 42 : 30
                height: width
                radius: width / 2
                color: opcao.corAmostra === null ? "transparent" : opcao.corAmostra
                border.width: opcao.selecionado ? 3 : (opcao.corAmostra === null ? 2 : 1.5)
                border.color: opcao.selecionado ? AppTheme.cores.primaria
                              : (opcao.corAmostra === null || opcao.amostraClara)
                                ? AppTheme.cores.contorno : opcao.corAmostra
                Behavior on width { NumberAnimation { duration: Movimento.de(150) } }
                Behavior on border.width { NumberAnimation { duration: Movimento.de(150) } }
                Icone {
                    anchors.centerIn: parent
                    visible: opcao.corAmostra !== null && opcao.selecionado
                    nome: "check"
                    tamanho: 16
                    color: opcao.amostraClara ? "#0F172A" : "white"
                }
                Text {
                    anchors.centerIn: parent
                    visible: opcao.corAmostra === null && opcao.interior !== ""
                    text: opcao.interior
                    color: AppTheme.cores.primaria
                    font.family: AppTheme.familiaTexto
                    font.pixelSize: 11
                    font.weight: 800
                }
            }
        }
    }

    Flickable {
        width: seletor.width
        height: 48
        contentWidth: linha.width
        flickableDirection: Flickable.HorizontalFlick
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Row {
            id: linha
            Opcao {
                objectName: "opcaoAuto"
                rotulo: "Automática pela placa"
                selecionado: seletor.cor === ""
                interior: "Auto"
                onClicked: seletor.escolhida("")
            }
            Repeater {
                model: seletor.cores
                Opcao {
                    required property var modelData
                    objectName: "opcao_" + modelData.nome
                    rotulo: modelData.rotulo
                    corAmostra: modelData.cor
                    selecionado: seletor.cor === modelData.nome
                    onClicked: seletor.escolhida(modelData.nome)
                }
            }
        }
    }
    Text {
        objectName: "legenda"
        width: seletor.width
        wrapMode: Text.Wrap
        text: seletor.cor === ""
              ? "Sem escolha, a cor vem da placa (sempre a mesma)."
              : "Cor: " + seletor.rotuloEscolhido.toLowerCase()
                + ". Toque de novo para voltar ao automático."
        color: AppTheme.cores.textoSecundario
        font.family: AppTheme.familiaTexto
        font.pixelSize: 12
        font.weight: 600
    }
}
