import QtQuick
import QtQuick.Templates as T
import Vallora.Nucleo

// A tooltip of the theme: the `fundo` colour on `texto` (an inverted chip,
// radius 8), the text font at 13/600, shown after 600 ms of hovering. Place it inside the control it explains:
//     Dica { text: "Voltar"; visible: botao.hovered }
T.ToolTip {
    id: dica
    delay: 600
    timeout: -1
    x: parent ? (parent.width - implicitWidth) / 2 : 0
    y: parent ? parent.height + 4 : 0
    margins: 8
    padding: 8
    leftPadding: 12
    rightPadding: 12
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent
                 | T.Popup.CloseOnReleaseOutsideParent
    contentItem: Text {
        text: dica.text
        font.family: AppTheme.familiaTexto
        font.pixelSize: 13
        font.weight: 600
        color: AppTheme.cores.fundo
        wrapMode: Text.Wrap
    }
    background: Rectangle {
        radius: 8
        color: AppTheme.cores.texto
        opacity: 0.92
    }
}
