import QtQuick
import QtQuick.Templates as T
import Vallora.Nucleo

// An icon button of the theme: 48 by 48, the icon `icone` in `cor`, a round
// ripple, the focus ring, and `dica` as its themed tooltip and its
// accessible name.
//     BotaoIcone { icone: "arrow_back"; dica: "Voltar"; onClicked: ... }
T.ToolButton {
    id: botao
    property string icone
    property string dica
    property color cor: AppTheme.cores.texto
    implicitWidth: 48
    implicitHeight: 48
    padding: 12
    focusPolicy: Qt.StrongFocus
    contentItem: Icone {
        nome: botao.icone
        color: botao.cor
        opacity: botao.enabled ? 1 : 0.38
    }
    background: Rectangle {
        implicitWidth: 48
        implicitHeight: 48
        radius: 24
        color: botao.hovered ? Qt.rgba(botao.cor.r, botao.cor.g, botao.cor.b, 0.08) : "transparent"
        Ripple { pressionado: botao.pressed; cor: botao.cor }
        AnelFoco { ativo: botao.visualFocus; raio: 24 }
    }
    Dica {
        text: botao.dica
        visible: botao.hovered && botao.dica !== ""
    }
    Accessible.role: Accessible.Button
    Accessible.name: dica
}
