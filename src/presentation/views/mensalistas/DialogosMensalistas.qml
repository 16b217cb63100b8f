pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Mensalistas
import Vallora.Nucleo
import Vallora.Ui

// The customer form, the payment of a month and the reversal's
// confirmation. Each dialog keeps what was typed in itself, from its
// opening: a failure shows the rule's text where it belongs and keeps the
// dialog open; success closes it. While its action runs the confirming
// button is off, so a second tap sends nothing.
Item {
    id: dialogos
    required property MensalistasViewModel viewModel

    function abrirFormulario(mensalistaId) {
        const f = viewModel.formulario(mensalistaId)
        formulario.mensalistaId = mensalistaId
        formulario.vagaId = f["vagaId"]
        formulario.ativo = f["ativo"]
        formulario.erro = ""
        campoNome.text = f["nome"]
        campoTelefone.text = f["telefone"]
        campoPlaca.text = f["placa"]
        campoValor.text = f["valor"]
        campoDia.text = f["dia"]
        escolhaVaga.currentIndex = viewModel.indiceVaga(f["vagaId"])
        formulario.open()
    }
    function pagar(mensalistaId, competencia) {
        pagamento.mensalistaId = mensalistaId
        pagamento.competencia = competencia
        pagamento.title = viewModel.tituloPagamento(mensalistaId, competencia)
        campoPago.erro = ""
        campoPago.text = viewModel.valorSugerido(mensalistaId)
        pagamento.open()
    }
    function estornar(pagamentoId, competencia) {
        estorno.pagamentoId = pagamentoId
        estorno.title = viewModel.tituloEstorno(competencia)
        estorno.open()
    }

    DialogoApp {
        id: formulario
        objectName: "formularioMensalista"
        property string mensalistaId: ""
        property string vagaId: ""
        property bool ativo: true
        property string erro: ""
        readonly property bool novo: mensalistaId === ""
        title: novo ? "Novo mensalista" : "Editar mensalista"
        height: Math.min(implicitHeight, (parent ? parent.height : 800) - 48)
        onOpened: if (novo) campoNome.campo.forceActiveFocus()
        function salvar() {
            dialogos.viewModel.salvarFormulario(mensalistaId, ativo, campoDia.text, campoNome.text,
                                                campoPlaca.text, campoTelefone.text, vagaId,
                                                campoValor.text)
        }
        Connections {
            target: dialogos.viewModel.salvarAcao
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
                CampoTexto {
                    id: campoNome
                    objectName: "campoNome"
                    Layout.fillWidth: true
                    rotulo: "Nome"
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
                    id: campoTelefone
                    objectName: "campoTelefone"
                    Layout.fillWidth: true
                    rotulo: "Telefone com DDD (opcional)"
                    ajuda: "Só para contato, com o consentimento do cliente."
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                }
                CampoTexto {
                    id: campoPlaca
                    objectName: "campoPlaca"
                    Layout.fillWidth: true
                    rotulo: "Placa (opcional)"
                    filtro: "placa"
                    inputMethodHints: Qt.ImhUppercaseOnly | Qt.ImhNoPredictiveText
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Texto {
                        text: "Vaga fixa (opcional)"
                        estilo: AppTheme.textos.labelLarge
                        color: AppTheme.cores.textoSecundario
                    }
                    CampoEscolha {
                        id: escolhaVaga
                        objectName: "escolhaVaga"
                        Layout.fillWidth: true
                        rotulo: "Vaga fixa (opcional)"
                        model: dialogos.viewModel.opcoesVaga
                        textRole: "rotulo"
                        valueRole: "vagaId"
                        onActivated: (i) => formulario.vagaId = valueAt(i)
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    CampoTexto {
                        id: campoValor
                        objectName: "campoValor"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 3
                        rotulo: "Mensalidade"
                        prefixo: "R$ "
                        exemplo: "0,00"
                        filtro: "moeda"
                        inputMethodHints: Qt.ImhDigitsOnly
                    }
                    CampoTexto {
                        id: campoDia
                        objectName: "campoDia"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 2
                        rotulo: "Vence dia"
                        ajuda: "1 a 28"
                        filtro: "inteiro"
                        inputMethodHints: Qt.ImhDigitsOnly
                    }
                }
                Interruptor {
                    objectName: "interruptorAtivo"
                    visible: !formulario.novo
                    Layout.fillWidth: true
                    titulo: "Ativo"
                    subtitulo: "Desativado deixa de contar na adimplência."
                    ligado: formulario.ativo
                    onAlternado: (l) => formulario.ativo = l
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
                objectName: "salvarMensalista"
                text: "Salvar"
                enabled: !dialogos.viewModel.salvarAcao.ocupada
                onClicked: formulario.salvar()
            }
        }
    }

    DialogoApp {
        id: pagamento
        objectName: "dialogoPagamento"
        property string mensalistaId: ""
        property string competencia: ""
        onOpened: {
            campoPago.campo.forceActiveFocus()
            campoPago.campo.selectAll()
        }
        function registrar() {
            dialogos.viewModel.pagar(mensalistaId, competencia, campoPago.text)
        }
        Connections {
            target: dialogos.viewModel.pagarAcao
            function onConcluida(ok: bool, mensagem: string) {
                if (!pagamento.visible)
                    return
                if (ok)
                    pagamento.close()
                else
                    campoPago.erro = mensagem
            }
        }
        CampoTexto {
            id: campoPago
            objectName: "campoPago"
            width: parent.width
            rotulo: "Valor recebido"
            prefixo: "R$ "
            exemplo: "0,00"
            filtro: "moeda"
            inputMethodHints: Qt.ImhDigitsOnly
            onEditado: campoPago.erro = ""
            onAceito: if (!dialogos.viewModel.pagarAcao.ocupada) pagamento.registrar()
        }
        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            background: null
            padding: 12
            BotaoTexto { objectName: "cancelarPagamento"; text: "Cancelar"; onClicked: pagamento.close() }
            BotaoTexto {
                objectName: "registrarPagamento"
                text: "Registrar pagamento"
                enabled: !dialogos.viewModel.pagarAcao.ocupada
                onClicked: pagamento.registrar()
            }
        }
    }

    DialogoApp {
        id: estorno
        objectName: "dialogoEstorno"
        property string pagamentoId: ""
        Texto {
            width: parent.width
            wrapMode: Text.Wrap
            text: "O pagamento fica marcado como estornado no histórico e o mês volta a aparecer como pendente."
        }
        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            background: null
            padding: 12
            BotaoTexto { objectName: "cancelarEstorno"; text: "Cancelar"; onClicked: estorno.reject() }
            BotaoTexto {
                objectName: "confirmarEstorno"
                text: "Estornar"
                enabled: !dialogos.viewModel.estornarAcao.ocupada
                onClicked: estorno.accept()
            }
        }
        onAccepted: dialogos.viewModel.estornarPagamento(pagamentoId)
    }
}
