pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vallora.Telas.Saida
import Vallora.Nucleo
import Vallora.Ui

// The price table used: nothing before the first calculation; without a
// table, the notice that the amount is R$ 0,00; otherwise the table's lines.
ColumnLayout {
    id: raiz
    required property SaidaViewModel viewModel
    visible: viewModel.temCalculo
    spacing: 0

    AvisoBanner {
        objectName: "semTabela"
        Layout.fillWidth: true
        visible: !raiz.viewModel.temTabela
        tipo: TipoAviso.alerta
        icone: "payments"
        titulo: "Sem tabela de preços configurada"
        detalhe: "O valor fica R$\u00A00,00."
    }
    CartaoSecao {
        objectName: "tabelaPrecos"
        Layout.fillWidth: true
        visible: raiz.viewModel.temTabela
        titulo: raiz.viewModel.precosTitulo
        ColumnLayout {
            spacing: 0
            Repeater {
                model: raiz.viewModel.precosLinhas
                ColumnLayout {
                    id: linha
                    required property string modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 0
                    Texto {
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        Layout.bottomMargin: 8
                        text: linha.modelData
                        wrapMode: Text.Wrap
                    }
                    Divisor {
                        Layout.fillWidth: true
                        visible: linha.index < raiz.viewModel.precosLinhas.length - 1
                    }
                }
            }
        }
    }
}
