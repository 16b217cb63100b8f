pragma ComponentBehavior: Bound
import QtQuick
import Vallora.Telas.Precos
import Vallora.Nucleo
import Vallora.Ui

// The form's messages, one line each, in order.
Column {
    id: raiz
    required property PrecosViewModel viewModel
    objectName: "erros"
    spacing: 4
    bottomPadding: raiz.viewModel.erros.length > 0 ? 8 : 0
    Repeater {
        model: raiz.viewModel.erros
        delegate: Text {
            required property string modelData
            width: raiz.width
            text: "• " + modelData
            font.family: AppTheme.familiaTexto
            font.pixelSize: 14
            font.weight: 700
            color: AppTheme.cores.erro
            wrapMode: Text.Wrap
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
    }
}
