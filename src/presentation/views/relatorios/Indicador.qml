import QtQuick
import Vallora.Nucleo
import Vallora.Ui

// One figure: the label (small), the value (large) and the comparison with
// the previous period (a space when there is none, so every card keeps its
// height).
Rectangle {
    id: cartao
    property string rotulo
    property string valor
    property string comparacao
    implicitHeight: coluna.implicitHeight + 32
    implicitWidth: 160
    radius: 16
    color: AppTheme.cores.superficie
    border.color: AppTheme.cores.borda
    border.width: 1
    Accessible.role: Accessible.StaticText
    Accessible.name: rotulo + ": " + valor + (comparacao.trim() !== "" ? ", " + comparacao : "")
    Column {
        id: coluna
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 4
        Texto {
            width: parent.width
            text: cartao.rotulo
            estilo: AppTheme.textos.labelMedium
            color: AppTheme.cores.textoSecundario
            elide: Text.ElideRight
        }
        Texto {
            objectName: "valor"
            width: parent.width
            text: cartao.valor
            estilo: AppTheme.textos.headlineSmall
            elide: Text.ElideRight
        }
        Texto {
            width: parent.width
            text: cartao.comparacao
            estilo: AppTheme.textos.bodySmall
            color: AppTheme.esquema.onSurfaceVariant
            elide: Text.ElideRight
        }
    }
}
