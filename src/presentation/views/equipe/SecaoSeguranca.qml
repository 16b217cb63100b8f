import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Equipe
import Vallora.Nucleo
import Vallora.Ui

// The owner's PIN: the tile that opens the PIN dialog and, with a PIN set,
// "Remover PIN".
ColumnLayout {
    id: secao
    required property EquipeViewModel viewModel
    // "Clique" on computers, "Toque" on phones.
    property string verbo: "Toque"
    // The computer layout writes "Remover PIN" in the error colour; the
    // phone keeps the plain text button.
    property bool removerDestrutivo: false
    signal pinPedido()
    spacing: 4
    AbstractButton {
        id: bloco
        objectName: "blocoPin"
        Layout.fillWidth: true
        implicitHeight: 64
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        readonly property string titulo: secao.viewModel.temPin ? "PIN do dono definido" : "PIN do dono não definido"
        readonly property string subtitulo: secao.verbo + (secao.viewModel.temPin ? " para trocar" : " para definir")
        Accessible.name: titulo + ". " + subtitulo
        onClicked: secao.pinPedido()
        background: Rectangle {
            radius: 12
            color: bloco.hovered || bloco.pressed ? AppTheme.cores.superficieAlta : "transparent"
            AnelFoco { ativo: bloco.visualFocus; raio: 12 }
        }
        contentItem: RowLayout {
            spacing: 12
            Icone {
                Layout.leftMargin: 8
                nome: secao.viewModel.temPin ? "lock" : "lock_open"
                color: AppTheme.cores.primaria
            }
            Column {
                Layout.fillWidth: true
                Texto {
                    width: parent.width
                    text: bloco.titulo
                    font.weight: 700
                    elide: Text.ElideRight
                }
                Texto {
                    width: parent.width
                    text: bloco.subtitulo
                    estilo: AppTheme.textos.bodySmall
                    color: AppTheme.cores.textoSecundario
                }
            }
        }
    }
    BotaoTexto {
        objectName: "removerPin"
        visible: secao.viewModel.temPin
        text: "Remover PIN"
        destrutivo: secao.removerDestrutivo
        enabled: !secao.viewModel.remocaoPin.ocupada
        onClicked: secao.viewModel.removerPin()
    }
}
