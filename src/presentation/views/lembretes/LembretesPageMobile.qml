pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Vallora.Telas.Lembretes
import Vallora.Nucleo
import Vallora.Ui

// The app bar over a scrolling list at most 760 wide: how reminders arrive,
// the permission button where the system asks for one, the long-stay alert
// as the owner set it, the open-shift hours, the owner's overdue-fee switch
// and how the app keeps the reminders in order.
Rectangle {
    id: tela
    required property LembretesViewModel viewModel
    color: AppTheme.cores.fundo

    BarraSuperior {
        id: barra
        width: parent.width
        titulo: "Notificações e lembretes"
        comVoltar: true
        onVoltar: tela.viewModel.voltar()
    }
    Flickable {
        id: rolagem
        anchors.top: barra.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: centro.height + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        ConteudoCentral {
            id: centro
            x: 16
            y: 24
            width: rolagem.width - 32
            height: coluna.implicitHeight
            larguraMaxima: 760
            Column {
                id: coluna
                width: parent.width
                spacing: 0
                Texto {
                    width: parent.width
                    text: "Os avisos chegam como notificação do celular, mesmo com o app fechado, e não precisam de internet. Valem só para este aparelho."
                    estilo: AppTheme.textos.bodyMedium
                    color: AppTheme.cores.textoSecundario
                    wrapMode: Text.Wrap
                }
                Item { width: 1; height: 16; visible: permitir.visible }
                BotaoContorno {
                    id: permitir
                    objectName: "permitir"
                    visible: tela.viewModel.pedePermissao
                    width: parent.width
                    icone: "notifications"
                    text: "Permitir notificações"
                    enabled: !tela.viewModel.permissao.ocupada
                    onClicked: tela.viewModel.permitir()
                }
                Item { width: 1; height: 28 }
                Texto {
                    width: parent.width
                    text: "Permanência longa"
                    estilo: AppTheme.textos.titleMedium
                }
                Item { width: 1; height: 6 }
                Texto {
                    objectName: "permanencia"
                    width: parent.width
                    text: tela.viewModel.textoPermanencia
                    estilo: AppTheme.textos.bodyMedium
                    wrapMode: Text.Wrap
                }
                Item { width: 1; height: 28 }
                Texto {
                    width: parent.width
                    text: "Turno esquecido aberto"
                    estilo: AppTheme.textos.titleMedium
                }
                Item { width: 1; height: 6 }
                Texto {
                    width: parent.width
                    text: "Avisa se o seu turno continuar aberto depois de:"
                    estilo: AppTheme.textos.bodySmall
                    color: AppTheme.cores.textoSecundario
                    wrapMode: Text.Wrap
                }
                Item { width: 1; height: 12 }
                Flow {
                    objectName: "horasTurno"
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: tela.viewModel.opcoesTurno
                        delegate: Chip {
                            required property var modelData
                            objectName: "turno:" + modelData.horas
                            text: modelData.rotulo
                            selecionado: tela.viewModel.turnoHoras === modelData.horas
                            onClicked: tela.viewModel.definirTurno(modelData.horas)
                        }
                    }
                }
                Item { width: 1; height: 24; visible: mensalidades.visible }
                Interruptor {
                    id: mensalidades
                    objectName: "mensalidades"
                    visible: tela.viewModel.ehDono
                    width: parent.width
                    titulo: "Mensalidades em atraso"
                    subtitulo: "Resumo todo dia às 9h enquanto houver cliente atrasado."
                    ligado: tela.viewModel.mensalidades
                    onAlternado: (ligado) => tela.viewModel.definirMensalidades(ligado)
                }
                Item { width: 1; height: 28 }
                Texto {
                    width: parent.width
                    text: "O app reorganiza os avisos sozinho: sair com o veículo, fechar o turno ou receber a mensalidade cancela o aviso correspondente. Se a bateria do aparelho estiver em economia extrema, o sistema pode atrasar um aviso."
                    estilo: AppTheme.textos.bodySmall
                    color: AppTheme.cores.textoSecundario
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
