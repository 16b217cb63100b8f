import QtQuick
import Vallora.Nucleo

// Text in one of the theme's styles (AppTheme.textos.*), colour `texto`; on
// the accessibility tree as what it says.
Text {
    property font estilo: AppTheme.textos.bodyMedium
    font: estilo
    color: AppTheme.cores.texto
    lineHeight: 1.25
    textFormat: Text.PlainText
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
