import QtQuick
import Vallora.Telas.Precos
import Vallora.Nucleo
import Vallora.Ui

// The simulator: a stay of the slider's length priced by the form as it
// stands ("—" while the form has messages); with the overnight rule on, the
// arrival time too.
Rectangle {
    id: raiz
    required property PrecosViewModel viewModel
    required property EscolhaHora escolha
    objectName: "simulador"
    radius: 16
    color: AppTheme.esquema.secondaryContainer
    implicitHeight: coluna.implicitHeight + 40
    implicitWidth: 320

    Column {
        id: coluna
        x: 20
        y: 20
        width: raiz.width - 40
        spacing: 8
        Texto {
            text: "Simulador"
            estilo: AppTheme.textos.titleSmall
            color: AppTheme.esquema.onSecondaryContainer
        }
        Text {
            objectName: "simulacao"
            width: coluna.width
            text: raiz.viewModel.simulacaoTexto
            font.family: AppTheme.familiaTexto
            font.pixelSize: AppTheme.textos.headlineSmall.pixelSize
            font.weight: 600
            color: AppTheme.esquema.onSecondaryContainer
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Deslizador {
            objectName: "simulacaoTempo"
            width: coluna.width
            from: 0
            to: 1500
            stepSize: 5
            value: raiz.viewModel.simulacaoMinutos
            nome: "Tempo simulado"
            rotulo: raiz.viewModel.simulacaoDuracao
            onMovido: (v) => raiz.viewModel.definirSimulacao(v)
        }
        BotaoTexto {
            objectName: "simulacaoChegada"
            visible: raiz.viewModel.usarPernoite
            leftPadding: 8
            icone: "schedule"
            text: "Chegou às " + raiz.escolha.texto(raiz.viewModel.simulacaoChegada)
            onClicked: raiz.escolha.abrir("chegada", raiz.viewModel.simulacaoChegada)
        }
    }
}
