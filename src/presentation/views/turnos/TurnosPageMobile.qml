pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Turnos
import Vallora.Nucleo
import Vallora.Ui

// Phones: one list with the own shift's card, the list's title and the
// shifts (the own open one only in the card).
Rectangle {
    id: tela
    required property TurnosViewModel viewModel
    color: AppTheme.cores.fundo

    BarraSuperior {
        id: barra
        width: parent.width
        titulo: "Turnos"
        comVoltar: true
        onVoltar: tela.viewModel.voltar()
    }
    BusyIndicator {
        objectName: "carregando"
        anchors.centerIn: parent
        visible: tela.viewModel.carregando
        running: visible
    }
    Flickable {
        id: lista
        objectName: "lista"
        anchors.top: barra.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 720)
        visible: !tela.viewModel.carregando
        clip: true
        contentHeight: coluna.height + 32
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: coluna
            x: 16
            y: 16
            width: lista.width - 32
            spacing: 8
            CartaoMeuTurno {
                objectName: "meuTurno"
                width: parent.width
                viewModel: tela.viewModel
                onFecharPedido: (id) => dialogo.abrirPara(id)
            }
            Item { width: 1; height: 16 }
            Texto {
                objectName: "tituloLista"
                width: parent.width
                text: tela.viewModel.tituloLista
                font.family: AppTheme.familiaTexto
                font.pixelSize: 18
                font.weight: 800
            }
            Texto {
                objectName: "vazio"
                width: parent.width
                visible: tela.viewModel.total === 0
                text: "Nenhum turno ainda."
                color: AppTheme.cores.textoSecundario
            }
            Repeater {
                model: tela.viewModel.lista
                delegate: CartaoTurno {
                    width: coluna.width
                    onFecharPedido: (id) => dialogo.abrirPara(id)
                }
            }
        }
    }
    DialogoFecharTurno {
        id: dialogo
        viewModel: tela.viewModel
    }
    AvisoPagina { id: aviso }
    Connections {
        target: tela.viewModel.abertura
        function onConcluida(ok, mensagem) {
            if (!ok)
                aviso.mostrar(mensagem)
        }
    }
}
