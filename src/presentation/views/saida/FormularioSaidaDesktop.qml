import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Saida
import Vallora.Nucleo
import Vallora.Ui

// The exit form on a computer: the header, the times, the exit time and the
// error; beside them the amount, the price table and the confirm button.
DuasColunas {
    id: tela
    required property SaidaViewModel viewModel
    larguraLateral: 400
    espacamento: 12
    principais: [
        CartaoSecao {
            width: parent ? parent.width : 0
            Cabecalho { Layout.fillWidth: true; viewModel: tela.viewModel }
        },
        Horarios { width: parent ? parent.width : 0; viewModel: tela.viewModel },
        CartaoSecao {
            width: parent ? parent.width : 0
            titulo: "Horário de saída"
            SeletorHorario {
                objectName: "horarioSaida"
                Layout.fillWidth: true
                notificador: tela.viewModel.horario
                minutos: [5, 10, 20, 30]
                minimo: tela.viewModel.entradaEm
                onSelecionada: (opcao) => tela.viewModel.escolherHorario(opcao)
            }
        },
        AvisoBanner {
            objectName: "erroSaida"
            Accessible.role: Accessible.AlertMessage
            width: parent ? parent.width : 0
            visible: tela.viewModel.erro !== ""
            tipo: TipoAviso.erro
            icone: "error"
            titulo: tela.viewModel.erro
        }
    ]
    laterais: [
        Valor { width: parent ? parent.width : 0; viewModel: tela.viewModel },
        Precos { width: parent ? parent.width : 0; viewModel: tela.viewModel }
    ]
    rodape: BotaoConfirmar { viewModel: tela.viewModel }
}
