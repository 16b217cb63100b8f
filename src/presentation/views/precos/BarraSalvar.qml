import QtQuick
import QtQuick.Layouts
import Vallora.Telas.Precos
import Vallora.Nucleo
import Vallora.Ui

// The save bar: "Descartar" while a version in force was changed, and the
// save button, enabled only for a changed form without messages.
RowLayout {
    id: raiz
    required property PrecosViewModel viewModel
    spacing: 8
    implicitHeight: 56

    BotaoTexto {
        objectName: "descartar"
        visible: raiz.viewModel.alterado && raiz.viewModel.temVigente
        text: "Descartar"
        onClicked: raiz.viewModel.descartarAlteracoes()
    }
    BotaoPreenchido {
        objectName: "salvar"
        Layout.fillWidth: true
        text: raiz.viewModel.temVigente ? "Salvar alterações" : "Salvar tabela"
        enabled: raiz.viewModel.alterado && raiz.viewModel.erros.length === 0
                 && !raiz.viewModel.salvando
        onClicked: raiz.viewModel.salvarPelaPagina()
    }
}
