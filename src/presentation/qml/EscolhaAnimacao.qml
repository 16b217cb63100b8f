pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Nucleo

// The "Animações" dialog: follows the stored animation choice and stores a
// tapped row at once. `preferencia` is the PreferenciaAnimacao (escolha -1
// for automatic). A tapped row says `escolhida(escolha)`; unless
// `gravarNaPreferencia` is false (the "Mais" view model stores it through its
// definirAnimacao), the preference stores it too.
DialogoApp {
    id: dialogo
    objectName: "dialogoAnimacao"
    title: "Animações"
    property PreferenciaAnimacao preferencia: null
    property bool gravarNaPreferencia: true
    signal escolhida(int escolha)
    readonly property int escolha: preferencia ? preferencia.escolha : NivelAnimacao.automatico
    padding: 8
    function escolherAnimacao(p) {
        if (p)
            preferencia = p
        open()
    }
    readonly property var opcoes: [
        {escolha: NivelAnimacao.automatico, titulo: "Automática", descricao: "Segue a redução de movimento do sistema."},
        {escolha: NivelAnimacao.completo, titulo: "Completa", descricao: "Telas, carros na planta e mascote se movem."},
        {escolha: NivelAnimacao.reduzido, titulo: "Reduzida", descricao: "Só transições curtas; o mascote muda a expressão, sem gestos."},
        {escolha: NivelAnimacao.desligado, titulo: "Desligada", descricao: "Sem animações; o mascote não aparece."}
    ]
    ColumnLayout {
        width: parent.width
        spacing: 0
        Repeater {
            model: dialogo.opcoes
            ItemDelegate {
                id: linha
                required property var modelData
                readonly property bool marcada: dialogo.escolha === modelData.escolha
                objectName: "animacao_" + modelData.titulo
                Layout.fillWidth: true
                implicitHeight: Math.max(64, implicitContentHeight + 16)
                background: Rectangle {
                    color: "transparent"
                    radius: 12
                    Ripple { pressionado: linha.pressed }
                }
                contentItem: RowLayout {
                    spacing: 16
                    Icone {
                        objectName: "radio"
                        nome: linha.marcada ? "radio_button_checked" : "radio_button_unchecked"
                        color: linha.marcada ? AppTheme.cores.primaria : AppTheme.cores.textoSecundario
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Text {
                            Layout.fillWidth: true
                            text: linha.modelData.titulo
                            font.family: AppTheme.familiaTexto
                            font.pixelSize: 16
                            font.weight: 700
                            color: AppTheme.cores.texto
                        }
                        Text {
                            Layout.fillWidth: true
                            text: linha.modelData.descricao
                            wrapMode: Text.Wrap
                            font.family: AppTheme.familiaTexto
                            font.pixelSize: 14
                            font.weight: 500
                            color: AppTheme.cores.textoSecundario
                        }
                    }
                }
                onClicked: {
                    dialogo.escolhida(modelData.escolha)
                    if (dialogo.gravarNaPreferencia && dialogo.preferencia)
                        dialogo.preferencia.definirEscolha(modelData.escolha)
                }
                Accessible.name: modelData.titulo
            }
        }
    }
    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null
        padding: 12
        BotaoTexto { objectName: "fecharAnimacao"; text: "Fechar"; onClicked: dialogo.close() }
    }
}
