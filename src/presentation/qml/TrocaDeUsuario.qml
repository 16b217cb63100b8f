pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Nucleo

// Who is using the app now: the choice of user and, when the chosen user has
// a PIN, the PIN dialog. `trocarUsuario(acoes)` runs the whole switch; `acoes`
// is the screen's TrocaUsuario bridge.
Item {
    id: troca
    property var acoes: null
    // The open PIN dialog, if any (for tests).
    property var dialogoPin: null

    function trocarUsuario(a) {
        acoes = a
        acoes.listar(troca, function (lista) {
            escolha.lista = lista
            escolha.open()
        })
    }

    function _escolhido(u) {
        if (u.atual)
            return
        if (u.exigePin) {
            dialogoPin = fabricaPin.createObject(Overlay.overlay, {usuario: u})
            dialogoPin.open()
            return
        }
        acoes.trocar(troca, u.id, null, function (mensagem) {
            if (mensagem === null)
                acoes.avisarTroca(u.nome)
        })
    }

    DialogoApp {
        id: escolha
        objectName: "dialogoEscolha"
        title: "Quem está usando?"
        parent: Overlay.overlay
        property var lista: []
        padding: 8
        topPadding: 12
        ColumnLayout {
            width: parent.width
            spacing: 0
            Text {
                objectName: "notaUnico"
                Layout.fillWidth: true
                Layout.margins: 16
                visible: escolha.lista.unico === true
                text: "Só há um usuário neste estacionamento. Para trocar, cadastre os funcionários em Mais → Equipe."
                wrapMode: Text.Wrap
                font.family: AppTheme.familiaTexto
                font.pixelSize: 14
                font.weight: 500
                color: AppTheme.cores.textoSecundario
            }
            Repeater {
                model: escolha.lista
                ItemDelegate {
                    id: linha
                    required property var modelData
                    objectName: "usuario_" + modelData.id
                    Layout.fillWidth: true
                    implicitHeight: 64
                    background: Rectangle {
                        color: "transparent"
                        radius: 12
                        Ripple { pressionado: linha.pressed }
                    }
                    RowLayout {
                        spacing: 16
                        Icone {
                            nome: linha.modelData.atual ? "check_circle" : "person"
                            color: linha.modelData.atual ? AppTheme.cores.primaria : AppTheme.cores.textoSecundario
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0
                            Text {
                                text: linha.modelData.nome
                                font.family: AppTheme.familiaTexto
                                font.pixelSize: 16
                                font.weight: 700
                                color: AppTheme.cores.texto
                            }
                            Text {
                                text: linha.modelData.papel
                                font.family: AppTheme.familiaTexto
                                font.pixelSize: 14
                                font.weight: 500
                                color: AppTheme.cores.textoSecundario
                            }
                        }
                        Icone {
                            objectName: "cadeado"
                            visible: linha.modelData.exigePin
                            nome: "lock"
                            tamanho: 18
                            color: AppTheme.cores.textoSecundario
                        }
                    }
                    onClicked: {
                        const u = modelData
                        escolha.close()
                        troca._escolhido(u)
                    }
                    Accessible.name: modelData.nome
                }
            }
        }
    }

    Component {
        id: fabricaPin
        DialogoApp {
            id: pin
            objectName: "dialogoPin"
            property var usuario
            property string erro: ""
            readonly property var campo: campoPinCaixa.campo
            title: "PIN de " + usuario.nome
            closePolicy: Popup.CloseOnEscape
            onOpened: campoPinCaixa.campo.forceActiveFocus()
            onClosed: {
                if (troca.dialogoPin === pin)
                    troca.dialogoPin = null
                // Late, so that the closing animation never draws a disposed field.
                Ui.descartarDepois([pin])
            }
            ColumnLayout {
                width: parent.width
                spacing: 6
                CampoTexto {
                    id: campoPinCaixa
                    Layout.fillWidth: true
                    rotulo: "PIN"
                    erro: pin.erro
                    objectName: "campoPin"
                    echoMode: TextInput.Password
                    passwordCharacter: "•"
                    maximumLength: 6
                    validator: RegularExpressionValidator { regularExpression: /[0-9]{0,6}/ }
                    inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                    onAceito: pin.entrar()
                }
            }
            function entrar() {
                troca.acoes.trocar(pin, usuario.id, campoPinCaixa.text, function (mensagem) {
                    if (mensagem === null) {
                        if (pin.opened)
                            pin.close()
                    } else {
                        pin.erro = mensagem
                    }
                })
            }
            footer: DialogButtonBox {
                alignment: Qt.AlignRight
                background: null
                padding: 12
                BotaoTexto { objectName: "cancelarPin"; text: "Cancelar"; onClicked: pin.close() }
                BotaoTexto { objectName: "entrarPin"; text: "Entrar"; onClicked: pin.entrar() }
            }
        }
    }
}
