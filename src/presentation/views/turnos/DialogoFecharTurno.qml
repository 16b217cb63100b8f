import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Turnos
import Vallora.Nucleo
import Vallora.Ui

// Closing a shift: its totals so far, the cash in the till (optional) and a
// note; the rule's message stays in the dialog with the typed values.
DialogoApp {
    id: dialogo
    required property TurnosViewModel viewModel
    property string turnoId: ""
    property string nome: ""
    property string resumo: ""
    property string caixa: ""
    objectName: "dialogoFechar"
    parent: Overlay.overlay
    title: "Fechar turno de " + nome

    function abrirPara(id) {
        turnoId = id
        nome = viewModel.nomeDe(id)
        resumo = viewModel.resumoDe(id)
        caixa = ""
        campoObservacao.text = ""
        viewModel.limparErroFechamento()
        open()
        campoCaixa.campo.forceActiveFocus()
    }

    Connections {
        target: dialogo.viewModel.fechamento
        function onConcluida(ok) {
            if (ok)
                dialogo.close()
        }
    }

    Flickable {
        width: parent.width
        implicitHeight: Math.min(conteudo.implicitHeight, 420)
        contentHeight: conteudo.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ColumnLayout {
            id: conteudo
            width: parent.width
            spacing: 12
            Texto {
                objectName: "resumoFechar"
                Layout.fillWidth: true
                text: dialogo.resumo
                color: AppTheme.cores.textoSecundario
                wrapMode: Text.Wrap
            }
            CampoMoeda {
                id: campoCaixa
                objectName: "caixa"
                Layout.fillWidth: true
                rotulo: "Dinheiro em caixa (opcional)"
                ajuda: "Para conferir com o valor cobrado."
                valor: dialogo.caixa
                onEditado: (t) => dialogo.caixa = t
            }
            CampoTexto {
                id: campoObservacao
                objectName: "observacao"
                Layout.fillWidth: true
                rotulo: "Observação (opcional)"
                inputMethodHints: Qt.ImhNoAutoUppercase
            }
            Texto {
                objectName: "erroFechar"
                Layout.fillWidth: true
                visible: text !== ""
                text: dialogo.viewModel.fechamento.erro
                color: AppTheme.cores.erro
                wrapMode: Text.Wrap
                Accessible.role: Accessible.AlertMessage
            }
        }
    }
    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        BotaoTexto {
            objectName: "cancelarFechar"
            text: "Cancelar"
            onClicked: dialogo.close()
        }
        BotaoPreenchido {
            objectName: "confirmarFechar"
            Layout.rightMargin: 24
            Layout.bottomMargin: 20
            implicitWidth: 160
            text: "Fechar turno"
            enabled: !dialogo.viewModel.fechamento.ocupada
            onClicked: dialogo.viewModel.fecharTurno(dialogo.turnoId, campoObservacao.text, dialogo.caixa)
        }
    }
}
