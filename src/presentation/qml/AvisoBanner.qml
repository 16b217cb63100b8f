import QtQuick
import QtQuick.Layouts
import Vallora.Nucleo

// A coloured notice strip. `tipo` is a TipoAviso: erro, alerta or reserva.
// Tappable (`tocado`) when it has an action (`rotuloAcao`) or `acionavel` is set;
// then it is also reached with Tab (its ring drawn) and pressed with Space or
// Enter, like a button.
Rectangle {
    id: aviso
    property int tipo: TipoAviso.erro
    property string icone: "info"
    property string titulo
    property string detalhe: ""
    property string rotuloAcao: ""
    property bool acionavel: rotuloAcao !== ""
    signal tocado()

    activeFocusOnTab: acionavel
    Keys.onSpacePressed: if (acionavel) tocado()
    Keys.onReturnPressed: if (acionavel) tocado()
    Keys.onEnterPressed: if (acionavel) tocado()

    readonly property color corFundo: tipo === TipoAviso.erro ? AppTheme.cores.erroFundo
                                      : tipo === TipoAviso.alerta ? AppTheme.cores.alertaFundo
                                      : AppTheme.cores.reservaFundo
    readonly property color corBorda: tipo === TipoAviso.erro ? AppTheme.cores.erro
                                      : tipo === TipoAviso.alerta ? AppTheme.cores.destaque
                                      : AppTheme.cores.reservaFundo
    readonly property color corTexto: tipo === TipoAviso.erro ? AppTheme.cores.erroTexto
                                      : tipo === TipoAviso.alerta ? AppTheme.cores.alertaTexto
                                      : AppTheme.cores.reservaTexto
    // The reservation's border equals its background: its icon takes the text colour.
    readonly property color corIcone: tipo === TipoAviso.reserva ? corTexto : corBorda

    implicitWidth: 320
    implicitHeight: Math.max(48, linha.implicitHeight + 20)
    radius: 12
    color: corFundo
    border.width: 2
    border.color: corBorda

    RowLayout {
        id: linha
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        spacing: 12
        Icone {
            nome: aviso.icone
            tamanho: 22
            color: aviso.corIcone
            Layout.alignment: Qt.AlignVCenter
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: aviso.titulo
                wrapMode: Text.Wrap
                font.family: AppTheme.familiaTexto
                font.pixelSize: 14
                font.weight: 800
                color: aviso.corTexto
            }
            Text {
                Layout.fillWidth: true
                visible: aviso.detalhe !== ""
                text: aviso.detalhe
                wrapMode: Text.Wrap
                font.family: AppTheme.familiaTexto
                font.pixelSize: 13
                font.weight: 600
                color: aviso.corTexto
            }
        }
        Text {
            visible: aviso.rotuloAcao !== ""
            text: aviso.rotuloAcao
            font.family: AppTheme.familiaTexto
            font.pixelSize: 14
            font.weight: 700
            color: aviso.corTexto
            Layout.alignment: Qt.AlignVCenter
        }
    }
    AnelFoco { ativo: aviso.acionavel && aviso.activeFocus; raio: aviso.radius }
    Ripple { pressionado: toque.pressed; cor: aviso.corTexto }
    MouseArea {
        id: toque
        anchors.fill: parent
        enabled: aviso.acionavel
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: aviso.tocado()
    }
    Accessible.role: acionavel ? Accessible.Button : Accessible.StaticText
    Accessible.name: titulo
    Accessible.description: detalhe
    Accessible.focusable: acionavel
    Accessible.onPressAction: if (acionavel) tocado()
}
