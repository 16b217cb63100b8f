import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Saida
import Vallora.Nucleo
import Vallora.Ui

// The exit form on a phone, one scrolling column: the header, the times, the
// amount, the price table, the exit time and the error.
Flickable {
    id: rolagem
    required property SaidaViewModel viewModel
    contentHeight: coluna.implicitHeight + 32
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    ColumnLayout {
        id: coluna
        x: 16
        y: 16
        width: rolagem.width - 32
        spacing: 16
        Cabecalho { Layout.fillWidth: true; viewModel: rolagem.viewModel }
        Horarios { Layout.fillWidth: true; viewModel: rolagem.viewModel }
        Valor { Layout.fillWidth: true; viewModel: rolagem.viewModel }
        Precos { Layout.fillWidth: true; viewModel: rolagem.viewModel }
        Texto {
            Layout.fillWidth: true
            text: "Horário de saída"
            estilo: AppTheme.textos.titleSmall
        }
        SeletorHorario {
            objectName: "horarioSaida"
            Layout.fillWidth: true
            notificador: rolagem.viewModel.horario
            minutos: [5, 10, 20, 30]
            minimo: rolagem.viewModel.entradaEm
            onSelecionada: (opcao) => rolagem.viewModel.escolherHorario(opcao)
        }
        AvisoBanner {
            objectName: "erroSaida"
            Accessible.role: Accessible.AlertMessage
            Layout.fillWidth: true
            visible: rolagem.viewModel.erro !== ""
            tipo: TipoAviso.erro
            icone: "error"
            titulo: rolagem.viewModel.erro
        }
    }
}
