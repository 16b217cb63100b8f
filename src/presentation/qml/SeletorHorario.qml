pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Vallora.Nucleo

// When an event happened: "Agora", some minutes ago, or another date and time.
// Follows `notificador` (owned by the screen's view model) and reports each
// tap as `selecionada(opcao)`; the option is resolved by the view model.
Flow {
    id: seletor
    property NotificadorOpcaoHorario notificador: null
    signal selecionada(var opcao)
    // The earliest allowed moment (a date-time) or undefined: seven days back.
    property var minimo: undefined
    property var minutos: [5, 10, 20, 30]
    readonly property var opcao: notificador ? notificador.valor : Ui.opcaoAgora()
    // The time shown in the first chip, taken when the row is rebuilt.
    property string horaConstruida: Ui.horaAgora()
    spacing: 6

    function selecionar(o) {
        selecionada(o)
    }
    function _escolherOutro() {
        const f = Ui.faixaOutroHorario(opcao, minimo === undefined ? null : minimo)
        dataDialogo.faixa = f
        dataDialogo.abrirEm(f["primeiroDia"], f["ultimoDia"], f["diaInicial"])
    }

    Connections {
        target: seletor.notificador
        function onValorChanged() { seletor.horaConstruida = Ui.horaAgora() }
    }

    Chip {
        objectName: "chipAgora"
        text: "Agora · " + seletor.horaConstruida
        selecionado: seletor.opcao.agora
        onClicked: seletor.selecionar(Ui.opcaoAgora())
    }
    Repeater {
        model: seletor.minutos
        Chip {
            required property int modelData
            objectName: "chipMinutos" + modelData
            text: modelData + " min atrás"
            selecionado: seletor.opcao.minutosAtras && seletor.opcao.minutos === modelData
            onClicked: seletor.selecionar(Ui.opcaoMinutosAtras(modelData))
        }
    }
    Chip {
        objectName: "chipOutro"
        icone: "schedule"
        text: seletor.opcao.personalizado ? seletor.opcao.textoDataHora : "Outro horário"
        selecionado: seletor.opcao.personalizado
        onClicked: seletor._escolherOutro()
    }

    SeletorDataDialog {
        id: dataDialogo
        objectName: "dialogoData"
        property var faixa: null
        parent: Overlay.overlay
        onEscolhida: function (ano, mes, dia) {
            horaDialogo.dia = {ano: ano, mes: mes, dia: dia}
            horaDialogo.abrirEm(faixa.hora, faixa.minuto)
        }
    }
    SeletorHoraDialog {
        id: horaDialogo
        objectName: "dialogoHora"
        property var dia: null
        parent: Overlay.overlay
        onEscolhido: function (hora, minuto) {
            seletor.selecionar(Ui.opcaoPersonalizada(dia.ano, dia.mes, dia.dia, hora, minuto))
        }
    }
}
