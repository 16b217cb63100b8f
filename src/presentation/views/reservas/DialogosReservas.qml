pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Reservas
import Vallora.Nucleo
import Vallora.Ui

// The new reservation's form (with its date and time pickers) and the
// cancellation's confirmation. The form keeps what was typed from its
// opening: a failure shows the rule's text in it and keeps it open; success
// closes it. While a creation runs "Reservar" is off, so a second tap sends
// nothing. The form never checks the order of start and end itself.
Item {
    id: dialogos
    required property ReservasViewModel viewModel

    function abrirFormulario() {
        formulario.vagaId = ""
        formulario.inicio = viewModel.agoraLocal()
        formulario.fim = null
        formulario.erro = ""
        campoNome.text = ""
        campoPlaca.text = ""
        campoTelefone.text = ""
        campoObservacao.text = ""
        escolhaVaga.currentIndex = -1
        formulario.open()
    }
    function cancelar(reservaId) {
        confirmacao.reservaId = reservaId
        confirmacao.title = "Cancelar a reserva de " + viewModel.nomeDaReserva(reservaId) + "?"
        confirmacao.open()
    }

    DialogoApp {
        id: formulario
        objectName: "formularioReserva"
        property string vagaId: ""
        property var inicio: ({})
        property var fim: null
        property string erro: ""
        // Which end the pickers change.
        property bool escolhendoFim: false
        title: "Nova reserva"
        height: Math.min(implicitHeight, (parent ? parent.height : 800) - 48)
        onOpened: escolhaVaga.forceActiveFocus()
        function escolher(fim) {
            escolhendoFim = fim
            const l = dialogos.viewModel.limitesData()
            const inicial = fim ? (formulario.fim !== null ? formulario.fim
                                                           : dialogos.viewModel.somarHoras(formulario.inicio, 2))
                                : formulario.inicio
            quando.abrir(l.primeiro, l.ultimo, inicial)
        }
        function reservar() {
            dialogos.viewModel.criarDoFormulario(vagaId, campoNome.text, campoPlaca.text,
                                                 campoTelefone.text, campoObservacao.text,
                                                 inicio, fim)
        }
        Connections {
            target: dialogos.viewModel.criarAcao
            function onConcluida(ok: bool, mensagem: string) {
                if (!formulario.visible)
                    return
                if (ok)
                    formulario.close()
                else
                    formulario.erro = mensagem
            }
        }
        Flickable {
            implicitHeight: campos.implicitHeight
            width: parent.width
            height: formulario.availableHeight
            contentHeight: campos.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            ColumnLayout {
                id: campos
                width: parent.width
                spacing: 12
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Texto {
                        text: "Vaga"
                        estilo: AppTheme.textos.labelLarge
                        color: AppTheme.cores.textoSecundario
                    }
                    CampoEscolha {
                        id: escolhaVaga
                        objectName: "escolhaVaga"
                        Layout.fillWidth: true
                        rotulo: "Vaga"
                        model: dialogos.viewModel.opcoesVaga
                        textRole: "rotulo"
                        valueRole: "vagaId"
                        onActivated: (i) => formulario.vagaId = valueAt(i)
                    }
                }
                CampoTexto {
                    id: campoNome
                    objectName: "campoNome"
                    Layout.fillWidth: true
                    rotulo: "Reservada para"
                    inputMethodHints: Qt.ImhNoPredictiveText
                    onEditado: (t) => {
                        // Capitalised words, as the name is typed.
                        const c = t.replace(/(^|\s)(\S)/g, (m, a, b) => a + b.toUpperCase())
                        if (c !== t) {
                            const p = campoNome.campo.cursorPosition
                            campoNome.text = c
                            campoNome.campo.cursorPosition = p
                        }
                    }
                }
                CampoTexto {
                    id: campoPlaca
                    objectName: "campoPlaca"
                    Layout.fillWidth: true
                    rotulo: "Placa (opcional)"
                    filtro: "placa"
                    inputMethodHints: Qt.ImhUppercaseOnly | Qt.ImhNoPredictiveText
                }
                CampoTexto {
                    id: campoTelefone
                    objectName: "campoTelefone"
                    Layout.fillWidth: true
                    rotulo: "Telefone com DDD (opcional)"
                    ajuda: "Só para contato, com o consentimento do cliente."
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                }
                BotaoContorno {
                    objectName: "inicio"
                    Layout.fillWidth: true
                    icone: "schedule"
                    text: "Começa " + dialogos.viewModel.textoDataHora(formulario.inicio)
                    onClicked: formulario.escolher(false)
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    BotaoContorno {
                        objectName: "fim"
                        Layout.fillWidth: true
                        icone: "event_busy"
                        text: formulario.fim !== null
                              ? "Termina " + dialogos.viewModel.textoDataHora(formulario.fim)
                              : "Sem data para terminar"
                        onClicked: formulario.escolher(true)
                    }
                    BotaoIcone {
                        objectName: "semFim"
                        visible: formulario.fim !== null
                        icone: "clear"
                        dica: "Sem data para terminar"
                        onClicked: formulario.fim = null
                    }
                }
                CampoTexto {
                    id: campoObservacao
                    objectName: "campoObservacao"
                    Layout.fillWidth: true
                    rotulo: "Observação (opcional)"
                    onEditado: (t) => {
                        // Capitalised sentences.
                        const c = t.replace(/(^|[.!?]\s+)([a-zà-ú])/g, (m, a, b) => a + b.toUpperCase())
                        if (c !== t) {
                            const p = campoObservacao.campo.cursorPosition
                            campoObservacao.text = c
                            campoObservacao.campo.cursorPosition = p
                        }
                    }
                }
                Texto {
                    objectName: "erroFormulario"
                    visible: formulario.erro !== ""
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: formulario.erro
                    color: AppTheme.cores.erro
                    Accessible.role: Accessible.AlertMessage
                }
            }
        }
        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            background: null
            padding: 12
            BotaoTexto { objectName: "cancelarFormulario"; text: "Cancelar"; onClicked: formulario.close() }
            BotaoTexto {
                objectName: "reservar"
                text: "Reservar"
                enabled: !dialogos.viewModel.criarAcao.ocupada
                onClicked: formulario.reservar()
            }
        }
    }

    SeletorDataHora {
        id: quando
        onEscolhido: (valor) => {
            if (!formulario.visible)
                return
            if (formulario.escolhendoFim)
                formulario.fim = valor
            else
                formulario.inicio = valor
        }
    }

    DialogoApp {
        id: confirmacao
        objectName: "dialogoCancelar"
        property string reservaId: ""
        Texto {
            width: parent.width
            wrapMode: Text.Wrap
            text: "A reserva fica marcada como cancelada no histórico."
        }
        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            background: null
            padding: 12
            BotaoTexto { objectName: "voltarCancelar"; text: "Voltar"; onClicked: confirmacao.reject() }
            BotaoTexto {
                objectName: "confirmarCancelar"
                text: "Cancelar reserva"
                enabled: !dialogos.viewModel.cancelarAcao.ocupada
                onClicked: confirmacao.accept()
            }
        }
        onAccepted: dialogos.viewModel.cancelarReserva(reservaId)
    }
}
