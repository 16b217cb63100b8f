import QtQuick
import Vallora.Nucleo

// Text in one of the theme's styles (AppTheme.textos.*), colour `texto`; on
// the accessibility tree as what it says.
//
// The style goes in field by field: a page that sets one of them
// (`font.weight: 600`) keeps the rest of the style. Binding the whole `font`
// here would be dropped by such a line, and the text would fall back to the
// system's default family and size.
Text {
    property font estilo: AppTheme.textos.bodyMedium
    font.family: estilo.family
    font.pixelSize: estilo.pixelSize
    font.weight: estilo.weight
    color: AppTheme.cores.texto
    lineHeight: 1.25
    textFormat: Text.PlainText
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
