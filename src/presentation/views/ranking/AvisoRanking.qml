import QtQuick
import Vallora.Nucleo
import Vallora.Ui

// The standing warning: the numbers measure records, not work.
Rectangle {
    id: aviso
    objectName: "aviso"
    implicitHeight: texto.implicitHeight + 32
    radius: 16
    color: AppTheme.esquema.secondaryContainer
    Texto {
        id: texto
        x: 16
        y: 16
        width: parent.width - 32
        text: "Use com cuidado: este número mostra volume de registros, não a qualidade do trabalho. Quem fica na saída, no caixa ou em horário parado naturalmente registra menos ou mais. Converse com a equipe antes de comparar pessoas."
        estilo: AppTheme.textos.bodyMedium
        color: AppTheme.esquema.onSecondaryContainer
        wrapMode: Text.Wrap
    }
}
