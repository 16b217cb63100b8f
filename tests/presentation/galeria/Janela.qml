import QtQuick
import QtQuick.Layouts
import Vallora.Nucleo
import Vallora.Ui

// A tab page as the shell lays it out: the side rail from 600, the bottom bar
// below it, two columns from 980.
Rectangle {
    id: janela
    color: AppTheme.cores.fundo
    property int aba: AbaApp.inicio

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        NavegacaoLateral {
            Layout.fillWidth: true
            Layout.fillHeight: true
            abaAtual: janela.aba
            onSelecionada: (a) => janela.aba = a
            DuasColunas {
                larguraLateral: 400
                principais: [
                    CartaoSecao {
                        titulo: "Pátio agora"
                        subtitulo: "3 de 12 vagas ocupadas"
                        rotuloAcao: "Entrada"
                        ColumnLayout {
                            spacing: 8
                            AvisoBanner { Layout.fillWidth: true; tipo: TipoAviso.alerta; icone: "warning"; titulo: "Sem tabela de preços" }
                            PlacaVisual { placa: "ABC1D23"; altura: 40 }
                        }
                    },
                    CartaoSecao {
                        titulo: "Nenhum veículo aguardando"
                        EstadoVazio { titulo: "Tudo tranquilo"; mensagem: "Nada pendente agora."; icone: "inbox" }
                    }
                ]
                laterais: [
                    CartaoSecao {
                        titulo: "Horário de saída"
                        SeletorHorario { notificador: Ui.novoNotificadorHorario(janela) }
                    }
                ]
                rodape: BotaoPreenchido { text: "Confirmar saída" }
            }
        }
        BarraNavegacao {
            id: barra
            Layout.fillWidth: true
            abaAtual: janela.aba
            onSelecionada: (a) => janela.aba = a
        }
    }
    AreaMensagens {
        // A context property of the gallery's runner (galeria_main.cpp), when set.
        host: typeof hostMensagens !== "undefined" ? hostMensagens : null // qmllint disable unqualified
        margemInferior: barra.implicitHeight
    }
}
