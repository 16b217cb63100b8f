pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Vallora.Telas.Conflitos
import Vallora.Nucleo
import Vallora.Ui

// The app bar and, at most 1040 wide, a spinner until the first list, the
// empty state, or the explanation and one card per pending conflict.
Rectangle {
    id: tela
    required property ConflitosViewModel viewModel
    color: AppTheme.cores.fundo

    BarraSuperior {
        id: barra
        width: parent.width
        titulo: "Conflitos"
        comVoltar: true
        onVoltar: tela.viewModel.voltar()
    }

    // The body under the app bar, where the spinner and the empty state sit.
    Item {
        id: corpo
        anchors.top: barra.bottom
        anchors.bottom: parent.bottom
        width: parent.width
    }

    BusyIndicator {
        objectName: "carregando"
        anchors.centerIn: corpo
        visible: tela.viewModel.carregando
        running: visible
        Accessible.name: "Carregando"
    }
    EstadoVazio {
        objectName: "vazio"
        anchors.centerIn: corpo
        width: Math.min(corpo.width - 32, 420)
        visible: !tela.viewModel.carregando && tela.viewModel.total === 0
        icone: "merge_type"
        titulo: "Nenhum conflito para rever"
        mensagem: "Quando dois aparelhos mudarem o mesmo registro, a diferença aparece aqui."
        humor: MascoteEstado.neutro
    }

    Texto {
        id: explicacao
        objectName: "explicacao"
        visible: lista.visible
        anchors.top: barra.bottom
        anchors.topMargin: 16
        x: lista.x + 16
        width: lista.width - 32
        wrapMode: Text.Wrap
        font.family: AppTheme.familiaTexto
        font.pixelSize: 13
        color: AppTheme.cores.textoSecundario
        text: "O mesmo registro foi alterado em dois aparelhos. O app já ficou com a "
              + "alteração mais recente. Confirme ou escolha a outra versão. Nada é "
              + "apagado: a troca fica na auditoria."
    }

    ListView {
        id: lista
        objectName: "lista"
        anchors.top: explicacao.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 1040)
        visible: !tela.viewModel.carregando && tela.viewModel.total > 0
        clip: true
        spacing: 12
        topMargin: 12
        bottomMargin: 24
        model: tela.viewModel.lista
        ScrollBar.vertical: ScrollBar {}
        delegate: CartaoConflito {
            x: 16
            width: lista.width - 32
            ocupado: tela.viewModel.ocupado
            onManterTocado: (id) => tela.viewModel.manter(id)
            onUsarOutraTocado: (id) => tela.viewModel.usarOutra(id)
        }
    }
}
