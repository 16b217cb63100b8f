import QtQuick
import QtQuick.Layouts
import Vallora.Telas.Configuracoes
import Vallora.Nucleo
import Vallora.Ui

// "Você": who is signed in, with their role.
ColumnLayout {
    id: secao
    required property ConfiguracoesViewModel viewModel
    property bool emCartao: false
    spacing: 8
    Texto {
        visible: !secao.emCartao
        Layout.fillWidth: true
        estilo: AppTheme.textos.titleMedium
        text: "Você"
    }
    LinhaConfiguracao {
        objectName: "linhaVoce"
        acionavel: false
        icone: "person"
        titulo: secao.viewModel.usuarioNome
        subtitulo: secao.viewModel.usuarioPapel
    }
}
