import QtQuick
import QtQuick.Layouts
import Vallora.Nucleo
import Vallora.Ui

// "No pátio · <n>", and "mais antigos primeiro" beside it when n > 1.
RowLayout {
    id: titulo
    property int quantidade: 0
    spacing: 8
    Texto {
        objectName: "tituloPatio"
        text: "No pátio · " + titulo.quantidade
        estilo: AppTheme.textos.titleMedium
    }
    Texto {
        Layout.fillWidth: true
        visible: titulo.quantidade > 1
        text: "mais antigos primeiro"
        color: AppTheme.cores.textoSecundario
        estilo: AppTheme.textos.bodySmall
        elide: Text.ElideRight
    }
}
