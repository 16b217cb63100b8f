import QtQuick
import QtQuick.Controls
import Vallora.Nucleo

// A drop-down in the text field's shape: `superficie`, radius 12, a 2-wide
// `contorno` border (2.5 in `primaria` with focus), the focus ring from the
// keyboard, `rotulo` as its accessible name, and nothing shown while no
// choice is made (`currentIndex` -1).
//     CampoEscolha { rotulo: "Vaga"; model: opcoes; textRole: "rotulo"; valueRole: "vagaId" }
ComboBox {
    id: caixa
    property string rotulo: ""
    implicitHeight: 56
    displayText: currentIndex < 0 ? "" : currentText
    font.family: AppTheme.familiaTexto
    font.pixelSize: 16
    Accessible.name: rotulo
    background: Rectangle {
        radius: 12
        color: AppTheme.cores.superficie
        border.width: caixa.activeFocus ? 2.5 : 2
        border.color: caixa.activeFocus ? AppTheme.cores.primaria : AppTheme.cores.contorno
        AnelFoco { ativo: caixa.visualFocus; raio: 12 }
    }
}
