import QtQuick
import QtQuick.Controls
import Vallora.Telas.Saida
import Vallora.Nucleo
import Vallora.Ui

// "Confirmar saída · R$ …" in the accent colours; a progress circle while
// saving. Shown only for a movement still in the yard with a calculation.
BotaoPreenchido {
    id: botao
    required property SaidaViewModel viewModel
    objectName: "botaoConfirmar"
    visible: viewModel.mostrarConfirmar
    text: viewModel.textoConfirmar
    enabled: !viewModel.salvando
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
            color: AppTheme.cores.sobreDestaque
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }
    background: Rectangle {
        radius: 16
        color: AppTheme.cores.destaque
        Ripple { pressionado: botao.pressed; cor: AppTheme.cores.sobreDestaque }
        AnelFoco { ativo: botao.visualFocus; raio: 16 }
    }
    Accessible.name: viewModel.salvando ? "Registrando saída" : text
}
