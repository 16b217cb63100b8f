import QtQuick
import Vallora.Nucleo

// A QR code of `texto` on a white box: the code `tamanho` wide, `margem` of
// white around it, corners of `raio`. White in both themes, so a camera reads
// it; each module is a whole number of pixels. `descricao` is its accessible
// name (what the code is for, never the text it holds).
Rectangle {
    id: caixa
    property string texto
    property real tamanho: 260
    property real margem: 12
    property string descricao: "Código QR"
    readonly property int modulos: desenho.modulos
    implicitWidth: tamanho + 2 * margem
    implicitHeight: implicitWidth
    color: "white"
    radius: 12
    Accessible.role: Accessible.Graphic
    Accessible.name: descricao

    CodigoQrDesenho {
        id: desenho
        objectName: "desenhoQr"
        // Whole logical units, so the modules fall on whole pixels.
        x: Math.round(caixa.margem)
        y: Math.round(caixa.margem)
        width: Math.floor(caixa.width - 2 * x)
        height: Math.floor(caixa.height - 2 * y)
        texto: caixa.texto
    }
}
