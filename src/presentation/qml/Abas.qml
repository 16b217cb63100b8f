pragma Singleton
import QtQuick
import Vallora.Nucleo

// The four main tabs in order, with label, icons and path. The bundled icon
// font has no outlined home or grid; those tabs use the same glyph selected
// or not and tell selection by colour and weight.
QtObject {
    readonly property var lista: [
        {aba: AbaApp.inicio, rotulo: "Início", icone: "home", iconeSelecionado: "home", caminho: "/inicio"},
        {aba: AbaApp.planta, rotulo: "Planta", icone: "grid_view", iconeSelecionado: "grid_view", caminho: "/planta"},
        {aba: AbaApp.historico, rotulo: "Histórico", icone: "schedule", iconeSelecionado: "watch_later", caminho: "/historico"},
        {aba: AbaApp.mais, rotulo: "Mais", icone: "menu", iconeSelecionado: "menu", caminho: "/mais"}
    ]
    function caminhoDe(aba) { return lista[aba].caminho }
    function rotuloDe(aba) { return lista[aba].rotulo }
}
