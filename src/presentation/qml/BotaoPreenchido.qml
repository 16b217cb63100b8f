import QtQuick
import QtQuick.Templates as T
import Vallora.Nucleo

// The filled button of the theme: full width, 56 high, radius 16; `icone`
// (a Material icon name) puts an icon of 20 before the text.
T.Button {
    id: botao
    property string icone: ""
    implicitWidth: parent ? parent.width : 240
    implicitHeight: 56
    padding: 16
    font: AppTheme.textos.titleMedium
    contentItem: Text {
        text: botao.text
        font.family: AppTheme.familiaTexto
        font.pixelSize: 17
        font.weight: 800
        color: botao.enabled ? AppTheme.cores.sobrePrimaria
                             : Qt.rgba(AppTheme.cores.texto.r, AppTheme.cores.texto.g,
                                       AppTheme.cores.texto.b, 0.38)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        leftPadding: botao.icone !== "" ? 28 : 0
        Icone {
            visible: botao.icone !== ""
            anchors.verticalCenter: parent.verticalCenter
            // Just before the centred text.
            x: {
                const rotulo = parent as Text
                return rotulo ? (rotulo.width + rotulo.leftPadding - rotulo.contentWidth) / 2 - 28 : 0
            }
            nome: botao.icone
            tamanho: 20
            color: botao.enabled ? AppTheme.cores.sobrePrimaria
                                 : Qt.rgba(AppTheme.cores.texto.r, AppTheme.cores.texto.g,
                                           AppTheme.cores.texto.b, 0.38)
        }
    }
    background: Rectangle {
        radius: 16
        color: botao.enabled ? AppTheme.cores.primaria
                             : Qt.rgba(AppTheme.cores.texto.r, AppTheme.cores.texto.g,
                                       AppTheme.cores.texto.b, 0.12)
        Ripple { pressionado: botao.pressed; cor: AppTheme.cores.sobrePrimaria }
        AnelFoco { ativo: botao.visualFocus; raio: 16 }
    }
    Accessible.role: Accessible.Button
    Accessible.name: text
}
