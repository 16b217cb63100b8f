import QtQuick
import QtQuick.Layouts
import Vallora.Telas.Backup
import Vallora.Nucleo
import Vallora.Ui

// "Gerar backup": the password twice and the button that builds the file and
// hands it to the save dialog.
ColumnLayout {
    id: secao
    required property BackupViewModel viewModel
    spacing: 12
    Texto {
        Layout.fillWidth: true
        estilo: AppTheme.textos.titleMedium
        text: "Gerar backup"
    }
    Texto {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        color: AppTheme.cores.textoSecundario
        text: "O arquivo é criptografado com uma senha que você escolhe. Envie por WhatsApp, e-mail ou Drive. Sem a senha ninguém consegue abrir, nem você."
    }
    CampoTexto {
        objectName: "senhaExportar"
        Layout.fillWidth: true
        rotulo: "Senha do backup (mín. 6 caracteres)"
        echoMode: TextInput.Password
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
        text: secao.viewModel.senhaExportar
        onTextChanged: secao.viewModel.senhaExportar = text
    }
    CampoTexto {
        objectName: "confirmarSenhaExportar"
        Layout.fillWidth: true
        rotulo: "Repita a senha"
        echoMode: TextInput.Password
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
        erro: secao.viewModel.erroExportar
        text: secao.viewModel.confirmarSenhaExportar
        onTextChanged: secao.viewModel.confirmarSenhaExportar = text
        onAceito: secao.viewModel.exportar()
    }
    BotaoOcupado {
        objectName: "exportar"
        Layout.fillWidth: true
        ocupado: secao.viewModel.exportando
        icone: "share"
        rotulo: "Gerar e compartilhar"
        rotuloOcupado: "Gerando..."
        onClicked: secao.viewModel.exportar()
    }
}
