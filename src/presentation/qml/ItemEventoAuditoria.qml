import QtQuick
import QtQuick.Layouts
import Vallora.Nucleo

// One row of the audit trail. `evento`: {entidade, campo, valorAnterior,
// valorNovo (null when absent), autorNome, ocorridoEm (text "dd/MM/yyyy HH:mm"
// by the caller's formatter, or a date-time)}.
Rectangle {
    id: item
    property var evento: ({})
    property bool comEntidade: false
    // Tappable (`tocado`) when set; then also reached with Tab and pressed
    // with Space or Enter.
    property bool acionavel: false
    signal tocado()
    implicitWidth: 360
    implicitHeight: Math.max(88, linha.implicitHeight + 24)
    color: "transparent"
    activeFocusOnTab: acionavel
    Keys.onSpacePressed: if (acionavel) tocado()
    Keys.onReturnPressed: if (acionavel) tocado()
    Keys.onEnterPressed: if (acionavel) tocado()

    readonly property string titulo: (comEntidade ? Ui.rotuloEntidadeAuditoria(evento.entidade || "") + " · " : "")
                                     + Ui.rotuloCampoAuditoria(evento.campo || "")
    readonly property string mudanca: Ui.mudancaAuditoria(evento.campo || "", evento.valorAnterior, evento.valorNovo)
    readonly property string autoria: (evento.autorNome || "—") + " · "
                                      + (typeof evento.ocorridoEm === "string" ? evento.ocorridoEm
                                         : evento.ocorridoEm ? Ui.dataHora(evento.ocorridoEm) : "")

    RowLayout {
        id: linha
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        spacing: 16
        Rectangle {
            Layout.alignment: Qt.AlignTop
            width: 40
            height: 40
            radius: 20
            color: AppTheme.esquema.secondaryContainer
            Icone {
                anchors.centerIn: parent
                nome: Ui.iconeEntidadeAuditoria(item.evento.entidade || "")
                tamanho: 20
                color: AppTheme.esquema.onSecondaryContainer
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                objectName: "titulo"
                Layout.fillWidth: true
                text: item.titulo
                elide: Text.ElideRight
                font.family: AppTheme.familiaTexto
                font.pixelSize: 16
                font.weight: 700
                color: AppTheme.cores.texto
            }
            Text {
                objectName: "mudanca"
                Layout.fillWidth: true
                text: item.mudanca
                elide: Text.ElideRight
                font.family: AppTheme.familiaTexto
                font.pixelSize: 14
                font.weight: 500
                color: AppTheme.cores.textoSecundario
            }
            Text {
                objectName: "autoria"
                Layout.fillWidth: true
                text: item.autoria
                elide: Text.ElideRight
                font.family: AppTheme.familiaTexto
                font.pixelSize: 14
                font.weight: 500
                color: AppTheme.cores.textoSecundario
            }
        }
    }
    Ripple { pressionado: toque.pressed }
    AnelFoco { ativo: item.acionavel && item.activeFocus; raio: 12 }
    MouseArea {
        id: toque
        anchors.fill: parent
        enabled: item.acionavel
        onClicked: item.tocado()
    }
    Accessible.role: acionavel ? Accessible.Button : Accessible.StaticText
    Accessible.name: titulo
}
