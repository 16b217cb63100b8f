import QtQuick
import QtQuick.Layouts
import Vallora.Telas.Mensalistas
import Vallora.Nucleo
import Vallora.Ui

// "Este mês": what was received of what is due, and the active customers by
// status.
Rectangle {
    id: resumo
    required property MensalistasViewModel viewModel
    objectName: "resumo"
    radius: 16
    color: AppTheme.cores.superficie
    border.color: AppTheme.cores.borda
    border.width: 1
    implicitHeight: coluna.implicitHeight + 40
    ColumnLayout {
        id: coluna
        x: 20
        y: 20
        width: resumo.width - 40
        spacing: 4
        Texto { text: "Este mês"; estilo: AppTheme.textos.titleSmall; color: AppTheme.cores.textoSecundario }
        Texto {
            objectName: "resumoValores"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: resumo.viewModel.resumoValores
            estilo: AppTheme.textos.titleLarge
        }
        Texto {
            objectName: "resumoContagens"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: resumo.viewModel.resumoContagens
            estilo: AppTheme.textos.bodySmall
            color: AppTheme.cores.textoSecundario
        }
    }
}
