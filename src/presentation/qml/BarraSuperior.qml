import QtQuick
import QtQuick.Layouts
import Vallora.Nucleo

// The top bar: `superficie`, no elevation, a one-pixel `borda` bottom border,
// the title at the start in 20/800 `texto`, an optional second line
// `subtitulo` under it (13/700 `textoSecundario`); optional leading and
// trailing items (`inicio`, `acoes`). A sub-screen sets `comVoltar` for the
// back arrow at the start (tooltip and name "Voltar", objectName "voltar",
// or `nomeVoltar` for a page stacked over another that has one) and handles
// its tap with `onVoltar`.
Rectangle {
    id: barra
    property string titulo
    property string subtitulo: ""
    property bool comVoltar: false
    property string nomeVoltar: "voltar"
    signal voltar()
    property alias inicio: areaInicio.data
    property alias acoes: areaAcoes.data
    implicitHeight: 64
    implicitWidth: 360
    color: AppTheme.cores.superficie
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: barra.comVoltar || areaInicio.children.length > 0 ? 4 : 16
        anchors.rightMargin: 8
        spacing: 4
        BotaoIcone {
            objectName: barra.nomeVoltar
            visible: barra.comVoltar
            Layout.alignment: Qt.AlignVCenter
            icone: "arrow_back"
            dica: "Voltar"
            onClicked: barra.voltar()
        }
        Row { id: areaInicio; Layout.alignment: Qt.AlignVCenter }
        Column {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            Text {
                width: parent.width
                text: barra.titulo
                elide: Text.ElideRight
                font.family: AppTheme.familiaTexto
                font.pixelSize: 20
                font.weight: 800
                color: AppTheme.cores.texto
                // The screen's title is read out like every other text.
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                objectName: "subtitulo"
                width: parent.width
                visible: barra.subtitulo !== ""
                text: barra.subtitulo
                elide: Text.ElideRight
                font.family: AppTheme.familiaTexto
                font.pixelSize: 13
                font.weight: 700
                color: AppTheme.cores.textoSecundario
            }
        }
        Row { id: areaAcoes; Layout.alignment: Qt.AlignVCenter; spacing: 4 }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: AppTheme.cores.borda
    }
}
