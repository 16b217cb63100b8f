pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Nucleo
import Vallora.Ui

// One customer: its status chip, name and subtitle; opened (`aberto`, asked
// for by a tap or by Enter or Space on its row: `alternado`) it shows a button per payable month, its latest
// payments with "Estornar" and "Editar".
Rectangle {
    id: cartao
    required property string mensalistaId
    required property string nome
    required property bool ativo
    required property string chip
    required property string corChip
    required property string subtitulo
    required property var pagaveis
    required property var pagamentos
    required property bool aberto
    signal alternado()
    signal pagar(string competencia)
    signal estornar(string pagamentoId, string competencia)
    signal editar()

    readonly property color corStatus: corChip === "primaria" ? AppTheme.cores.primaria
                                     : corChip === "terciaria" ? AppTheme.cores.destaque
                                     : corChip === "erro" ? AppTheme.cores.erro
                                     : AppTheme.cores.contorno
    objectName: "mensalista:" + nome
    radius: 16
    color: AppTheme.cores.superficie
    border.color: AppTheme.cores.borda
    border.width: 1
    implicitHeight: corpo.implicitHeight + 16

    ColumnLayout {
        id: corpo
        x: 8
        y: 8
        width: cartao.width - 16
        spacing: 4
        AbstractButton {
            id: linha
            objectName: "abrir:" + cartao.nome
            Layout.fillWidth: true
            implicitHeight: Math.max(64, contentItem.implicitHeight + 20)
            focusPolicy: Qt.StrongFocus
            hoverEnabled: true
            Accessible.role: Accessible.Button
            Accessible.name: cartao.nome + ". " + cartao.chip + ". " + cartao.subtitulo
            onClicked: cartao.alternado()
            Keys.onReturnPressed: cartao.alternado()
            Keys.onEnterPressed: cartao.alternado()
            background: Rectangle {
                radius: 12
                color: linha.hovered ? AppTheme.cores.superficieAlta : "transparent"
                AnelFoco { ativo: linha.visualFocus; raio: 12 }
            }
            contentItem: RowLayout {
                spacing: 12
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    spacing: 2
                    Texto {
                        Layout.fillWidth: true
                        text: cartao.nome
                        elide: Text.ElideRight
                        estilo: AppTheme.textos.titleMedium
                        color: cartao.ativo ? AppTheme.cores.texto : AppTheme.cores.contorno
                    }
                    Texto {
                        Layout.fillWidth: true
                        text: cartao.subtitulo
                        wrapMode: Text.Wrap
                        estilo: AppTheme.textos.bodySmall
                        color: AppTheme.cores.textoSecundario
                    }
                }
                Rectangle {
                    objectName: "chip"
                    implicitWidth: children[0].implicitWidth + 20
                    implicitHeight: 28
                    radius: 8
                    color: "transparent"
                    border.color: cartao.corStatus
                    border.width: 1
                    Text {
                        anchors.centerIn: parent
                        text: cartao.chip
                        color: cartao.corStatus
                        font.family: AppTheme.familiaTexto
                        font.pixelSize: 12
                        font.weight: 600
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
                Icone {
                    nome: cartao.aberto ? "expand_less" : "expand_more"
                    tamanho: 24
                    color: AppTheme.cores.textoSecundario
                }
            }
        }
        ColumnLayout {
            objectName: "detalhe:" + cartao.nome
            visible: cartao.aberto
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            Layout.bottomMargin: 4
            spacing: 8
            Repeater {
                model: cartao.aberto ? cartao.pagaveis : []
                delegate: BotaoTonal {
                    required property var modelData
                    Layout.fillWidth: true
                    objectName: "pagar:" + modelData.competencia
                    icone: "payments"
                    text: modelData.texto
                    onClicked: cartao.pagar(modelData.competencia)
                }
            }
            Texto {
                visible: cartao.pagamentos.length > 0
                Layout.topMargin: 4
                text: "Pagamentos"
                estilo: AppTheme.textos.labelLarge
                color: AppTheme.cores.textoSecundario
            }
            Repeater {
                model: cartao.aberto ? cartao.pagamentos : []
                delegate: RowLayout {
                    id: pagamento
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 8
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Texto {
                            Layout.fillWidth: true
                            text: pagamento.modelData.titulo
                            estilo: AppTheme.textos.bodyMedium
                            font.weight: 700
                        }
                        Texto {
                            Layout.fillWidth: true
                            text: pagamento.modelData.subtitulo
                            estilo: AppTheme.textos.bodySmall
                            color: AppTheme.cores.textoSecundario
                        }
                    }
                    BotaoIcone {
                        objectName: "estornar:" + pagamento.modelData.competencia
                        icone: "undo"
                        dica: "Estornar"
                        Accessible.name: "Estornar " + pagamento.modelData.titulo
                        onClicked: cartao.estornar(pagamento.modelData.pagamentoId,
                                                   pagamento.modelData.competencia)
                    }
                }
            }
            BotaoTexto {
                objectName: "editar:" + cartao.nome
                Layout.alignment: Qt.AlignRight
                icone: "edit"
                text: "Editar"
                onClicked: cartao.editar()
            }
        }
    }
}
