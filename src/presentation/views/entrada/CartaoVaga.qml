import QtQuick
import QtQuick.Layouts
import Vallora.Telas.Entrada
import Vallora.Nucleo
import Vallora.Ui

// The chosen spot: a card in `superficie` framed 2 px in `primaria`, the
// type's icon, "Vaga <identificador>" and, at the right, "<tipo> · livre".
Rectangle {
    id: cartao
    required property EntradaViewModel viewModel
    objectName: "cartaoVaga"
    implicitHeight: linha.implicitHeight + 32
    radius: 16
    color: AppTheme.cores.superficie
    border.width: 2
    border.color: AppTheme.cores.primaria
    Accessible.role: Accessible.StaticText
    Accessible.name: viewModel.vagaTitulo + ", " + viewModel.vagaDetalhe

    RowLayout {
        id: linha
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12
        Icone {
            nome: cartao.viewModel.vagaMoto ? "two_wheeler" : "directions_car"
            tamanho: 28
            color: AppTheme.cores.primaria
        }
        Texto {
            Layout.fillWidth: true
            text: cartao.viewModel.vagaTitulo
            estilo: AppTheme.textos.titleLarge
            elide: Text.ElideRight
            Accessible.ignored: true
        }
        Texto {
            text: cartao.viewModel.vagaDetalhe
            estilo: AppTheme.textos.labelLarge
            color: AppTheme.cores.textoSecundario
            Accessible.ignored: true
        }
    }
}
