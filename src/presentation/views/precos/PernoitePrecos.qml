import QtQuick
import QtQuick.Layouts
import Vallora.Telas.Precos
import Vallora.Nucleo
import Vallora.Ui

// The overnight rule: its switch and, while on, the window's two times, the
// night's amount with the minimum hours inside the window, and a help line.
Column {
    id: raiz
    required property PrecosViewModel viewModel
    required property EscolhaHora escolha
    spacing: 12

    Interruptor {
        objectName: "pernoiteChave"
        width: raiz.width
        titulo: "Pernoite"
        subtitulo: "Valor por noite, no lugar de cobrar hora a hora durante a madrugada."
        ligado: raiz.viewModel.usarPernoite
        onAlternado: (l) => raiz.viewModel.definirUsarPernoite(l)
    }
    RowLayout {
        visible: raiz.viewModel.usarPernoite
        width: raiz.width
        spacing: 8
        BotaoContorno {
            objectName: "pernoiteInicio"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            implicitHeight: 48
            text: "Começa às " + raiz.escolha.texto(raiz.viewModel.pernoiteInicio)
            onClicked: raiz.escolha.abrir("inicio", raiz.viewModel.pernoiteInicio)
        }
        BotaoContorno {
            objectName: "pernoiteFim"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            implicitHeight: 48
            text: "Termina às " + raiz.escolha.texto(raiz.viewModel.pernoiteFim)
            onClicked: raiz.escolha.abrir("fim", raiz.viewModel.pernoiteFim)
        }
    }
    RowLayout {
        visible: raiz.viewModel.usarPernoite
        width: raiz.width
        spacing: 8
        CampoMoeda {
            objectName: "pernoiteValor"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            rotulo: "Valor da noite"
            valor: raiz.viewModel.pernoiteValor
            onEditado: (t) => raiz.viewModel.pernoiteValor = t
        }
        CampoNumero {
            objectName: "pernoiteHoras"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            rotulo: "Vale a partir de"
            sufixo: "h na janela"
            valor: raiz.viewModel.pernoiteMinimoHoras
            onEditado: (t) => raiz.viewModel.pernoiteMinimoHoras = t
        }
    }
    Texto {
        visible: raiz.viewModel.usarPernoite
        width: raiz.width
        estilo: AppTheme.textos.bodySmall
        color: AppTheme.cores.textoSecundario
        wrapMode: Text.Wrap
        text: "Cada noite que o carro ficar pelo menos esse tempo dentro da janela custa o valor da noite. O tempo antes e depois da janela é cobrado pela tabela normal."
    }
}
