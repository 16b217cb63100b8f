pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Vallora.Telas.Precos
import Vallora.Nucleo
import Vallora.Ui

// The table's versions, the one in force first: each an expandable row
// ("Desde <data>", "Por <autor>") whose lines describe its prices; an older
// one can be copied back into the form.
Column {
    id: raiz
    required property PrecosViewModel viewModel
    objectName: "versoes"
    spacing: 0

    Repeater {
        model: raiz.viewModel.modeloVersoes
        delegate: Column {
            id: versao
            required property int index
            required property string versaoId
            required property string desde
            required property string autor
            required property var linhas
            required property bool emUso
            property bool aberta: false
            width: raiz.width

            Divisor { visible: versao.index > 0; width: versao.width }
            T.ItemDelegate {
                id: cabecalho
                objectName: "versao" + versao.index
                width: versao.width
                implicitHeight: Math.max(56, implicitContentHeight + 16)
                padding: 8
                focusPolicy: Qt.StrongFocus
                onClicked: versao.aberta = !versao.aberta
                contentItem: RowLayout {
                    spacing: 8
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            Layout.fillWidth: true
                            text: "Desde " + versao.desde + (versao.emUso ? " · em uso" : "")
                            wrapMode: Text.Wrap
                            font.family: AppTheme.familiaTexto
                            font.pixelSize: 15
                            font.weight: 700
                            color: AppTheme.cores.texto
                        }
                        Text {
                            Layout.fillWidth: true
                            text: "Por " + (versao.autor !== "" ? versao.autor : "—")
                            wrapMode: Text.Wrap
                            font.family: AppTheme.familiaTexto
                            font.pixelSize: 13
                            font.weight: 500
                            color: AppTheme.cores.textoSecundario
                        }
                    }
                    Icone {
                        nome: versao.aberta ? "expand_less" : "expand_more"
                        color: AppTheme.cores.textoSecundario
                    }
                }
                background: Rectangle {
                    radius: 12
                    color: cabecalho.hovered ? AppTheme.cores.superficieAlta : "transparent"
                    AnelFoco { ativo: cabecalho.visualFocus; raio: 12 }
                }
                Accessible.role: Accessible.Button
                Accessible.name: "Desde " + versao.desde + (versao.emUso ? " · em uso" : "")
                                 + ", por " + (versao.autor !== "" ? versao.autor : "—")
                Accessible.description: versao.aberta ? "Aberto" : "Fechado"
            }
            Column {
                visible: versao.aberta
                width: versao.width
                leftPadding: 8
                rightPadding: 8
                bottomPadding: 8
                spacing: 4
                Repeater {
                    model: versao.linhas
                    delegate: Texto {
                        required property string modelData
                        width: versao.width - 16
                        text: modelData
                        estilo: AppTheme.textos.bodyMedium
                        wrapMode: Text.Wrap
                    }
                }
                BotaoTexto {
                    objectName: "voltarPrecos" + versao.index
                    visible: !versao.emUso
                    leftPadding: 4
                    text: "Voltar a estes preços"
                    onClicked: raiz.viewModel.usarComoBaseId(versao.versaoId)
                }
            }
        }
    }
}
