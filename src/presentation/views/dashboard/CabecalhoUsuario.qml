import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Dashboard
import Vallora.Nucleo
import Vallora.Ui

// Who is working: the avatar, "Olá, <nome>" and "<papel> · trocar usuário"
// (one button, "Trocar usuário"), and the Wi-Fi sync button.
RowLayout {
    id: cabecalho
    required property DashboardViewModel viewModel
    signal trocarUsuario()
    spacing: 12

    ItemDelegate {
        id: nomeBloco
        objectName: "trocarUsuario"
        focusPolicy: Qt.StrongFocus
        Layout.fillWidth: true
        implicitHeight: Math.max(56, implicitContentHeight + 8)
        padding: 4
        leftPadding: 4
        Accessible.role: Accessible.Button
        Accessible.name: "Trocar usuário"
        onClicked: cabecalho.trocarUsuario()
        background: Rectangle {
            radius: 14
            color: "transparent"
            Ripple { pressionado: nomeBloco.pressed }
            AnelFoco { ativo: nomeBloco.visualFocus; raio: 14 }
        }
        contentItem: RowLayout {
            spacing: 12
            Rectangle {
                implicitWidth: 44
                implicitHeight: 44
                radius: 22
                color: AppTheme.cores.primariaSuave
                Text {
                    anchors.centerIn: parent
                    text: {
                        const n = cabecalho.viewModel.nomeUsuario.trim()
                        return n === "" ? "?" : n.charAt(0).toUpperCase()
                    }
                    font.family: AppTheme.familiaTexto
                    font.pixelSize: 18
                    font.weight: 800
                    color: AppTheme.cores.primaria
                    Accessible.ignored: true
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Texto {
                    Layout.fillWidth: true
                    estilo: AppTheme.textos.titleMedium
                    text: "Olá, " + cabecalho.viewModel.nomeUsuario
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Texto {
                    Layout.fillWidth: true
                    color: AppTheme.cores.textoSecundario
                    text: cabecalho.viewModel.papelUsuario + " · trocar usuário"
                    elide: Text.ElideRight
                }
            }
        }
    }
    BotaoIcone {
        id: botaoSync
        objectName: "sincronizar"
        icone: "sync"
        cor: AppTheme.cores.primaria
        dica: "Sincronizar por Wi-Fi"
        background: Rectangle {
            radius: 24
            color: AppTheme.cores.primariaSuave
            Ripple { pressionado: botaoSync.pressed; cor: AppTheme.cores.primaria }
            AnelFoco { ativo: botaoSync.visualFocus; raio: 24 }
        }
        onClicked: cabecalho.viewModel.abrirSincronizacao()
    }
}
