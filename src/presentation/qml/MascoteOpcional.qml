import QtQuick
import Vallora.Nucleo

// The mascot where it may appear: it exists only while the animation level
// shows it (`Movimento.mascoteVisivel`), and is made anew each time it comes
// back, so its opening gestures play again. Callers show an icon or the brand
// mark when `visible` is false. Use this instead of a Loader of `Mascote`
// (Loader cannot make a component of a file with
// `pragma ComponentBehavior: Bound` in Qt 6.4).
Item {
    id: raiz
    property real tamanho: 104
    property int estado: MascoteEstado.neutro
    property bool acenarAoAbrir: false
    property bool pularAoAbrir: true
    // Shown when the level allows it and `ativo` is set.
    property bool ativo: true
    readonly property bool mostra: ativo && Movimento.mascoteVisivel
    property Mascote mascote: null

    visible: mostra
    implicitWidth: mascote ? mascote.implicitWidth : 0
    implicitHeight: mascote ? mascote.implicitHeight : 0

    // Makes the mascot again (its opening gestures play once more).
    function reiniciar() {
        if (mascote)
            mascote.destroy()
        mascote = null
        atualizar()
    }
    function atualizar() {
        if (mostra && mascote === null) {
            mascote = fabrica.createObject(raiz, {
                tamanho: raiz.tamanho,
                estado: raiz.estado,
                acenarAoAbrir: raiz.acenarAoAbrir,
                pularAoAbrir: raiz.pularAoAbrir
            }) as Mascote
        } else if (!mostra && mascote !== null) {
            mascote.destroy()
            mascote = null
        }
    }
    onMostraChanged: atualizar()
    Component.onCompleted: atualizar()

    Binding { target: raiz.mascote; property: "tamanho"; value: raiz.tamanho; when: raiz.mascote !== null }
    Binding { target: raiz.mascote; property: "estado"; value: raiz.estado; when: raiz.mascote !== null }
    Component {
        id: fabrica
        Mascote {}
    }
}
