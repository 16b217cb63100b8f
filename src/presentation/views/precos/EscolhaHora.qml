import QtQuick
import Vallora.Telas.Precos
import Vallora.Ui

// The time picker of the page's clock-time buttons: opened at a minute of
// the day for one of the view model's times; a chosen time is applied, a
// dismissed picker changes nothing.
Item {
    id: raiz
    required property PrecosViewModel viewModel
    property string _alvo: ""

    // Minute of the day `m` as "HH:mm".
    function texto(m: int): string {
        const h = Math.floor(m / 60)
        const min = m % 60
        return (h < 10 ? "0" : "") + h + ":" + (min < 10 ? "0" : "") + min
    }

    // `alvo`: "inicio" or "fim" (the overnight window), "chegada" (the
    // simulated arrival).
    function abrir(alvo: string, minuto: int) {
        _alvo = alvo
        dialogo.abrirEm(Math.floor(minuto / 60), minuto % 60)
    }

    SeletorHoraDialog {
        id: dialogo
        objectName: "seletorHora"
        onEscolhido: (hora, minuto) => {
            const m = hora * 60 + minuto
            if (raiz._alvo === "inicio")
                raiz.viewModel.definirPernoiteInicio(m)
            else if (raiz._alvo === "fim")
                raiz.viewModel.definirPernoiteFim(m)
            else if (raiz._alvo === "chegada")
                raiz.viewModel.definirSimulacaoChegada(m)
        }
    }
}
