pragma ComponentBehavior: Bound
import QtQuick
import Vallora.Nucleo

// Cards in as many columns as fit: n = floor((W + 12) / (m + 12)) within 1..6,
// each card (W - (n - 1) x 12) / n wide, flowing left to right.
Flow {
    id: grade
    property real larguraMinima: 320
    readonly property int colunas: Ui.colunasGrade(width, larguraMinima, spacing)
    readonly property real larguraCartao: Ui.larguraCartao(width, larguraMinima, spacing)
    spacing: 12
    function _ajustar() {
        for (let i = 0; i < children.length; ++i) {
            const c = children[i]
            if (c && !(c instanceof Repeater))
                c.width = Qt.binding(function () { return grade.larguraCartao })
        }
    }
    onChildrenChanged: _ajustar()
    Component.onCompleted: _ajustar()
}
