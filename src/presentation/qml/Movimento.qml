pragma Singleton
import QtQuick
import Vallora.Nucleo

// How much the app moves, for bindings: `Movimento.de(200)` re-evaluates when
// the level changes.
QtObject {
    readonly property int nivel: AnimacaoMascoteScope.nivel
    // True only at full motion (cars moving, list items sliding in, counters,
    // mascot gestures).
    readonly property bool completo: nivel === NivelAnimacao.completo
    // Where the mascot would appear: false when animations are off.
    readonly property bool mascoteVisivel: nivel !== NivelAnimacao.desligado

    // A duration under the level in force: unchanged at full motion, at most
    // 150 ms when reduced, zero when off.
    function de(ms) {
        if (nivel === NivelAnimacao.desligado)
            return 0
        if (nivel === NivelAnimacao.reduzido)
            return Math.min(ms, 150)
        return ms
    }
}
