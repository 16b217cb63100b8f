import QtQuick
import QtQuick.Layouts
import Vallora.Telas.Entrada
import Vallora.Nucleo
import Vallora.Ui

// What the spot asks to check: the preferential notice and the reservation in
// force. Neither blocks the entry.
ColumnLayout {
    id: raiz
    required property EntradaViewModel viewModel
    spacing: 12

    AvisoBanner {
        objectName: "avisoPreferencial"
        Layout.fillWidth: true
        visible: raiz.viewModel.preferencialTitulo !== ""
        tipo: TipoAviso.alerta
        icone: raiz.viewModel.preferencialIcone
        titulo: raiz.viewModel.preferencialTitulo
        detalhe: "Confira a credencial do veículo antes de registrar."
    }
    AvisoBanner {
        objectName: "avisoReserva"
        Layout.fillWidth: true
        visible: raiz.viewModel.reservaTitulo !== ""
        tipo: TipoAviso.reserva
        icone: "bookmark"
        titulo: raiz.viewModel.reservaTitulo
        detalhe: raiz.viewModel.reservaDetalhe
    }
}
