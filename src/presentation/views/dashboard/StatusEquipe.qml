import QtQuick
import Vallora.Telas.Dashboard
import Vallora.Nucleo
import Vallora.Ui

// The team's sync status: in `sucesso` after a dot while in step, else in
// `textoSecundario` after a sync icon; nothing while the text is empty.
// The mark stays beside the first line however the text wraps.
Item {
    id: status
    required property DashboardViewModel viewModel
    readonly property string texto: viewModel.statusEquipe
    readonly property bool emDia: texto.startsWith("Equipe sincronizada") || texto.startsWith("Tempo real")
    visible: texto !== ""
    implicitHeight: linha.implicitHeight
    Rectangle {
        visible: status.emDia
        x: 4
        y: (linha.linhaAltura - height) / 2
        width: 8
        height: 8
        radius: 4
        color: AppTheme.cores.sucesso
    }
    Icone {
        objectName: "iconeStatus"
        visible: !status.emDia
        y: (linha.linhaAltura - height) / 2
        nome: "sync"
        tamanho: 16
        color: AppTheme.cores.textoSecundario
    }
    Texto {
        id: linha
        objectName: "statusEquipe"
        // One line's height, to centre the mark on the first line.
        readonly property real linhaAltura: lineCount > 0 ? implicitHeight / lineCount : implicitHeight
        x: 24
        width: status.width - x
        text: status.texto
        color: status.emDia ? AppTheme.cores.sucesso : AppTheme.cores.textoSecundario
        wrapMode: Text.Wrap
        estilo: AppTheme.textos.bodySmall
    }
}
