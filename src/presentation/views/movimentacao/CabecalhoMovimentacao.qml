import QtQuick
import QtQuick.Layouts
import Vallora.Telas.Movimentacao
import Vallora.Nucleo
import Vallora.Ui

// The plate (with its correction for the owner) and the status chip: "No
// pátio" tinted while the vehicle is in the yard, else "Finalizada".
RowLayout {
    id: cabecalho
    required property MovimentacaoViewModel viewModel
    signal corrigirPlaca()
    spacing: 8

    PlacaVisual {
        objectName: "placa"
        placa: cabecalho.viewModel.placa
        altura: 48
        Accessible.role: Accessible.StaticText
        Accessible.name: "Placa " + cabecalho.viewModel.placa
    }
    BotaoIcone {
        objectName: "corrigirPlaca"
        visible: cabecalho.viewModel.podeCorrigir
        enabled: !cabecalho.viewModel.corrigindo
        icone: "edit"
        dica: "Corrigir placa"
        onClicked: cabecalho.corrigirPlaca()
    }
    Item { Layout.fillWidth: true }
    Rectangle {
        objectName: "situacao"
        implicitWidth: rotulo.implicitWidth + 24
        implicitHeight: 32
        radius: 8
        color: cabecalho.viewModel.noPatio ? AppTheme.cores.alertaFundo : "transparent"
        border.width: cabecalho.viewModel.noPatio ? 0 : 1
        border.color: AppTheme.cores.contorno
        Texto {
            id: rotulo
            anchors.centerIn: parent
            estilo: AppTheme.textos.labelLarge
            color: cabecalho.viewModel.noPatio ? AppTheme.cores.alertaTexto : AppTheme.cores.texto
            text: cabecalho.viewModel.noPatio ? "No pátio" : "Finalizada"
        }
    }
}
