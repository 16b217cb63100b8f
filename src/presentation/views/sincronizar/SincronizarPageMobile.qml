pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Sincronizar
import Vallora.Nucleo
import Vallora.Ui

// The app bar and, at most 820 wide, the step in force: the explanation and
// the button, the QR with its countdown, or the summary of the exchange.
Rectangle {
    id: tela
    required property SincronizarViewModel viewModel
    color: AppTheme.cores.fundo

    BarraSuperior {
        id: barra
        width: parent.width
        titulo: "Sincronizar por Wi-Fi"
        comVoltar: true
        onVoltar: tela.viewModel.voltar()
    }

    Flickable {
        id: rolagem
        anchors.top: barra.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 820)
        contentHeight: coluna.implicitHeight + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: coluna
            x: 16
            y: 24
            width: rolagem.width - 32
            spacing: 16

            // ---- inicio ----
            Texto {
                visible: tela.viewModel.passo === "inicio"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                font.family: AppTheme.familiaTexto
                font.pixelSize: 16
                text: "Junta os dados de dois aparelhos que estão na mesma rede Wi-Fi, sem "
                      + "internet e sem enviar arquivo. Este computador mostra um QR; leia com o "
                      + "celular."
            }
            Texto {
                visible: tela.viewModel.passo === "inicio"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                font.family: AppTheme.familiaTexto
                font.pixelSize: 13
                color: AppTheme.cores.textoSecundario
                text: "Os dois ficam com tudo o que ambos registraram. Nada é apagado."
            }
            Texto {
                objectName: "erro"
                visible: tela.viewModel.passo === "inicio" && text !== ""
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: tela.viewModel.erro
                color: AppTheme.cores.erro
                Accessible.role: Accessible.AlertMessage
            }
            BotaoPreenchido {
                id: mostrar
                objectName: "mostrarQr"
                visible: tela.viewModel.passo === "inicio"
                Layout.fillWidth: true
                icone: "qr_code_2"
                text: tela.viewModel.preparando ? "Preparando…" : "Mostrar QR neste aparelho"
                enabled: !tela.viewModel.preparando
                onClicked: tela.viewModel.mostrarQr()
            }
            Texto {
                visible: tela.viewModel.passo === "inicio"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                font.family: AppTheme.familiaTexto
                font.pixelSize: 13
                color: AppTheme.cores.textoSecundario
                text: "Se não conectar: confira se os dois estão na mesma rede. Redes de "
                      + "visitantes e alguns roteadores bloqueiam a comunicação entre aparelhos; "
                      + "nesse caso ligue o ponto de acesso (hotspot) em um deles e conecte o "
                      + "outro."
            }

            // ---- mostrandoQr ----
            Texto {
                visible: tela.viewModel.passo === "mostrandoQr"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.family: AppTheme.familiaTexto
                font.pixelSize: 16
                text: "No outro aparelho, abra Sincronizar e toque em \"Ler QR do outro aparelho\"."
            }
            CodigoQr {
                objectName: "qr"
                visible: tela.viewModel.passo === "mostrandoQr"
                Layout.alignment: Qt.AlignHCenter
                texto: tela.viewModel.qr
                tamanho: 260
                margem: 12
                descricao: "QR do convite de sincronização"
            }
            Texto {
                objectName: "validade"
                visible: tela.viewModel.passo === "mostrandoQr"
                Layout.alignment: Qt.AlignHCenter
                font.family: AppTheme.familiaTexto
                font.pixelSize: 13
                color: AppTheme.cores.textoSecundario
                text: tela.viewModel.validade
            }
            BotaoContorno {
                objectName: "cancelar"
                visible: tela.viewModel.passo === "mostrandoQr"
                Layout.fillWidth: true
                text: "Cancelar"
                onClicked: tela.viewModel.cancelar()
            }

            // ---- concluido ----
            Icone {
                visible: tela.viewModel.passo === "concluido"
                Layout.alignment: Qt.AlignHCenter
                nome: "check_circle"
                tamanho: 56
                color: AppTheme.cores.primaria
            }
            Texto {
                visible: tela.viewModel.passo === "concluido"
                Layout.alignment: Qt.AlignHCenter
                font.family: AppTheme.familiaTexto
                font.pixelSize: 22
                font.weight: 800
                text: "Sincronizado"
            }
            Rectangle {
                objectName: "resumo"
                visible: tela.viewModel.passo === "concluido"
                Layout.fillWidth: true
                implicitHeight: linhas.implicitHeight + 32
                radius: 16
                color: AppTheme.cores.superficie
                border.color: AppTheme.cores.borda
                border.width: 1
                ColumnLayout {
                    id: linhas
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 4
                    Texto {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        font.family: AppTheme.familiaTexto
                        font.pixelSize: 16
                        font.weight: 700
                        text: tela.viewModel.resumoNovos
                    }
                    Repeater {
                        model: tela.viewModel.resumoPorTipo
                        delegate: Texto {
                            required property string modelData
                            text: modelData
                            font.pixelSize: 13
                            color: AppTheme.cores.textoSecundario
                        }
                    }
                    Texto {
                        visible: text !== ""
                        text: tela.viewModel.resumoConflitos
                    }
                    BotaoContorno {
                        objectName: "reverConflitos"
                        icone: "merge_type"
                        visible: tela.viewModel.resumoRever !== ""
                        Layout.topMargin: 8
                        Layout.fillWidth: true
                        text: tela.viewModel.resumoRever
                        onClicked: tela.viewModel.abrirConflitos()
                    }
                    Texto {
                        visible: tela.viewModel.resumoConferir.length > 0
                        Layout.topMargin: 8
                        font.family: AppTheme.familiaTexto
                        font.pixelSize: 15
                        font.weight: 700
                        text: "Para você conferir"
                    }
                    Repeater {
                        model: tela.viewModel.resumoConferir
                        delegate: RowLayout {
                            id: item
                            required property string modelData
                            Layout.fillWidth: true
                            spacing: 8
                            Icone { nome: "warning"; tamanho: 18; color: AppTheme.cores.erro }
                            Texto { Layout.fillWidth: true; wrapMode: Text.Wrap; text: item.modelData }
                        }
                    }
                }
            }
            BotaoPreenchido {
                objectName: "concluir"
                visible: tela.viewModel.passo === "concluido"
                Layout.fillWidth: true
                text: "Concluir"
                onClicked: tela.viewModel.recomecar()
            }
        }
    }
}
