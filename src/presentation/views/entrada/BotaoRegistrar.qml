import QtQuick
import QtQuick.Controls
import Vallora.Telas.Entrada
import Vallora.Nucleo
import Vallora.Ui

// "Registrar entrada": enabled while a plate is recognised and nothing is
// being saved; a small progress circle while saving.
BotaoPreenchido {
    id: botao
    required property EntradaViewModel viewModel
    objectName: "botaoRegistrar"
    text: "Registrar entrada"
    enabled: viewModel.podeRegistrar
    onClicked: viewModel.confirmar()
    contentItem: Item {
        implicitHeight: 24
        BusyIndicator {
            anchors.centerIn: parent
            width: 22
            height: 22
            visible: botao.viewModel.salvando
            running: visible
        }
        Text {
            anchors.fill: parent
            visible: !botao.viewModel.salvando
            text: botao.text
            font.family: AppTheme.familiaTexto
            font.pixelSize: 17
            font.weight: 800
            color: botao.enabled ? AppTheme.cores.sobrePrimaria
                                 : Qt.rgba(AppTheme.cores.texto.r, AppTheme.cores.texto.g,
                                           AppTheme.cores.texto.b, 0.38)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }
    Accessible.name: viewModel.salvando ? "Registrando entrada" : text
}
