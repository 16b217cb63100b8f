import QtQuick

// A column that stretches each of its items to its own width.
Column {
    id: coluna
    function _esticar() {
        for (let i = 0; i < children.length; ++i) {
            const c = children[i]
            if (c && c.width !== undefined && !c._esticado) {
                c.width = Qt.binding(function () { return coluna.width })
            }
        }
    }
    onChildrenChanged: _esticar()
    Component.onCompleted: _esticar()
}
