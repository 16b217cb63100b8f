import QtQuick
import QtQuick.Layouts
import Vallora.Nucleo
import Vallora.Ui

// One reservation: a bookmark, "Vaga A1 · Carla", its period, plate, state
// and observation; in a cancellable group, "Cancelar reserva" at the end.
Rectangle {
    id: c
    required property string reservaId
    required property string titulo
    required property string subtitulo
    property bool cancelavel: false
    signal cancelar()
    objectName: "reserva:" + titulo
    radius: 16
    color: AppTheme.cores.superficie
    border.color: AppTheme.cores.borda
    border.width: 1
    implicitHeight: Math.max(72, linha.implicitHeight + 24)
    RowLayout {
        id: linha
        x: 16
        width: c.width - (c.cancelavel ? 20 : 32)
        anchors.verticalCenter: parent.verticalCenter
        spacing: 16
        Icone { nome: "bookmark"; tamanho: 24; color: AppTheme.cores.reservaTexto }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Texto {
                Layout.fillWidth: true
                text: c.titulo
                wrapMode: Text.Wrap
                estilo: AppTheme.textos.titleSmall
            }
            Texto {
                Layout.fillWidth: true
                text: c.subtitulo
                wrapMode: Text.Wrap
                estilo: AppTheme.textos.bodySmall
                color: AppTheme.cores.textoSecundario
            }
        }
        BotaoIcone {
            objectName: "cancelar:" + c.titulo
            visible: c.cancelavel
            icone: "close"
            dica: "Cancelar reserva"
            Accessible.name: "Cancelar reserva. " + c.titulo
            onClicked: c.cancelar()
        }
    }
}
