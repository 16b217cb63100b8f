pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Equipe
import Vallora.Nucleo
import Vallora.Ui

// Landscape tablets and computers: the members' cards beside the QR
// invitation and the owner's PIN (400).
Rectangle {
    id: tela
    required property EquipeViewModel viewModel
    color: AppTheme.cores.fundo

    BarraSuperior {
        id: barra
        width: parent.width
        titulo: "Equipe"
        comVoltar: true
        onVoltar: tela.viewModel.voltar()
    }
    BusyIndicator {
        objectName: "carregando"
        anchors.centerIn: parent
        visible: tela.viewModel.carregando
        running: visible
    }
    DuasColunas {
        anchors.top: barra.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !tela.viewModel.carregando
        larguraLateral: 400
        principais: [
            CartaoSecao {
                titulo: "Usuários"
                rotuloAcao: "Adicionar funcionário"
                onAcionado: dialogoNome.novo()
                GradeCartoes {
                    larguraMinima: 300
                    Repeater {
                        model: tela.viewModel.lista
                        delegate: ItemUsuario {
                            onRenomearPedido: (id, nome) => dialogoNome.renomear(id, nome)
                            onAlternarPedido: (id) => tela.viewModel.alternarAtivo(id)
                        }
                    }
                }
            }
        ]
        laterais: [
            CartaoSecao {
                titulo: "Convidar pelo celular"
                subtitulo: "O funcionário lê o QR com o celular dele, informa o nome e já entra neste estacionamento. Os dois precisam estar na mesma rede."
                BotaoContorno {
                    objectName: "convidar"
                    text: "Mostrar QR de convite"
                    enabled: !tela.viewModel.convite.ocupada
                    onClicked: tela.viewModel.abrirConvite()
                }
            },
            CartaoSecao {
                titulo: "Segurança"
                subtitulo: "Com um PIN, ninguém consegue trocar para o perfil de dono neste aparelho sem digitá-lo. Sem PIN, qualquer pessoa que pegar o aparelho pode virar dono e mudar preços."
                SecaoSeguranca {
                    viewModel: tela.viewModel
                    verbo: "Clique"
                    removerDestrutivo: true
                    onPinPedido: dialogoPin.abrir()
                }
            }
        ]
    }
    DialogoNome { id: dialogoNome; viewModel: tela.viewModel }
    DialogoPin { id: dialogoPin; viewModel: tela.viewModel }
    DialogoConvite { viewModel: tela.viewModel }
    AvisoPagina { id: aviso }
    Connections {
        target: tela.viewModel.alternancia
        function onConcluida(ok, mensagem) { if (!ok) aviso.mostrar(mensagem) }
    }
    Connections {
        target: tela.viewModel.remocaoPin
        function onConcluida(ok, mensagem) { if (!ok) aviso.mostrar(mensagem) }
    }
    Connections {
        target: tela.viewModel.convite
        function onConcluida(ok, mensagem) { if (!ok) aviso.mostrar(mensagem) }
    }
}
