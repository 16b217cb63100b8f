import QtQuick
import Vallora.Nucleo
import Vallora.Ui

// "<n> movimentações · R$ x cobrados", above the movements.
Texto {
    objectName: "resumo"
    leftPadding: 16
    rightPadding: 16
    topPadding: 16
    bottomPadding: 8
    estilo: AppTheme.textos.titleSmall
    color: AppTheme.cores.textoSecundario
    elide: Text.ElideRight
}
