pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Vallora.Telas.Equipe
import Vallora.Nucleo
import Vallora.Ui

// Phones: the members, then the owner's PIN; "Adicionar funcionário" floats
// at the bottom and the QR invitation is in the app bar.
Rectangle {
    id: tela
    required property EquipeViewModel viewModel
    color: AppTheme.cores.fundo

    BarraSuperior {
        id: barra
        width: parent.width
        titulo: "Equipe"
        comVoltar: true
        onVoltar: tela.viewModel.voltar()
        acoes: BotaoIcone {
            objectName: "convidar"
            icone: "qr_code"
            dica: "Convidar por QR"
            enabled: !tela.viewModel.convite.ocupada
            onClicked: tela.viewModel.abrirConvite()
        }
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
        // Room under the last item for the floating button.
        contentHeight: coluna.height + 16 + 96
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: coluna
            x: 16
            y: 16
            width: lista.width - 32
            spacing: 8
            Repeater {
                model: tela.viewModel.lista
                delegate: ItemUsuario {
                    width: coluna.width
                    onRenomearPedido: (id, nome) => dialogoNome.renomear(id, nome)
                    onAlternarPedido: (id) => tela.viewModel.alternarAtivo(id)
                }
            }
            Item { width: 1; height: 16 }
            Texto {
                width: parent.width
                text: "Segurança"
                font.family: AppTheme.familiaTexto
                font.pixelSize: 18
                font.weight: 800
            }
            Texto {
                width: parent.width
                text: "Com um PIN, ninguém consegue trocar para o perfil de dono neste aparelho sem digitá-lo. Sem PIN, qualquer pessoa que pegar o aparelho pode virar dono e mudar preços."
                color: AppTheme.cores.textoSecundario
                wrapMode: Text.Wrap
            }
            SecaoSeguranca {
                width: parent.width
                viewModel: tela.viewModel
                onPinPedido: dialogoPin.abrir()
            }
        }
    }
    BotaoFlutuante {
        id: adicionar
        objectName: "adicionar"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        icone: "person_add"
        text: "Adicionar funcionário"
        onClicked: dialogoNome.novo()
    }
    DialogoNome { id: dialogoNome; viewModel: tela.viewModel }
    DialogoPin { id: dialogoPin; viewModel: tela.viewModel }
    DialogoConvite { viewModel: tela.viewModel }
    AvisoPagina { id: aviso; acima: adicionar }
    Connections {
        target: tela.viewModel.alternancia
        function onConcluida(ok, mensagem) { if (!ok) aviso.mostrar(mensagem) }
    }
    Connections {
        target: tela.viewModel.remocaoPin
        function onConcluida(ok, mensagem) { if (!ok) aviso.mostrar(mensagem) }
    }
    Connections {
        target: tela.viewModel.convite
        function onConcluida(ok, mensagem) { if (!ok) aviso.mostrar(mensagem) }
    }
}
