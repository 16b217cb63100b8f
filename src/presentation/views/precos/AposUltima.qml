import QtQuick
import QtQuick.Layouts
import Vallora.Telas.Precos
import Vallora.Nucleo
import Vallora.Ui

// What is charged after the last band: repeat it, another amount ("A cada"
// and "Mais" right under that option while it is chosen) or nothing more.
// The section's title is `titulo`.
Column {
    id: raiz
    required property PrecosViewModel viewModel
    readonly property bool uma: viewModel.totalFaixas === 1
    readonly property string titulo: uma ? "Passou da faixa" : "Passou da última faixa"
    spacing: 0

    OpcaoRadio {
        objectName: "aposRepetir"
        width: raiz.width
        titulo: raiz.uma ? "Repetir a faixa" : "Repetir a última faixa"
        subtitulo: raiz.viewModel.repeticaoTexto
        escolhida: raiz.viewModel.aposUltimaIndice === 0
        onEscolhido: raiz.viewModel.definirAposUltimaIndice(0)
    }
    OpcaoRadio {
        objectName: "aposOutroValor"
        width: raiz.width
        titulo: "Cobrar outro valor"
        subtitulo: "Ex.: 1ª hora R$ 10,00 e depois R$ 5,00 a cada hora."
        escolhida: raiz.viewModel.aposUltimaIndice === 1
        onEscolhido: raiz.viewModel.definirAposUltimaIndice(1)
    }
    RowLayout {
        objectName: "camposOutroValor"
        visible: raiz.viewModel.aposUltimaIndice === 1
        width: raiz.width - 40
        x: 40
        spacing: 8
        CampoNumero {
            objectName: "fracaoMinutos"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            rotulo: "A cada"
            sufixo: "min"
            valor: raiz.viewModel.fracaoMinutos
            onEditado: (t) => raiz.viewModel.fracaoMinutos = t
        }
        CampoMoeda {
            objectName: "fracaoValor"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            rotulo: "Mais"
            valor: raiz.viewModel.fracaoValor
            onEditado: (t) => raiz.viewModel.fracaoValor = t
        }
    }
    OpcaoRadio {
        objectName: "aposNada"
        width: raiz.width
        titulo: "Não cobrar mais"
        subtitulo: "Fica no valor da última faixa."
        escolhida: raiz.viewModel.aposUltimaIndice === 2
        onEscolhido: raiz.viewModel.definirAposUltimaIndice(2)
    }
}
