import QtQuick
import QtQuick.Controls

// The movements found: the summary as the first line, one line per movement,
// 24 of space after the last. (Without `pragma ComponentBehavior: Bound`:
// Qt 6.4 cannot make a ListView's header or footer in a file that has it.)
ListView {
    id: lista
    property string resumo
    signal tocada(string movimentacaoId)
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    header: ResumoHistorico {
        width: ListView.view ? ListView.view.width : 0
        text: ListView.view ? (ListView.view as ListaHistorico).resumo : ""
    }
    footer: Item {
        width: ListView.view ? ListView.view.width : 0
        height: 24
    }
    delegate: LinhaHistorico {
        width: ListView.view ? ListView.view.width : 0
        onTocada: (ListView.view as ListaHistorico).tocada(movimentacaoId)
    }
}
