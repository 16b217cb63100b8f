import QtQuick
import QtQuick.Layouts
import Vallora.Telas.Movimentacao
import Vallora.Nucleo
import Vallora.Ui

// The spot, the entry, the exit and the amount; the owner gets a "Corrigir"
// button on the entry, the exit and the amount.
ColumnLayout {
    id: detalhes
    required property MovimentacaoViewModel viewModel
    readonly property bool dono: viewModel.podeCorrigir
    readonly property bool ocupada: viewModel.corrigindo
    signal corrigirEntrada()
    signal corrigirSaida()
    signal corrigirValor()
    spacing: 0

    LinhaDetalhe {
        objectName: "linhaVaga"
        Layout.fillWidth: true
        icone: "local_parking"
        titulo: detalhes.viewModel.tituloVaga
        subtitulo: detalhes.viewModel.subtituloVaga
    }
    LinhaDetalhe {
        objectName: "linhaEntrada"
        Layout.fillWidth: true
        icone: "login"
        titulo: detalhes.viewModel.tituloEntrada
        subtitulo: detalhes.viewModel.subtituloEntrada
        corrigivel: detalhes.dono
        ocupada: detalhes.ocupada
        onCorrigir: detalhes.corrigirEntrada()
    }
    LinhaDetalhe {
        objectName: "linhaSaida"
        Layout.fillWidth: true
        visible: detalhes.viewModel.temSaida
        icone: "logout"
        titulo: detalhes.viewModel.tituloSaida
        subtitulo: detalhes.viewModel.subtituloSaida
        corrigivel: detalhes.dono
        ocupada: detalhes.ocupada
        onCorrigir: detalhes.corrigirSaida()
    }
    LinhaDetalhe {
        objectName: "linhaValor"
        Layout.fillWidth: true
        visible: detalhes.viewModel.temSaida
        icone: "payments"
        titulo: detalhes.viewModel.tituloValor
        subtitulo: detalhes.viewModel.subtituloValor
        corrigivel: detalhes.dono
        ocupada: detalhes.ocupada
        onCorrigir: detalhes.corrigirValor()
    }
}
