import QtQuick
import QtQuick.Controls

// A date, then a time of day: the date picker between `primeiro` and
// `ultimo` ({ano, mes, dia}) opened on the day of `inicial` ({ano, mes, dia,
// hora, minuto}; a day outside the range opens on the nearest end), then the
// time picker at the time of `inicial`. Only OK on both reports `escolhido`
// with the chosen {ano, mes, dia, hora, minuto}; cancelling or closing either
// picker reports nothing.
//
//     SeletorDataHora {
//         id: quando
//         onEscolhido: (valor) => form.inicio = valor
//     }
//     quando.abrir(limites.primeiro, limites.ultimo, form.inicio)
Item {
    id: raiz
    // The chosen day, between the two pickers.
    property var dia: null
    readonly property bool aberto: seletorData.visible || seletorHora.visible
    signal escolhido(var valor)

    function abrir(primeiro, ultimo, inicial) {
        dia = null
        seletorHora.hora = inicial.hora
        seletorHora.minuto = inicial.minuto
        seletorData.abrirEm(primeiro, ultimo, {ano: inicial.ano, mes: inicial.mes, dia: inicial.dia})
    }

    SeletorDataDialog {
        id: seletorData
        objectName: "seletorData"
        // Sized by the window, wherever this item sits.
        parent: Overlay.overlay
        onEscolhida: (ano, mes, d) => {
            raiz.dia = {ano: ano, mes: mes, dia: d}
            seletorHora.abrirEm(seletorHora.hora, seletorHora.minuto)
        }
    }
    SeletorHoraDialog {
        id: seletorHora
        objectName: "seletorHora"
        parent: Overlay.overlay
        onEscolhido: (h, m) => {
            const d = raiz.dia
            raiz.dia = null
            if (d !== null)
                raiz.escolhido({ano: d.ano, mes: d.mes, dia: d.dia, hora: h, minuto: m})
        }
        onRejected: raiz.dia = null
    }
}
