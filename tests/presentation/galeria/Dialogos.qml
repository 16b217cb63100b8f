import QtQuick
import QtQuick.Controls
import Vallora.Nucleo
import Vallora.Ui

// One of the shell's dialogs open over a page, for the screenshots.
Rectangle {
    id: pagina
    property string qual: "data"
    color: AppTheme.cores.fundo

    SeletorDataDialog { id: data; parent: Overlay.overlay }
    SeletorHoraDialog { id: hora; parent: Overlay.overlay }
    EscolhaAnimacao { id: animacao; parent: Overlay.overlay }

    Timer {
        interval: 50
        running: pagina.Window.window !== null
        onTriggered: pagina.abrir()
    }
    function abrir() {
        if (qual === "data")
            data.abrirEm({ano: 2026, mes: 5, dia: 3}, {ano: 2026, mes: 5, dia: 10}, {ano: 2026, mes: 5, dia: 8})
        else if (qual === "hora")
            hora.abrirEm(9, 41)
        else
            animacao.open()
    }
}
