import QtQuick
import Vallora.Nucleo
import Vallora.Ui

// One user's row: the position badge (none under the order by name), the
// name and the movements, a bar against the largest volume, the counts and,
// with entries, how many came from a photo.
Rectangle {
    id: linha
    property int posicao: 0
    property string nome
    property int total: 0
    property real fracao: 0
    property string contagens
    property string porFoto
    implicitHeight: coluna.implicitHeight + 24
    radius: 16
    color: AppTheme.cores.superficie
    border.color: AppTheme.cores.borda
    border.width: 1
    Accessible.role: Accessible.StaticText
    Accessible.name: (posicao > 0 ? posicao + "º, " : "") + nome + ", " + total + " mov. "
                     + contagens + (porFoto !== "" ? ". " + porFoto : "")
    Column {
        id: coluna
        x: 16
        y: 12
        width: parent.width - 32
        spacing: 8
        Item {
            width: parent.width
            height: 28
            Rectangle {
                id: medalha
                visible: linha.posicao > 0
                width: 28
                height: 28
                radius: 14
                color: linha.posicao === 1 ? AppTheme.esquema.tertiaryContainer : AppTheme.cores.superficieAlta
                Text {
                    anchors.centerIn: parent
                    text: linha.posicao
                    font.family: AppTheme.familiaTexto
                    font.pixelSize: 13
                    font.weight: 800
                    color: linha.posicao === 1 ? AppTheme.esquema.onTertiaryContainer : AppTheme.cores.texto
                    Accessible.ignored: true
                }
            }
            Text {
                objectName: "nome"
                anchors.left: medalha.visible ? medalha.right : parent.left
                anchors.leftMargin: medalha.visible ? 10 : 0
                anchors.right: movimentos.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: linha.nome
                elide: Text.ElideRight
                font.family: AppTheme.familiaTexto
                font.pixelSize: 16
                font.weight: 700
                color: AppTheme.cores.texto
                Accessible.ignored: true
            }
            Text {
                id: movimentos
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: linha.total + " mov."
                font.family: AppTheme.familiaTexto
                font.pixelSize: 15
                font.weight: 800
                color: AppTheme.cores.texto
                Accessible.ignored: true
            }
        }
        Rectangle {
            width: parent.width
            height: 6
            radius: 4
            color: AppTheme.cores.ocupacaoTrilha
            Rectangle {
                objectName: "barra"
                width: parent.width * Math.max(0, Math.min(1, linha.fracao))
                height: parent.height
                radius: 4
                color: AppTheme.cores.primaria
            }
        }
        Text {
            width: parent.width
            text: linha.contagens
            wrapMode: Text.Wrap
            font.family: AppTheme.familiaTexto
            font.pixelSize: 14
            font.weight: 500
            color: AppTheme.cores.texto
            Accessible.ignored: true
        }
        Text {
            visible: linha.porFoto !== ""
            width: parent.width
            text: linha.porFoto
            wrapMode: Text.Wrap
            font.family: AppTheme.familiaTexto
            font.pixelSize: 13
            font.weight: 500
            color: AppTheme.esquema.onSurfaceVariant
            Accessible.ignored: true
        }
    }
}
