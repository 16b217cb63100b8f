import QtQuick
import Vallora.Nucleo

// The app's mascot at a size and mood. Hidden (zero size) when animations are
// off: callers test `Movimento.mascoteVisivel` and show an icon instead.
MascoteDesenho {
    id: raiz
    width: implicitWidth
    height: implicitHeight
    Accessible.role: Accessible.Graphic
    Accessible.name: "Mascote do aplicativo, um pneu simpático"
}
