pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Configuracoes
import Vallora.Nucleo
import Vallora.Ui

// "Dados": the way to the team, the long-stay alert, the conflicts and the
// backup, then two rows of information.
ColumnLayout {
    id: secao
    required property ConfiguracoesViewModel viewModel
    property bool emCartao: false
    spacing: 0
    Texto {
        visible: !secao.emCartao
        Layout.fillWidth: true
        Layout.bottomMargin: 8
        estilo: AppTheme.textos.titleMedium
        text: "Dados"
    }
    LinhaConfiguracao {
        objectName: "linhaEquipe"
        icone: "group"
        titulo: "Equipe"
        subtitulo: "Funcionários e PIN do dono."
        onClicked: secao.viewModel.abrirEquipe()
    }
    LinhaConfiguracao {
        objectName: "linhaAlerta"
        icone: "schedule"
        titulo: "Alerta de permanência longa"
        subtitulo: secao.viewModel.alertaSubtitulo
        onClicked: dialogoAlerta.open()
    }
    LinhaConfiguracao {
        objectName: "linhaConflitos"
        icone: "call_merge"
        selo: secao.viewModel.conflitosPendentes
        titulo: "Conflitos"
        subtitulo: secao.viewModel.conflitosSubtitulo
        onClicked: secao.viewModel.abrirConflitos()
    }
    LinhaConfiguracao {
        objectName: "linhaBackup"
        icone: "cloud_upload"
        titulo: "Backup"
        subtitulo: "Gerar arquivo criptografado e importar de outro aparelho."
        onClicked: secao.viewModel.abrirBackup()
    }
    LinhaConfiguracao {
        acionavel: false
        icone: "smartphone"
        titulo: "Tudo fica neste aparelho"
        subtitulo: "Para juntar com outro aparelho, use Sincronizar (ícone no Início)."
    }
    LinhaConfiguracao {
        acionavel: false
        icone: "info"
        titulo: "Versão 0.1"
        subtitulo: "Etapa 4 · Wi-Fi"
    }

    // The long-stay alert's choice: one row per value, the current one checked.
    DialogoApp {
        id: dialogoAlerta
        objectName: "dialogoAlerta"
        parent: Overlay.overlay
        title: "Alertar a partir de"
        padding: 8
        contentItem: ColumnLayout {
            spacing: 0
            Repeater {
                model: secao.viewModel.valoresAlerta
                delegate: RadioDelegate {
                    required property int modelData
                    Layout.fillWidth: true
                    objectName: "alerta:" + modelData
                    text: secao.viewModel.rotuloAlerta(modelData)
                    font.family: AppTheme.familiaTexto
                    font.pixelSize: 16
                    checked: secao.viewModel.alertaHoras === modelData
                    onClicked: {
                        secao.viewModel.definirAlerta(modelData)
                        dialogoAlerta.close()
                    }
                }
            }
        }
    }
}
