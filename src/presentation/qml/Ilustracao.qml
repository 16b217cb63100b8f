import QtQuick
import Vallora.Nucleo

// The figure at the start of a floating notice: the mascot at 34 in a white
// box (radius 10, inner margin 2) when a mood is given and the mascot is
// visible, else the icon.
Item {
    id: ilustracao
    property string icone: "info"
    property color cor: AppTheme.cores.sobreRealce
    property int humor: -1  // a MascoteEstado, or -1 for none
    readonly property bool comMascote: humor >= 0 && Movimento.mascoteVisivel
    // A new notice: the mascot is made again, so that it jumps each time.
    function reiniciar() { figura.reiniciar() }
    implicitWidth: comMascote ? caixa.width : icon.width
    implicitHeight: comMascote ? caixa.height : icon.height
    Rectangle {
        id: caixa
        visible: parent.comMascote
        width: 34 + 4
        height: 34 + 4
        radius: 10
        color: "white"
        MascoteOpcional {
            id: figura
            anchors.centerIn: parent
            ativo: ilustracao.comMascote
            tamanho: 34
            estado: ilustracao.humor
            pularAoAbrir: true
        }
    }
    Icone {
        id: icon
        visible: !parent.comMascote
        nome: parent.icone
        color: parent.cor
        tamanho: 24
    }
}
