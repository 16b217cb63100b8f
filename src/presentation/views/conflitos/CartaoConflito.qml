pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vallora.Nucleo
import Vallora.Ui

// One pending conflict: its record, where it came from, each differing field
// with both values, who changed each version when, and the two choices.
Rectangle {
    id: cartao
    required property string conflitoId
    required property string descricao
    required property string origem
    // The differing fields: labels, values in force, other values.
    required property list<string> rotulos
    required property list<string> atuais
    required property list<string> outras
    required property string linhaAtual
    required property string linhaOutra
    property bool ocupado: false
    signal manterTocado(string conflitoId)
    signal usarOutraTocado(string conflitoId)

    objectName: "conflito:" + conflitoId
    implicitHeight: corpo.implicitHeight + 32
    radius: 16
    color: AppTheme.cores.superficie
    border.color: AppTheme.cores.borda
    border.width: 1

    ColumnLayout {
        id: corpo
        x: 16
        y: 16
        width: cartao.width - 32
        spacing: 8
        Texto {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: cartao.descricao
            font.family: AppTheme.familiaTexto
            font.pixelSize: 17
            font.weight: 700
        }
        Texto {
            Layout.fillWidth: true
            text: cartao.origem
            font.family: AppTheme.familiaTexto
            font.pixelSize: 13
            color: AppTheme.cores.textoSecundario
        }
        Repeater {
            model: cartao.rotulos.length
            delegate: Column {
                id: campo
                required property int index
                Layout.fillWidth: true
                Layout.topMargin: 4
                spacing: 2
                Texto {
                    width: campo.width
                    wrapMode: Text.Wrap
                    text: cartao.rotulos[campo.index]
                    font.family: AppTheme.familiaTexto
                    font.pixelSize: 13
                    font.weight: 700
                    color: AppTheme.cores.textoSecundario
                }
                Item {
                    width: campo.width
                    height: Math.max(agora.implicitHeight, outra.implicitHeight)
                    Texto {
                        id: agora
                        width: (campo.width - 12) / 2
                        wrapMode: Text.Wrap
                        text: "Agora: " + cartao.atuais[campo.index]
                    }
                    Texto {
                        id: outra
                        x: agora.width + 12
                        width: agora.width
                        wrapMode: Text.Wrap
                        text: "Outra: " + cartao.outras[campo.index]
                        color: AppTheme.cores.primaria
                    }
                }
            }
        }
        Texto {
            objectName: "soInternos"
            visible: cartao.rotulos.length === 0
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: "As versões só diferem em dados internos."
        }
        Texto {
            Layout.fillWidth: true
            Layout.topMargin: 4
            wrapMode: Text.Wrap
            text: cartao.linhaAtual
            font.family: AppTheme.familiaTexto
            font.pixelSize: 13
            color: AppTheme.cores.textoSecundario
        }
        Texto {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: cartao.linhaOutra
            font.family: AppTheme.familiaTexto
            font.pixelSize: 13
            color: AppTheme.cores.textoSecundario
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 8
            spacing: 12
            BotaoContorno {
                objectName: "manter:" + cartao.conflitoId
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "Manter a atual"
                enabled: !cartao.ocupado
                onClicked: cartao.manterTocado(cartao.conflitoId)
            }
            BotaoPreenchido {
                objectName: "usarOutra:" + cartao.conflitoId
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "Usar a outra"
                enabled: !cartao.ocupado
                onClicked: cartao.usarOutraTocado(cartao.conflitoId)
            }
        }
    }
}
