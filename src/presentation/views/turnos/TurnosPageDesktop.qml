pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Vallora.Telas.Turnos
import Vallora.Nucleo
import Vallora.Ui

// Landscape tablets and computers: the shifts in a grid of cards beside the
// own shift's card (420).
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
    DuasColunas {
        anchors.top: barra.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !tela.viewModel.carregando
        larguraLateral: 420
        principais: [
            Column {
                spacing: 12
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
                GradeCartoes {
                    width: parent.width
                    larguraMinima: 340
                    Repeater {
                        model: tela.viewModel.lista
                        delegate: CartaoTurno {
                            onFecharPedido: (id) => dialogo.abrirPara(id)
                        }
                    }
                }
                Item { width: 1; height: 12 }
            }
        ]
        laterais: [
            CartaoMeuTurno {
                objectName: "meuTurno"
                viewModel: tela.viewModel
                onFecharPedido: (id) => dialogo.abrirPara(id)
            }
        ]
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
