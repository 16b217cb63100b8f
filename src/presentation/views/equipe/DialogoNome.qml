import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Equipe
import Vallora.Nucleo
import Vallora.Ui

// A member's name: a new employee ("Novo funcionário") or a rename
// ("Renomear", filled in). The rule's message shows under the field and the
// dialog stays open; "Salvar" waits while a save runs.
DialogoApp {
    id: dialogo
    required property EquipeViewModel viewModel
    // Empty for a new employee.
    property string usuarioId: ""
    readonly property Acao acao: usuarioId === "" ? viewModel.adicao : viewModel.renomeacao
    objectName: "dialogoNome"
    parent: Overlay.overlay

    function novo() {
        usuarioId = ""
        title = "Novo funcionário"
        abrirCom("")
    }
    function renomear(id, nome) {
        usuarioId = id
        title = "Renomear"
        abrirCom(nome)
    }
    function abrirCom(nome) {
        campo.text = nome
        viewModel.limparErros()
        open()
        campo.campo.forceActiveFocus()
    }
    function salvar() {
        if (usuarioId === "")
            viewModel.adicionar(campo.text)
        else
            viewModel.renomear(usuarioId, campo.text)
    }

    Connections {
        target: dialogo.acao
        function onConcluida(ok) {
            if (ok)
                dialogo.close()
        }
    }

    CampoTexto {
        width: parent.width
        id: campo
        objectName: "nome"
        rotulo: "Nome"
        erro: dialogo.acao.erro
        maximumLength: 120
        inputMethodHints: Qt.ImhNoPredictiveText
        campo.onAccepted: dialogo.salvar()
    }
    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        BotaoTexto {
            objectName: "cancelarNome"
            Layout.bottomMargin: 20
            text: "Cancelar"
            onClicked: dialogo.close()
        }
        BotaoPreenchido {
            objectName: "salvarNome"
            Layout.rightMargin: 24
            Layout.bottomMargin: 20
            implicitWidth: 120
            text: "Salvar"
            enabled: !dialogo.acao.ocupada
            onClicked: dialogo.salvar()
        }
    }
}
