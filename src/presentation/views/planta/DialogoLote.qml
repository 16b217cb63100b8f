import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Planta
import Vallora.Nucleo
import Vallora.Ui

// Many spots at once: how many and of which type, reset to 10 cars each time
// it opens. Only "Criar" creates; any other way of closing does nothing.
DialogoApp {
    id: dialogo
    required property PlantaViewModel viewModel
    objectName: "dialogoLote"
    title: "Criar várias vagas"

    function abrir() {
        dialogo.viewModel.prepararLote()
        open()
    }

    onOpened: campoQuantidade.campo.forceActiveFocus()
    onAccepted: dialogo.viewModel.adicionarVarias()

    ColumnLayout {
        width: parent.width
        spacing: 16
        CampoTexto {
            id: campoQuantidade
            objectName: "campoQuantidade"
            Layout.fillWidth: true
            rotulo: "Quantas vagas?"
            filtro: "inteiro"
            inputMethodHints: Qt.ImhDigitsOnly
            valor: dialogo.viewModel.loteQuantidade
            onEditado: texto => dialogo.viewModel.loteQuantidade = texto
            onAceito: dialogo.accept()
        }
        BotoesSegmentados {
            objectName: "loteTipo"
            Layout.fillWidth: true
            opcoes: ["Carro", "Moto"]
            icones: ["directions_car", "two_wheeler"]
            indice: dialogo.viewModel.loteTipo
            onEscolhido: i => dialogo.viewModel.definirLoteTipo(i)
        }
        Texto {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            color: AppTheme.cores.textoSecundario
            text: "Ficam em fileiras de 10, no meio da tela, todas vazias. Depois dá para mover, girar e renomear cada uma."
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null
        padding: 12
        BotaoTexto { objectName: "cancelarLote"; text: "Cancelar"; onClicked: dialogo.reject() }
        BotaoTexto { objectName: "criarLote"; text: "Criar"; onClicked: dialogo.accept() }
    }
}
