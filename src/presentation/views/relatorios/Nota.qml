import QtQuick
import Vallora.Nucleo
import Vallora.Ui

// The note under the charts.
Texto {
    objectName: "nota"
    text: "As barras claras são o período anterior, do mesmo tamanho. A ocupação usa o número atual de vagas."
    estilo: AppTheme.textos.bodySmall
    color: AppTheme.cores.textoSecundario
    wrapMode: Text.Wrap
}
