pragma ComponentBehavior: Bound
import QtQuick
import Vallora.Telas.Relatorios
import Vallora.Nucleo
import Vallora.Ui

// The four figures, in `colunas` columns (2 on phones, 4 on computers), and
// the peak line under them when there is a peak.
Column {
    id: indicadores
    required property RelatoriosViewModel viewModel
    property int colunas: 2
    property real espaco: 8
    spacing: 12
    Grid {
        id: grade
        objectName: "indicadores"
        width: parent.width
        columns: indicadores.colunas
        columnSpacing: indicadores.espaco
        rowSpacing: 8
        Repeater {
            model: indicadores.viewModel.indicadores
            delegate: Indicador {
                required rotulo
                required valor
                required comparacao
                objectName: "indicador:" + rotulo
                width: (grade.width - (indicadores.colunas - 1) * indicadores.espaco) / indicadores.colunas
            }
        }
    }
    Texto {
        objectName: "pico"
        visible: text !== ""
        width: parent.width
        text: indicadores.viewModel.linhaPico
        estilo: AppTheme.textos.titleSmall
    }
}
