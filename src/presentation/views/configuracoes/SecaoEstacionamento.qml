import QtQuick
import QtQuick.Layouts
import Vallora.Telas.Configuracoes
import Vallora.Nucleo
import Vallora.Ui

// "Estacionamento": the lot's name and address, and "Salvar". Inside a titled
// card (`emCartao`) it leaves its own title out.
ColumnLayout {
    id: secao
    required property ConfiguracoesViewModel viewModel
    property bool emCartao: false
    spacing: 12
    Texto {
        visible: !secao.emCartao
        Layout.fillWidth: true
        estilo: AppTheme.textos.titleMedium
        text: "Estacionamento"
    }
    CampoTexto {
        objectName: "campoNome"
        Layout.fillWidth: true
        rotulo: "Nome"
        erro: secao.viewModel.erroNome
        text: secao.viewModel.nome
        onTextChanged: secao.viewModel.nome = text
        onAceito: secao.viewModel.salvar()
    }
    CampoTexto {
        objectName: "campoEndereco"
        Layout.fillWidth: true
        rotulo: "Endereço (opcional)"
        text: secao.viewModel.endereco
        onTextChanged: secao.viewModel.endereco = text
        onAceito: secao.viewModel.salvar()
    }
    BotaoPreenchido {
        objectName: "salvar"
        Layout.alignment: Qt.AlignLeft
        text: "Salvar"
        enabled: !secao.viewModel.salvando
        onClicked: secao.viewModel.salvar()
    }
}
