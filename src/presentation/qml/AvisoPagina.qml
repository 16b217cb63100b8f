import QtQuick
import Vallora.Nucleo

// A page's own plain floating notice (not the app's notices with the mascot):
// the text on the inverse surface at the bottom for 4 s. `mostrar(texto)`.
// On a page with a floating button, `acima: botao` (a sibling) keeps the
// notice 8 above it, so the button stays visible and reachable.
Rectangle {
    id: aviso
    property string texto: ""
    property Item acima: null
    function mostrar(t) {
        texto = t
        visible = true
        tempo.restart()
    }
    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: acima && acima.visible ? parent.height - acima.y + 8 : 24
    width: Math.min(parent.width - 32, 560)
    height: rotulo.implicitHeight + 28
    radius: 8
    z: 10
    visible: false
    color: AppTheme.esquema.inverseSurface
    Accessible.role: Accessible.AlertMessage
    Accessible.name: texto

    Texto {
        id: rotulo
        x: 16
        width: parent.width - 32
        anchors.verticalCenter: parent.verticalCenter
        text: aviso.texto
        wrapMode: Text.Wrap
        color: AppTheme.esquema.onInverseSurface
    }
    Timer {
        id: tempo
        interval: 4000
        onTriggered: aviso.visible = false
    }
}
