import QtQuick
import Vallora.Nucleo

// A Material icon by its ligature name ("home", "schedule", ...).
Text {
    property string nome
    property real tamanho: 24
    text: nome
    color: AppTheme.cores.texto
    font.family: AppTheme.familiaIcones
    font.pixelSize: tamanho
    width: tamanho
    height: tamanho
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    renderType: Text.QtRendering
    Accessible.ignored: true
}
