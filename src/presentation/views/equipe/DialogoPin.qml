import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Equipe
import Vallora.Ui

// The owner's PIN: 4 to 6 digits, hidden as typed; the rule's message shows
// under the field; "Salvar" waits while the PIN is hashed and stored.
DialogoApp {
    id: dialogo
    required property EquipeViewModel viewModel
    objectName: "dialogoPin"
    parent: Overlay.overlay
    title: "PIN do dono"

    function abrir() {
        campo.text = ""
        viewModel.limparErros()
        open()
        campo.campo.forceActiveFocus()
    }

    Connections {
        target: dialogo.viewModel.pin
        function onConcluida(ok) {
            if (ok)
                dialogo.close()
        }
    }

    CampoTexto {
        width: parent.width
        id: campo
        objectName: "pin"
        rotulo: "De 4 a 6 números"
        erro: dialogo.viewModel.pin.erro
        filtro: "inteiro"
        maximumLength: 6
        echoMode: TextInput.Password
        passwordCharacter: "•"
        inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
        campo.onAccepted: dialogo.viewModel.definirPin(campo.text)
    }
    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        BotaoTexto {
            objectName: "cancelarPin"
            Layout.bottomMargin: 20
            text: "Cancelar"
            onClicked: dialogo.close()
        }
        BotaoPreenchido {
            objectName: "salvarPin"
            Layout.rightMargin: 24
            Layout.bottomMargin: 20
            implicitWidth: 120
            text: "Salvar"
            enabled: !dialogo.viewModel.pin.ocupada
            onClicked: dialogo.viewModel.definirPin(campo.text)
        }
    }
}
