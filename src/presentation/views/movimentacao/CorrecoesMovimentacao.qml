import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Movimentacao
import Vallora.Nucleo
import Vallora.Ui

// The owner's correction dialogs: the plate, the amount charged, and the
// entry or exit time (a date, then a time of day). Only "Salvar" (or OK on
// both pickers) sends a correction; closing a dialog any other way changes
// nothing.
Item {
    id: correcoes
    required property MovimentacaoViewModel viewModel
    // Which time the pickers correct.
    property bool corrigindoSaida: false
    property var dataEscolhida: null

    function editarPlaca() {
        viewModel.prepararPlacaPelaPagina()
        campoPlaca.texto = viewModel.campoPlaca
        dialogoPlaca.open()
    }
    function editarValor() {
        viewModel.prepararValorPelaPagina()
        campoValor.text = viewModel.campoValor
        dialogoValor.open()
    }
    function editarHorario(saida) {
        const l = viewModel.limitesSeletorHorario(saida)
        if (l["primeiro"] === undefined)
            return
        corrigindoSaida = saida
        seletorData.abrirEm(l["primeiro"], l["ultimo"], l["inicial"])
        seletorHora.hora = l["hora"]
        seletorHora.minuto = l["minuto"]
    }

    DialogoApp {
        id: dialogoPlaca
        objectName: "dialogoPlaca"
        title: "Corrigir placa"
        onOpened: {
            campoPlaca.campo.forceActiveFocus()
            campoPlaca.campo.selectAll()
        }
        ColumnLayout {
            width: parent.width
            spacing: 8
            Texto {
                text: "Placa"
                color: AppTheme.cores.textoSecundario
                estilo: AppTheme.textos.labelLarge
            }
            CampoPlaca {
                id: campoPlaca
                objectName: "campoCorrecaoPlaca"
                Layout.fillWidth: true
                autofoco: false
                onEditado: texto => correcoes.viewModel.campoPlaca = texto
                onEnviado: dialogoPlaca.accept()
            }
        }
        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            background: null
            padding: 12
            BotaoTexto { objectName: "cancelarPlaca"; text: "Cancelar"; onClicked: dialogoPlaca.reject() }
            BotaoTexto { objectName: "salvarPlaca"; text: "Salvar"; onClicked: dialogoPlaca.accept() }
        }
        onAccepted: correcoes.viewModel.corrigirPlacaPelaPagina()
    }

    DialogoApp {
        id: dialogoValor
        objectName: "dialogoValor"
        title: "Corrigir valor cobrado"
        // The amount selected: digits typed replace it.
        onOpened: {
            campoValor.campo.forceActiveFocus()
            campoValor.campo.selectAll()
        }
        CampoTexto {
            id: campoValor
            objectName: "campoCorrecaoValor"
            width: parent.width
            rotulo: "Valor cobrado"
            prefixo: "R$ "
            exemplo: "0,00"
            // Digits typed are cents, shown as 1.234,56.
            filtro: "moeda"
            inputMethodHints: Qt.ImhDigitsOnly
            onEditado: texto => correcoes.viewModel.campoValor = texto
            onAceito: dialogoValor.accept()
        }
        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            background: null
            padding: 12
            BotaoTexto { objectName: "cancelarValor"; text: "Cancelar"; onClicked: dialogoValor.reject() }
            BotaoTexto { objectName: "salvarValor"; text: "Salvar"; onClicked: dialogoValor.accept() }
        }
        onAccepted: {
            correcoes.viewModel.campoValor = campoValor.text
            correcoes.viewModel.corrigirValorPelaPagina()
        }
    }

    SeletorDataDialog {
        id: seletorData
        objectName: "seletorDataCorrecao"
        onEscolhida: (ano, mes, dia) => {
            correcoes.dataEscolhida = {ano: ano, mes: mes, dia: dia}
            seletorHora.abrirEm(seletorHora.hora, seletorHora.minuto)
        }
    }
    SeletorHoraDialog {
        id: seletorHora
        objectName: "seletorHoraCorrecao"
        onEscolhido: (hora, minuto) => {
            const d = correcoes.dataEscolhida
            if (d === null)
                return
            if (correcoes.corrigindoSaida)
                correcoes.viewModel.corrigirSaidaEm(d.ano, d.mes, d.dia, hora, minuto)
            else
                correcoes.viewModel.corrigirEntradaEm(d.ano, d.mes, d.dia, hora, minuto)
            correcoes.dataEscolhida = null
        }
    }
}
