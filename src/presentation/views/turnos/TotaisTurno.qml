pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vallora.Nucleo
import Vallora.Ui

// A shift's three totals in equal columns: a large number above its label.
RowLayout {
    id: totais
    property int entradas: 0
    property int saidas: 0
    property string cobrado: ""
    property color cor: AppTheme.cores.texto
    spacing: 8
    Repeater {
        model: [
            { numero: String(totais.entradas), rotulo: "Entradas" },
            { numero: String(totais.saidas), rotulo: "Saídas" },
            { numero: totais.cobrado, rotulo: "Cobrado" }
        ]
        delegate: Column {
            id: coluna
            required property var modelData
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 2
            Accessible.role: Accessible.StaticText
            Accessible.name: coluna.modelData.rotulo + ": " + coluna.modelData.numero
            Texto {
                width: parent.width
                text: coluna.modelData.numero
                font.family: AppTheme.familiaTexto
                font.pixelSize: 22
                font.weight: 800
                color: totais.cor
                elide: Text.ElideRight
            }
            Texto {
                width: parent.width
                text: coluna.modelData.rotulo
                estilo: AppTheme.textos.labelMedium
                color: totais.cor
                opacity: 0.8
            }
        }
    }
}
