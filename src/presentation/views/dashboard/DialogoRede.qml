pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Dashboard
import Vallora.Nucleo
import Vallora.Ui

// "Como liberar": why the phones cannot reach this computer and how to fix
// it, following the network check while open (after a successful fix it
// turns into "Tudo certo" by itself).
DialogoApp {
    id: dialogo
    required property DashboardViewModel viewModel
    readonly property bool comProblema: viewModel.problema >= 0
    objectName: "dialogoRede"
    width: Math.min(parent ? parent.width - 48 : 520, 520)
    height: Math.min(parent ? parent.height - 48 : 700, implicitHeight)
    title: TextosRede.titulo(viewModel.problema)

    component Paragrafo: Texto {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
    }

    ScrollView {
        id: rolagem
        width: parent.width
        implicitHeight: Math.min(conteudo.implicitHeight, 520)
        contentWidth: availableWidth
        clip: true
        ColumnLayout {
            id: conteudo
            width: rolagem.availableWidth
            spacing: 12
            Paragrafo {
                visible: !dialogo.comProblema
                text: "O Windows já deixa os celulares da equipe se conectarem a este computador."
            }
            Paragrafo {
                visible: dialogo.comProblema
                text: "Os celulares conversam direto com este computador pela rede do estacionamento. O Windows bloqueia isso até você liberar (é feito uma vez só)."
            }
            Rectangle {
                visible: dialogo.comProblema
                Layout.fillWidth: true
                implicitHeight: precisa.implicitHeight + 24
                radius: 12
                color: "transparent"
                border.color: AppTheme.cores.borda
                ColumnLayout {
                    id: precisa
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 4
                    Texto { text: "Precisa mesmo?"; estilo: AppTheme.textos.titleSmall }
                    Paragrafo {
                        text: "Não necessariamente. Só é preciso se a equipe for usar o app no celular junto com este computador. Se só este computador registra entradas e saídas, ou se os celulares já estão se conectando, não precisa fazer nada: o app funciona normalmente e você pode ignorar este aviso."
                    }
                }
            }
            BotaoPreenchido {
                id: liberar
                objectName: "liberarAgora"
                visible: dialogo.comProblema
                Layout.fillWidth: true
                enabled: !dialogo.viewModel.liberandoRede
                text: dialogo.viewModel.liberandoRede ? "Aguardando o Windows…" : "Liberar agora"
                Accessible.name: text
                contentItem: Row {
                    spacing: 8
                    leftPadding: (liberar.availableWidth - implicitWidth) / 2
                    BusyIndicator {
                        visible: dialogo.viewModel.liberandoRede
                        running: visible
                        implicitWidth: 20
                        implicitHeight: 20
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Icone {
                        visible: !dialogo.viewModel.liberandoRede
                        nome: "shield"
                        color: AppTheme.cores.sobrePrimaria
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: liberar.text
                        font.family: AppTheme.familiaTexto
                        font.pixelSize: 16
                        font.weight: 800
                        color: AppTheme.cores.sobrePrimaria
                    }
                }
                onClicked: dialogo.viewModel.liberarRede()
            }
            Paragrafo {
                visible: dialogo.comProblema
                text: "O Windows vai perguntar \"Deseja permitir que este app faça alterações?\". Clique em Sim. Depois disso o botão faz três coisas neste computador:"
            }
            Repeater {
                model: dialogo.comProblema ? [
                    "1. Marca a rede em que o computador está agora (cabo ou Wi-Fi) como Privada, que é como o Windows chama uma rede de confiança, como a de casa ou da empresa. Redes virtuais de outros programas (Hyper-V, WSL, VirtualBox, Docker) ficam como estão.",
                    "2. Apaga as regras do firewall que bloqueiam este app (aparecem quando alguém clica em \"Cancelar\" no aviso do Windows).",
                    "3. Cria a regra \"Vallora (rede local)\", que deixa entrar conexões só para este app e só em redes Privadas ou de empresa. Em rede Pública, o computador continua fechado."
                ] : []
                Paragrafo {
                    required property string modelData
                    Layout.leftMargin: 16
                    text: modelData
                }
            }
            Paragrafo {
                visible: dialogo.comProblema
                text: "Não mexe em outros programas, no antivírus, na senha do Wi-Fi nem no roteador. Para desfazer: apague a regra em \"Firewall do Windows Defender > Configurações avançadas > Regras de Entrada\" e volte a rede para Pública em \"Configurações > Rede e Internet\"."
            }
            Paragrafo {
                visible: dialogo.comProblema
                font.weight: 800
                text: "Use só na rede do estacionamento, nunca em Wi-Fi público (shopping, aeroporto, café)."
            }
            AvisoBanner {
                visible: dialogo.comProblema && dialogo.viewModel.erroLiberarRede !== ""
                Layout.fillWidth: true
                tipo: TipoAviso.erro
                icone: "error"
                titulo: dialogo.viewModel.erroLiberarRede
            }
            Paragrafo {
                visible: dialogo.comProblema
                text: "Prefere fazer à mão? O resultado é o mesmo:"
            }
            Repeater {
                model: dialogo.viewModel.passosRede
                Paragrafo {
                    required property int index
                    required property string modelData
                    text: (index + 1) + ". " + modelData
                }
            }
            Paragrafo {
                visible: dialogo.comProblema
                text: "Arquivo do app:"
            }
            TextEdit {
                visible: dialogo.comProblema
                Layout.fillWidth: true
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.WrapAnywhere
                text: dialogo.viewModel.caminhoPrograma
                font.family: AppTheme.familiaPlaca
                font.pixelSize: 13
                color: AppTheme.cores.texto
                Accessible.role: Accessible.EditableText
                Accessible.name: "Arquivo do app"
                Accessible.description: text
            }
            Paragrafo {
                visible: dialogo.comProblema
                text: "Se o Windows perguntar \"Permitir acesso?\" quando o app abrir, marque \"Redes privadas\" e clique em Permitir."
            }
        }
    }
    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null
        padding: 12
        BotaoTexto {
            objectName: "verificarDeNovo"
            visible: dialogo.comProblema
            text: "Verificar de novo"
            onClicked: dialogo.viewModel.verificarRede()
        }
        BotaoTexto { objectName: "fecharRede"; text: "Fechar"; onClicked: dialogo.close() }
    }
}
