import QtQuick

// Its content aligned to the top centre and no wider than `larguraMaxima`.
Item {
    id: raiz
    property real larguraMaxima: 960
    default property alias conteudo: caixa.data
    readonly property real larguraConteudo: caixa.width
    implicitHeight: caixa.implicitHeight
    implicitWidth: larguraMaxima
    Item {
        id: caixa
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(raiz.width, raiz.larguraMaxima)
        height: raiz.height
        implicitHeight: childrenRect.height
    }
}
