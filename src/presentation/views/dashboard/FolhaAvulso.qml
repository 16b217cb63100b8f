import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Dashboard
import Vallora.Nucleo
import Vallora.Ui

// The walk-in entry sheet: plate, type and optional colour, then
// "Registrar entrada". A text from the view model stays under the plate
// field and the sheet stays open; success closes it (the new vehicle then
// arrives in the yard by itself).
FolhaInferior {
    id: folha
    required property DashboardViewModel viewModel
    objectName: "folhaAvulso"
    property string placa: ""
    property int tipo: 0 // 0 carro, 1 moto
    property string cor: ""
    property string erro: ""
    property bool registrando: false

    function abrir() {
        placa = ""
        tipo = 0
        cor = ""
        erro = ""
        registrando = false
        campoPlaca.texto = ""
        open()
    }
    function registrar() {
        if (registrando)
            return
        registrando = true
        viewModel.registrarAvulsoQml(cor, campoPlaca.texto, tipo === 1 ? "moto" : "carro", function (mensagem) {
            // Closed meanwhile (swiped down): nothing to show.
            if (!folha.visible)
                return
            folha.registrando = false
            if (mensagem === null)
                folha.close()
            else
                folha.erro = mensagem
        })
    }
    onOpened: campoPlaca.campo.forceActiveFocus()

    ColumnLayout {
        width: parent.width
        spacing: 14
        Texto { text: "Registrar entrada"; estilo: AppTheme.textos.titleLarge }
        Texto {
            Layout.fillWidth: true
            text: "O veículo entra sem vaga na planta. Para escolher a vaga, toque nela na aba Planta."
            color: AppTheme.cores.textoSecundario
            wrapMode: Text.Wrap
        }
        Texto { text: "Placa"; estilo: AppTheme.textos.titleSmall }
        CampoPlaca {
            id: campoPlaca
            objectName: "placaAvulso"
            Layout.fillWidth: true
            autofoco: false
            erro: folha.erro
            onEditado: folha.erro = ""
            onEnviado: folha.registrar()
        }
        Texto { text: "Tipo"; estilo: AppTheme.textos.titleSmall }
        BotoesSegmentados {
            objectName: "tipoAvulso"
            Layout.fillWidth: true
            opcoes: ["Carro", "Moto"]
            indice: folha.tipo
            onEscolhido: (i) => folha.tipo = i
        }
        RowLayout {
            Layout.fillWidth: true
            Texto { Layout.fillWidth: true; text: "Cor do veículo"; estilo: AppTheme.textos.titleSmall }
            Texto { text: "opcional"; color: AppTheme.cores.textoSecundario; estilo: AppTheme.textos.bodySmall }
        }
        SeletorCorVeiculo {
            Layout.fillWidth: true
            cor: folha.cor
            // The colour already chosen clears the choice (automatic).
            onEscolhida: (nome) => folha.cor = (nome === folha.cor ? "" : nome)
        }
        BotaoPreenchido {
            id: botao
            objectName: "registrarAvulso"
            Layout.fillWidth: true
            enabled: !folha.registrando
            text: "Registrar entrada"
            contentItem: Item {
                implicitHeight: 24
                BusyIndicator {
                    anchors.centerIn: parent
                    visible: folha.registrando
                    running: visible
                    implicitWidth: 24
                    implicitHeight: 24
                }
                Text {
                    anchors.centerIn: parent
                    visible: !folha.registrando
                    text: botao.text
                    font.family: AppTheme.familiaTexto
                    font.pixelSize: 17
                    font.weight: 800
                    color: AppTheme.cores.sobrePrimaria
                }
            }
            Accessible.name: "Registrar entrada"
            onClicked: folha.registrar()
        }
    }
}
