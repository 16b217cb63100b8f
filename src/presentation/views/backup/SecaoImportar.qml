pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vallora.Telas.Backup
import Vallora.Nucleo
import Vallora.Ui

// "Importar backup": the file picker, the picked file's clear header, its
// password and the import, then the summary of what was merged.
ColumnLayout {
    id: secao
    required property BackupViewModel viewModel
    spacing: 12
    Texto {
        Layout.fillWidth: true
        estilo: AppTheme.textos.titleMedium
        text: "Importar backup"
    }
    Texto {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        color: AppTheme.cores.textoSecundario
        text: "Junta os dados do arquivo com os deste aparelho. Nada é apagado: registros iguais são ignorados, e se o mesmo registro mudou nos dois lados vale a alteração mais recente."
    }

    // No file yet.
    BotaoContorno {
        objectName: "escolherArquivo"
        visible: !secao.viewModel.temArquivo
        Layout.fillWidth: true
        text: "Escolher arquivo"
        enabled: !secao.viewModel.escolhendo
        onClicked: secao.viewModel.escolherArquivo()
    }
    Texto {
        objectName: "erroEscolha"
        visible: !secao.viewModel.temArquivo && text !== ""
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        color: AppTheme.cores.erro
        text: secao.viewModel.erroImportar
        Accessible.role: Accessible.AlertMessage
    }

    // A file chosen: its header, the password, "Importar".
    Rectangle {
        visible: secao.viewModel.temArquivo
        Layout.fillWidth: true
        implicitHeight: cabecalho.implicitHeight + 24
        radius: 12
        color: AppTheme.cores.superficieAlta
        border.color: AppTheme.cores.borda
        border.width: 1
        RowLayout {
            id: cabecalho
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 12
            Icone { nome: "lock"; tamanho: 24; color: AppTheme.cores.primaria }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Texto {
                    objectName: "arquivoNome"
                    Layout.fillWidth: true
                    elide: Text.ElideRight
                    font.family: AppTheme.familiaTexto
                    font.pixelSize: 16
                    font.weight: 700
                    text: secao.viewModel.arquivoNome
                }
                Texto {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    color: AppTheme.cores.textoSecundario
                    text: secao.viewModel.arquivoSubtitulo
                }
            }
            BotaoIcone {
                objectName: "trocarArquivo"
                icone: "close"
                dica: "Trocar arquivo"
                enabled: !secao.viewModel.importando
                onClicked: secao.viewModel.cancelarImportacao()
            }
        }
    }
    CampoTexto {
        objectName: "senhaImportar"
        visible: secao.viewModel.temArquivo
        Layout.fillWidth: true
        rotulo: "Senha do backup"
        echoMode: TextInput.Password
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
        erro: secao.viewModel.erroImportar
        text: secao.viewModel.senhaImportar
        onTextChanged: secao.viewModel.senhaImportar = text
        onAceito: secao.viewModel.importar()
    }
    BotaoOcupado {
        objectName: "importar"
        visible: secao.viewModel.temArquivo
        Layout.fillWidth: true
        ocupado: secao.viewModel.importando
        icone: "download"
        rotulo: "Importar"
        rotuloOcupado: "Importando..."
        onClicked: secao.viewModel.importar()
    }

    // What the last import did.
    Rectangle {
        objectName: "resumo"
        visible: secao.viewModel.temResumo
        Layout.fillWidth: true
        implicitHeight: linhas.implicitHeight + 32
        radius: 12
        color: AppTheme.cores.superficieAlta
        border.color: AppTheme.cores.borda
        border.width: 1
        ColumnLayout {
            id: linhas
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 4
            Texto {
                Layout.fillWidth: true
                estilo: AppTheme.textos.titleMedium
                text: "Importação concluída"
            }
            Texto { text: secao.viewModel.resumoNovos }
            Repeater {
                model: secao.viewModel.resumoPorTipo
                delegate: Texto {
                    required property string modelData
                    text: modelData
                    font.pixelSize: 13
                    color: AppTheme.cores.textoSecundario
                }
            }
            Texto { text: secao.viewModel.resumoIguais }
            Texto { text: secao.viewModel.resumoConflitos }
            BotaoContorno {
                objectName: "reverConflitos"
                visible: secao.viewModel.resumoRever !== ""
                Layout.topMargin: 8
                text: secao.viewModel.resumoRever
                onClicked: secao.viewModel.abrirConflitos()
            }
            Texto {
                visible: secao.viewModel.resumoConferir.length > 0
                Layout.topMargin: 8
                font.family: AppTheme.familiaTexto
                font.pixelSize: 15
                font.weight: 700
                text: "Para você conferir"
            }
            Repeater {
                model: secao.viewModel.resumoConferir
                delegate: RowLayout {
                    id: item
                    required property string modelData
                    Layout.fillWidth: true
                    spacing: 8
                    Icone { nome: "warning"; tamanho: 18; color: AppTheme.cores.erro }
                    Texto { Layout.fillWidth: true; wrapMode: Text.Wrap; text: item.modelData }
                }
            }
        }
    }
}
