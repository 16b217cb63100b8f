pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vallora.Telas.Precos
import Vallora.Nucleo
import Vallora.Ui

// The band rows: a help line, one row per band ("Até" minutes and "Valor"
// side by side, then its remove button) and "Adicionar faixa".
Column {
    id: raiz
    required property PrecosViewModel viewModel
    spacing: 12

    Texto {
        objectName: "ajudaFaixas"
        width: raiz.width
        estilo: AppTheme.textos.bodySmall
        color: AppTheme.cores.textoSecundario
        wrapMode: Text.Wrap
        text: raiz.viewModel.totalFaixas === 0
              ? "Nenhuma faixa. Ex.: até 15 min = R$ 10,00."
              : "Valor de cada faixa = total a pagar até aquele tempo. Uma faixa só basta: ela se repete."
    }
    Repeater {
        model: raiz.viewModel.modeloFaixas
        delegate: RowLayout {
            id: linha
            required property FaixaEditavel faixa
            required property int index
            objectName: "faixa" + index
            width: raiz.width
            spacing: 8
            CampoNumero {
                objectName: "faixaMinutos" + linha.index
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                rotulo: "Até"
                sufixo: "min"
                nomeAcessivel: "Faixa " + (linha.index + 1) + ": até (min)"
                valor: linha.faixa.minutos.texto
                onEditado: (t) => linha.faixa.minutos.texto = t
            }
            CampoMoeda {
                objectName: "faixaValor" + linha.index
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                rotulo: "Valor"
                nomeAcessivel: "Faixa " + (linha.index + 1) + ": valor"
                valor: linha.faixa.valor.texto
                onEditado: (t) => linha.faixa.valor.texto = t
            }
            BotaoIcone {
                objectName: "removerFaixa" + linha.index
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 4
                icone: "remove_circle_outline"
                dica: "Remover faixa"
                cor: AppTheme.cores.textoSecundario
                Accessible.name: "Remover faixa " + (linha.index + 1)
                onClicked: raiz.viewModel.removerFaixa(linha.faixa)
            }
        }
    }
    BotaoTexto {
        objectName: "adicionarFaixa"
        leftPadding: 8
        icone: "add"
        text: "Adicionar faixa"
        onClicked: raiz.viewModel.adicionarFaixa()
    }
}
