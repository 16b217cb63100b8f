pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Importacoes
import Vallora.Nucleo
import Vallora.Ui

// The app bar and, at most 960 wide, a spinner while the first list is read,
// the empty state, or one card per import that opens to show its summary.
Rectangle {
    id: tela
    required property ImportacoesViewModel viewModel
    color: AppTheme.cores.fundo

    BarraSuperior {
        id: barra
        width: parent.width
        titulo: "Histórico de importações"
        comVoltar: true
        onVoltar: tela.viewModel.voltar()
    }

    BusyIndicator {
        objectName: "carregando"
        anchors.centerIn: lista
        visible: tela.viewModel.carregando
        running: visible
    }
    EstadoVazio {
        objectName: "vazio"
        anchors.centerIn: lista
        width: Math.min(lista.width - 32, 420)
        visible: !tela.viewModel.carregando && tela.viewModel.total === 0
        icone: "history"
        titulo: "Nenhuma importação ainda"
        mensagem: "Backups importados e sincronizações por Wi-Fi aparecem aqui."
        humor: MascoteEstado.neutro
    }

    ListView {
        id: lista
        objectName: "lista"
        anchors.top: barra.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 960)
        visible: !tela.viewModel.carregando && tela.viewModel.total > 0
        clip: true
        spacing: 8
        topMargin: 16
        bottomMargin: 16
        model: tela.viewModel.lista
        ScrollBar.vertical: ScrollBar {}
        delegate: AbstractButton {
            id: cartao
            required property string importacaoId
            required property bool wifi
            required property string titulo
            required property string subtitulo
            required property bool legivel
            required property string novos
            required property list<string> porTipo
            required property string iguais
            required property string conflitos
            required property list<string> conferir
            required property string conteudo
            objectName: "importacao:" + importacaoId
            x: 16
            width: lista.width - 32
            checkable: true
            focusPolicy: Qt.StrongFocus
            hoverEnabled: true
            Accessible.role: Accessible.Button
            Accessible.name: titulo + ". " + subtitulo
            implicitHeight: corpo.implicitHeight + 24
            background: Rectangle {
                radius: 16
                color: cartao.hovered ? AppTheme.cores.superficieAlta : AppTheme.cores.superficie
                border.color: AppTheme.cores.borda
                border.width: 1
                AnelFoco { ativo: cartao.visualFocus; raio: 16 }
            }
            ColumnLayout {
                id: corpo
                x: 16
                y: 12
                width: cartao.width - 32
                spacing: 4
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 16
                    Icone {
                        nome: cartao.wifi ? "wifi" : "description"
                        tamanho: 24
                        color: AppTheme.cores.primaria
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Texto {
                            Layout.fillWidth: true
                            text: cartao.titulo
                            wrapMode: Text.Wrap
                            font.family: AppTheme.familiaTexto
                            font.pixelSize: 16
                            font.weight: 700
                        }
                        Texto {
                            Layout.fillWidth: true
                            text: cartao.subtitulo
                            wrapMode: Text.Wrap
                            font.family: AppTheme.familiaTexto
                            font.pixelSize: 14
                            color: AppTheme.cores.textoSecundario
                        }
                    }
                    Icone {
                        nome: cartao.checked ? "expand_less" : "expand_more"
                        tamanho: 24
                        color: AppTheme.cores.textoSecundario
                    }
                }
                ColumnLayout {
                    objectName: "detalhe"
                    visible: cartao.checked
                    Layout.fillWidth: true
                    Layout.leftMargin: 40
                    Layout.topMargin: 8
                    spacing: 4
                    Texto {
                        visible: !cartao.legivel
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: "O resultado desta importação não pôde ser lido."
                    }
                    Texto { visible: cartao.legivel; text: cartao.novos }
                    Repeater {
                        model: cartao.legivel ? cartao.porTipo : []
                        delegate: Texto {
                            required property string modelData
                            text: modelData
                            font.pixelSize: 13
                            color: AppTheme.cores.textoSecundario
                        }
                    }
                    Texto { visible: cartao.legivel; text: cartao.iguais }
                    Texto { visible: cartao.legivel; text: cartao.conflitos }
                    Repeater {
                        model: cartao.legivel ? cartao.conferir : []
                        delegate: RowLayout {
                            id: item
                            required property string modelData
                            Layout.fillWidth: true
                            spacing: 8
                            Icone { nome: "warning"; tamanho: 18; color: AppTheme.cores.erro }
                            Texto { Layout.fillWidth: true; wrapMode: Text.Wrap; text: item.modelData }
                        }
                    }
                    Texto {
                        Layout.topMargin: 8
                        text: cartao.conteudo
                        font.pixelSize: 12
                        color: AppTheme.cores.textoSecundario
                    }
                }
            }
        }
    }
}
