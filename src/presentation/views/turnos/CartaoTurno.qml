import QtQuick
import QtQuick.Layouts
import Vallora.Nucleo
import Vallora.Ui

// One shift of the list: the name (with "Aberto" while open), the period,
// the totals, the cash lines of a closed shift, the note, and for the owner
// "Fechar este turno" on an open one.
Rectangle {
    id: cartao
    required property string turnoId
    required property string nome
    required property bool aberto
    required property string periodo
    required property int entradas
    required property int saidas
    required property string cobrado
    required property string informado
    required property string linhaCaixa
    required property bool caixaConfere
    required property string observacao
    required property bool podeFechar
    signal fecharPedido(string turnoId)
    objectName: "turno:" + turnoId
    implicitHeight: coluna.implicitHeight + 32
    radius: 16
    color: AppTheme.cores.superficie
    border.color: AppTheme.cores.borda
    border.width: 1

    ColumnLayout {
        id: coluna
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 6
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Texto {
                Layout.fillWidth: true
                text: cartao.nome
                font.family: AppTheme.familiaTexto
                font.pixelSize: 18
                font.weight: 800
                elide: Text.ElideRight
            }
            Rectangle {
                visible: cartao.aberto
                implicitWidth: rotuloAberto.implicitWidth + 16
                implicitHeight: 24
                radius: 12
                color: AppTheme.esquema.primaryContainer
                Texto {
                    id: rotuloAberto
                    anchors.centerIn: parent
                    text: "Aberto"
                    estilo: AppTheme.textos.labelMedium
                    font.weight: 700
                    color: AppTheme.esquema.onPrimaryContainer
                }
            }
        }
        Texto {
            Layout.fillWidth: true
            text: cartao.periodo
            color: AppTheme.cores.textoSecundario
            wrapMode: Text.Wrap
        }
        TotaisTurno {
            Layout.fillWidth: true
            Layout.topMargin: 4
            entradas: cartao.entradas
            saidas: cartao.saidas
            cobrado: cartao.cobrado
        }
        Texto {
            Layout.fillWidth: true
            Layout.topMargin: 4
            visible: cartao.informado !== ""
            text: cartao.informado
            wrapMode: Text.Wrap
        }
        Texto {
            objectName: "linhaCaixa"
            Layout.fillWidth: true
            visible: cartao.linhaCaixa !== ""
            text: cartao.linhaCaixa
            font.weight: 600
            color: cartao.caixaConfere ? AppTheme.cores.primaria : AppTheme.cores.erro
            wrapMode: Text.Wrap
        }
        Texto {
            Layout.fillWidth: true
            visible: cartao.observacao !== ""
            text: cartao.observacao
            color: AppTheme.cores.textoSecundario
            wrapMode: Text.Wrap
        }
        BotaoTexto {
            objectName: "fecharTurno:" + cartao.turnoId
            Layout.alignment: Qt.AlignRight
            visible: cartao.podeFechar
            text: "Fechar este turno"
            onClicked: cartao.fecharPedido(cartao.turnoId)
        }
    }
}
