pragma ComponentBehavior: Bound
import QtQuick
import Vallora.Nucleo

// A text whose digits line up as it changes (an amount, a clock): every digit
// in a cell as wide as the font's widest digit, the other characters at their
// own width. For the numbers that update in place; read as one text. Given
// `larguraDisponivel`, a text wider than that is drawn smaller to fit.
Row {
    id: raiz
    property string text
    property font font: AppTheme.textos.bodyMedium
    property color color: AppTheme.cores.texto
    property real larguraDisponivel: 0
    readonly property int digitos: text.replace(/[^0-9]/g, "").length
    readonly property real larguraNatural: digitos * larguraDigito + outros.advanceWidth
    readonly property real fator: larguraDisponivel > 0 && larguraNatural > larguraDisponivel
                                  ? larguraDisponivel / larguraNatural : 1
    readonly property real larguraDigito: Math.max(m0.advanceWidth, m1.advanceWidth,
        m2.advanceWidth, m3.advanceWidth, m4.advanceWidth, m5.advanceWidth, m6.advanceWidth,
        m7.advanceWidth, m8.advanceWidth, m9.advanceWidth)
    baselineOffset: metricas.ascent * fator
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    FontMetrics { id: metricas; font: raiz.font }

    TextMetrics { id: outros; font: raiz.font; text: raiz.text.replace(/[0-9]/g, "") }
    TextMetrics { id: m0; font: raiz.font; text: "0" }
    TextMetrics { id: m1; font: raiz.font; text: "1" }
    TextMetrics { id: m2; font: raiz.font; text: "2" }
    TextMetrics { id: m3; font: raiz.font; text: "3" }
    TextMetrics { id: m4; font: raiz.font; text: "4" }
    TextMetrics { id: m5; font: raiz.font; text: "5" }
    TextMetrics { id: m6; font: raiz.font; text: "6" }
    TextMetrics { id: m7; font: raiz.font; text: "7" }
    TextMetrics { id: m8; font: raiz.font; text: "8" }
    TextMetrics { id: m9; font: raiz.font; text: "9" }

    Repeater {
        model: raiz.text.split("")
        Text {
            required property string modelData
            readonly property bool digito: modelData >= "0" && modelData <= "9"
            width: digito ? raiz.larguraDigito * raiz.fator : implicitWidth
            text: modelData
            font.family: raiz.font.family
            font.weight: raiz.font.weight
            font.pixelSize: Math.max(1, Math.floor(raiz.font.pixelSize * raiz.fator))
            color: raiz.color
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            Accessible.ignored: true
        }
    }
}
