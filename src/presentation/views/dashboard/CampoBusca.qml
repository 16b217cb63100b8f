import QtQuick
import QtQuick.Controls
import Vallora.Telas.Dashboard
import Vallora.Nucleo
import Vallora.Ui

// The search by any part of a plate: letters as capitals, a clear button
// while there is text. Narrowing happens in the view model on every change.
CampoTexto {
    id: campo
    required property DashboardViewModel viewModel
    objectName: "busca"
    rotulo: "Buscar placa (pode ser parte dela)"
    icone: "search"
    // Shows the view model's text (emptied by "Limpar" too) and reports
    // each edit in capitals, the cursor kept where it was.
    valor: viewModel.busca
    onEditado: (texto) => {
        const maiusculas = texto.toUpperCase()
        if (maiusculas !== texto) {
            const cursor = campo.campo.cursorPosition
            campo.campo.text = maiusculas
            campo.campo.cursorPosition = cursor
        }
        campo.viewModel.busca = maiusculas
    }
    acaoFim: BotaoIcone {
        objectName: "limparBusca"
        visible: campo.text !== ""
        implicitWidth: 40
        implicitHeight: 40
        padding: 8
        icone: "close"
        cor: AppTheme.cores.textoSecundario
        dica: "Limpar"
        onClicked: campo.viewModel.limparBusca()
    }
}
