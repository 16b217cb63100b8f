import QtQuick
import QtQuick.Layouts
import Vallora.Telas.Entrada
import Vallora.Nucleo
import Vallora.Ui

// The plate field with its status line: the recognised plate in `sucesso`,
// or the format hint, or (with the field's error) nothing.
ColumnLayout {
    id: raiz
    required property EntradaViewModel viewModel
    spacing: 6
    // The field takes the focus once the form shows (the screen opens on it).
    onVisibleChanged: if (visible) campo.campo.forceActiveFocus()

    CampoPlaca {
        id: campo
        objectName: "campoPlaca"
        Layout.fillWidth: true
        width: raiz.width
        autofoco: true
        erro: raiz.viewModel.placaErro
        texto: raiz.viewModel.placa
        onEditado: (texto) => raiz.viewModel.placa = texto
        onEnviado: raiz.viewModel.confirmar()
        campo.Accessible.name: "Placa"
        campo.activeFocusOnTab: true
    }
    RowLayout {
        objectName: "placaReconhecida"
        visible: raiz.viewModel.placaLinha !== ""
        spacing: 6
        Icone { nome: "check_circle"; tamanho: 18; color: AppTheme.cores.sucesso }
        Texto {
            Layout.fillWidth: true
            text: raiz.viewModel.placaLinha
            color: AppTheme.cores.sucesso
            estilo: AppTheme.textos.labelLarge
            wrapMode: Text.Wrap
        }
    }
    Texto {
        objectName: "dicaPlaca"
        Layout.fillWidth: true
        visible: raiz.viewModel.placaDica !== ""
        text: raiz.viewModel.placaDica
        color: AppTheme.cores.textoSecundario
        wrapMode: Text.Wrap
    }
    AvisoBanner {
        objectName: "avisoPatio"
        Accessible.role: Accessible.AlertMessage
        Layout.fillWidth: true
        visible: raiz.viewModel.aviso !== ""
        tipo: TipoAviso.erro
        icone: "warning"
        titulo: raiz.viewModel.aviso
    }
}
