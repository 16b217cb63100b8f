pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vallora.Telas.Saida
import Vallora.Nucleo
import Vallora.Ui

// Entry, exit and stay in three equal cells, and who registered the entry.
ColumnLayout {
    id: raiz
    required property SaidaViewModel viewModel
    spacing: 10

    component Mini: Rectangle {
        id: mini
        property string legenda
        property string valor
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: coluna.implicitHeight + 20
        radius: 12
        color: AppTheme.cores.superficieAlta
        Accessible.role: Accessible.StaticText
        Accessible.name: legenda + " " + valor
        ColumnLayout {
            id: coluna
            anchors.fill: parent
            anchors.margins: 10
            spacing: 2
            Texto {
                text: mini.legenda
                estilo: AppTheme.textos.labelMedium
                color: AppTheme.cores.textoSecundario
                Accessible.ignored: true
            }
            TextoTabular {
                text: mini.valor
                font: AppTheme.textos.headlineSmall
                larguraDisponivel: coluna.width
                Accessible.ignored: true
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Mini { objectName: "miniEntrada"; legenda: "Entrada"; valor: raiz.viewModel.entradaTexto }
        Mini { objectName: "miniSaida"; legenda: "Saída"; valor: raiz.viewModel.saidaTexto }
        Mini { objectName: "miniFicou"; legenda: "Ficou"; valor: raiz.viewModel.ficouTexto }
    }
    Texto {
        objectName: "registroEntrada"
        Layout.fillWidth: true
        text: raiz.viewModel.registroTexto
        color: AppTheme.cores.textoSecundario
        wrapMode: Text.Wrap
    }
}
