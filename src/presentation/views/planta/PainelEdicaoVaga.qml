import QtQuick
import QtQuick.Layouts
import Vallora.Telas.Planta
import Vallora.Nucleo
import Vallora.Ui

// The owner's edit panel: the add buttons and a hint with no spot selected;
// with one, its identifier, type and category, the rotate, duplicate, block,
// delete and close buttons and how to drag it. Deleting and the bulk dialog
// are the page's (`excluirPedido`, `lotePedido`).
Rectangle {
    id: painel
    required property PlantaViewModel viewModel
    readonly property bool selecionada: viewModel.temSelecionada
    signal excluirPedido()
    signal lotePedido()
    implicitHeight: coluna.implicitHeight + 32
    color: AppTheme.cores.superficie

    // The two add buttons; the wide form adds the bulk dialog's button.
    component Adicionar: ColumnLayout {
        id: grupo
        property bool largo: true
        signal adicionar(int tipo)
        signal lote()
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            BotaoTonal {
                objectName: "adicionarCarro"
                Layout.fillWidth: true
                icone: "add"
                text: "Vaga de carro"
                onClicked: grupo.adicionar(0)
            }
            BotaoTonal {
                objectName: "adicionarMoto"
                Layout.fillWidth: true
                icone: "add"
                text: "Vaga de moto"
                onClicked: grupo.adicionar(1)
            }
        }
        BotaoTexto {
            objectName: "criarVarias"
            visible: grupo.largo
            icone: "grid_view"
            text: "Criar várias vagas de uma vez"
            onClicked: grupo.lote()
        }
    }

    Rectangle {
        width: parent.width
        height: 1
        color: AppTheme.cores.borda
    }

    ColumnLayout {
        id: coluna
        y: 16
        width: Math.min(parent.width - 32, 720)
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12

        Adicionar {
            Layout.fillWidth: true
            largo: !painel.selecionada
            onAdicionar: tipo => painel.viewModel.adicionarVagaQml(tipo)
            onLote: painel.lotePedido()
        }

        // ---- no spot selected ----
        Texto {
            Layout.fillWidth: true
            visible: !painel.selecionada
            wrapMode: Text.Wrap
            color: AppTheme.cores.textoSecundario
            text: "Aqui você desenha as vagas do estacionamento (não os carros). A vaga nova aparece no meio da tela. Toque numa vaga para mover, girar, renomear ou duplicar."
        }

        // ---- the selected spot ----
        Divisor {
            Layout.fillWidth: true
            visible: painel.selecionada
        }
        RowLayout {
            Layout.fillWidth: true
            visible: painel.selecionada
            spacing: 12
            CampoTexto {
                id: campoIdentificador
                objectName: "campoIdentificador"
                Layout.fillWidth: true
                rotulo: "Identificador"
                maximumLength: 12
                inputMethodHints: Qt.ImhPreferUppercase | Qt.ImhNoPredictiveText
                valor: painel.viewModel.identificador
                onEditado: texto => painel.viewModel.identificador = texto
                onAceito: painel.viewModel.salvarIdentificador()
            }
            BotoesSegmentados {
                objectName: "tipoVaga"
                Layout.preferredWidth: 128
                opcoes: ["", ""]
                icones: ["directions_car", "two_wheeler"]
                dicas: ["Carro", "Moto"]
                indice: painel.viewModel.selecionadaTipo
                onEscolhido: i => painel.viewModel.alterarTipoQml(i)
            }
        }
        BotoesSegmentados {
            objectName: "categoriaVaga"
            Layout.fillWidth: true
            visible: painel.selecionada
            opcoes: ["Comum", "PCD", "Idoso"]
            icones: ["", "accessible", ""]
            indice: painel.viewModel.selecionadaCategoria
            onEscolhido: i => painel.viewModel.alterarCategoriaQml(i)
        }
        // Six buttons spread across the width.
        Row {
            objectName: "botoesVaga"
            Layout.fillWidth: true
            visible: painel.selecionada
            spacing: Math.max(0, (width - 6 * 48) / 5)
            BotaoIcone {
                icone: "rotate_left"
                dica: "Girar 15° para a esquerda"
                onClicked: painel.viewModel.girar(-15)
            }
            BotaoIcone {
                icone: "rotate_right"
                dica: "Girar 15° para a direita"
                onClicked: painel.viewModel.girar(15)
            }
            BotaoIcone {
                icone: "content_copy"
                dica: "Duplicar ao lado"
                onClicked: painel.viewModel.duplicarSelecionada()
            }
            BotaoIcone {
                objectName: "bloqueio"
                icone: painel.viewModel.selecionadaBloqueada ? "lock_open" : "lock"
                dica: painel.viewModel.selecionadaBloqueada ? "Desbloquear" : "Bloquear (manutenção)"
                onClicked: painel.viewModel.alternarBloqueio()
            }
            BotaoIcone {
                objectName: "excluirVaga"
                icone: "delete"
                cor: AppTheme.cores.erro
                dica: "Excluir vaga"
                onClicked: painel.excluirPedido()
            }
            BotaoIcone {
                icone: "close"
                dica: "Fechar"
                onClicked: painel.viewModel.desmarcar()
            }
        }
        Texto {
            Layout.fillWidth: true
            visible: painel.selecionada
            wrapMode: Text.Wrap
            color: AppTheme.cores.textoSecundario
            text: "Arraste a vaga para mover. Puxe a bolinha do canto para mudar o tamanho."
        }
    }

    // Leaving the field (a tap elsewhere, Tab) saves the identifier.
    Connections {
        target: campoIdentificador.campo
        function onActiveFocusChanged() {
            if (!campoIdentificador.campo.activeFocus && painel.selecionada)
                painel.viewModel.salvarIdentificador()
        }
    }
}
