import QtQuick
import QtQuick.Layouts
import Vallora.Nucleo
import Vallora.Ui

// A field's label: bold, with an optional side text right-aligned in a
// smaller secondary style ("Cor do veículo" with "opcional").
RowLayout {
    id: rotulo
    property string texto
    property string lateral: ""
    spacing: 8
    Texto {
        Layout.fillWidth: true
        text: rotulo.texto
        estilo: AppTheme.textos.titleSmall
    }
    Texto {
        visible: rotulo.lateral !== ""
        text: rotulo.lateral
        estilo: AppTheme.textos.bodySmall
        color: AppTheme.cores.textoSecundario
    }
}
