import QtQuick
import QtQuick.Controls
import Vallora.Nucleo
import Vallora.Ui

// A filled button with a leading icon that, while `ocupado`, is disabled and
// shows an 18 by 18 spinner before its busy label.
BotaoPreenchido {
    id: botao
    property bool ocupado: false
    property string icone: ""
    property string rotulo: ""
    property string rotuloOcupado: ""
    enabled: !ocupado
    text: ocupado ? rotuloOcupado : rotulo
    contentItem: Item {
        implicitHeight: 24
        implicitWidth: children[0].implicitWidth
        Row {
            anchors.centerIn: parent
            spacing: 8
            BusyIndicator {
                visible: botao.ocupado
                running: botao.ocupado
                width: 18
                height: 18
                padding: 0
                anchors.verticalCenter: parent.verticalCenter
            }
            Icone {
                visible: !botao.ocupado && botao.icone !== ""
                nome: botao.icone
                tamanho: 20
                color: AppTheme.cores.sobrePrimaria
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                text: botao.text
                font.family: AppTheme.familiaTexto
                font.pixelSize: 16
                font.weight: 800
                color: botao.enabled ? AppTheme.cores.sobrePrimaria : AppTheme.cores.textoSecundario
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
