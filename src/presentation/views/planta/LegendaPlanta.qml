import QtQuick
import Vallora.Telas.Planta
import Vallora.Nucleo
import Vallora.Ui

// The legend of view mode: a swatch per spot state with its overall count,
// then how a tap works.
Rectangle {
    id: legenda
    required property PlantaViewModel viewModel
    implicitHeight: coluna.implicitHeight + 24
    color: AppTheme.cores.superficie

    component ItemLegenda: Row {
        id: item
        property int estado: 0
        property string rotulo
        property int contagem: 0
        spacing: 8
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            radius: 4
            color: CoresPlanta.amostra(item.estado, AppTheme.escuro)
            border.width: 2
            border.color: CoresPlanta.borda(item.estado, AppTheme.escuro)
        }
        Texto {
            anchors.verticalCenter: parent.verticalCenter
            estilo: Qt.font({family: AppTheme.familiaTexto, pixelSize: 14, weight: 700})
            text: item.rotulo + " " + item.contagem
        }
    }

    Rectangle {
        width: parent.width
        height: 1
        color: AppTheme.cores.borda
    }
    Column {
        id: coluna
        x: 16
        y: 12
        width: parent.width - 32
        spacing: 8
        Flow {
            objectName: "legenda"
            width: parent.width
            spacing: 14
            ItemLegenda { estado: 0; rotulo: "Livre"; contagem: legenda.viewModel.livres }
            ItemLegenda { estado: 1; rotulo: "Ocupada"; contagem: legenda.viewModel.ocupadas }
            ItemLegenda { estado: 2; rotulo: "Bloqueada"; contagem: legenda.viewModel.bloqueadas }
        }
        Texto {
            width: parent.width
            wrapMode: Text.Wrap
            estilo: Qt.font({family: AppTheme.familiaTexto, pixelSize: 12, weight: 600})
            color: AppTheme.cores.textoSecundario
            text: "Toque numa vaga livre para registrar a entrada; numa ocupada para a saída."
        }
    }
}
