import QtQuick
import QtQuick.Layouts
import Vallora.Telas.Saida
import Vallora.Nucleo
import Vallora.Ui

// The plate drawn (52 high) and, at the right, the spot in large bold type
// ("Sem vaga" for a walk-in) over the type and the stored colour.
RowLayout {
    id: raiz
    required property SaidaViewModel viewModel
    spacing: 16
    PlacaVisual {
        objectName: "placaSaida"
        placa: raiz.viewModel.placaTexto
        altura: 52
    }
    Item { Layout.fillWidth: true }
    ColumnLayout {
        spacing: 2
        Texto {
            objectName: "vagaSaida"
            Layout.alignment: Qt.AlignRight
            text: raiz.viewModel.vagaTexto
            estilo: AppTheme.textos.headlineSmall
        }
        Texto {
            Layout.alignment: Qt.AlignRight
            text: raiz.viewModel.veiculoTexto
            color: AppTheme.cores.textoSecundario
            estilo: AppTheme.textos.labelLarge
        }
    }
}
