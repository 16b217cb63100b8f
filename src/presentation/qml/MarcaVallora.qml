import QtQuick
import Vallora.Nucleo

// The product's mark, a square of `tamanho`.
MarcaDesenho {
    property real tamanho: 32
    implicitWidth: tamanho
    implicitHeight: tamanho
    width: implicitWidth
    height: implicitHeight
    Accessible.role: Accessible.Graphic
    Accessible.name: "Vallora"
}
