pragma ComponentBehavior: Bound
import QtQuick
import Vallora.Nucleo
import Vallora.Ui

// One bar chart: the title, then a row 140 high of equally wide columns.
// Each column holds, bottom-aligned in an area 120 high, the previous
// period's bar (80 % of the column, outline-variant) behind the current one
// (50 %, tertiary at the highlighted column, primary elsewhere), and its label
// under them. `barras` is a list model with the roles `rotulo`, `valor`,
// `anterior` (-1 when absent), `destaque` and `textoAcessivel`.
Column {
    id: grafico
    property string titulo
    property ModeloLista barras
    spacing: 12
    Texto {
        width: parent.width
        text: grafico.titulo
        estilo: AppTheme.textos.titleMedium
    }
    Row {
        id: linha
        width: parent.width
        height: 140
        Repeater {
            model: grafico.barras
            delegate: Item {
                id: coluna
                required property int index
                required property string rotulo
                required property real valor
                required property real anterior
                required property bool destaque
                required property string textoAcessivel
                objectName: "barra:" + index
                width: linha.width / Math.max(1, grafico.barras ? grafico.barras.quantidade : 1)
                height: linha.height
                Accessible.role: Accessible.StaticText
                Accessible.name: textoAcessivel
                Item {
                    id: area
                    width: parent.width
                    height: 120
                    Rectangle {
                        objectName: "anterior"
                        visible: coluna.anterior >= 0
                        anchors.bottom: parent.bottom
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: parent.width * 0.8
                        height: Math.max(0, Math.min(1, coluna.anterior)) * area.height
                        radius: Math.min(3, width / 2)
                        color: AppTheme.esquema.outlineVariant
                    }
                    Rectangle {
                        objectName: "atual"
                        anchors.bottom: parent.bottom
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: parent.width * 0.5
                        height: Math.max(0, Math.min(1, coluna.valor)) * area.height
                        radius: Math.min(3, width / 2)
                        color: coluna.destaque ? AppTheme.esquema.tertiary : AppTheme.cores.primaria
                    }
                }
                Text {
                    anchors.top: area.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    height: 20
                    verticalAlignment: Text.AlignBottom
                    text: coluna.rotulo
                    font.family: AppTheme.familiaTexto
                    font.pixelSize: 12
                    font.weight: 600
                    color: AppTheme.cores.textoSecundario
                    Accessible.ignored: true
                }
            }
        }
    }
}
