import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Nucleo
import Vallora.Ui

// One member: a shield for the owner, a person for everybody else; an
// inactive member's name struck through; the menu with "Renomear" and, but
// for the owner, "Desativar" or "Reativar".
Rectangle {
    id: cartao
    required property string usuarioId
    required property string nome
    required property bool ehDono
    required property bool ativo
    required property string subtitulo
    required property string acaoAlternar
    signal renomearPedido(string usuarioId, string nome)
    signal alternarPedido(string usuarioId)
    objectName: "usuario:" + nome
    implicitHeight: 72
    radius: 14
    color: AppTheme.cores.superficie
    border.color: AppTheme.cores.borda
    border.width: 1
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 4
        spacing: 12
        Icone {
            nome: cartao.ehDono ? "verified_user" : "person"
            color: cartao.ehDono ? AppTheme.cores.primaria : AppTheme.cores.textoSecundario
        }
        Column {
            Layout.fillWidth: true
            spacing: 2
            Texto {
                width: parent.width
                text: cartao.nome
                font.family: AppTheme.familiaTexto
                font.pixelSize: 17
                font.weight: 700
                font.strikeout: !cartao.ativo
                color: cartao.ativo ? AppTheme.cores.texto : AppTheme.esquema.onSurfaceVariant
                elide: Text.ElideRight
            }
            Texto {
                width: parent.width
                text: cartao.subtitulo
                estilo: AppTheme.textos.bodySmall
                color: AppTheme.cores.textoSecundario
            }
        }
        BotaoIcone {
            id: botaoMenu
            objectName: "menu:" + cartao.nome
            icone: "more_vert"
            dica: "Ações de " + cartao.nome
            onClicked: menu.popup(botaoMenu, 0, botaoMenu.height)
        }
    }
    // The owner's menu has no "Desativar": the action is added to the
    // others' menus once the card is made (taking it out of a made menu
    // would destroy an object of the card while a card being made a slice
    // at a time is still on its way, and the whole card would be lost).
    Action {
        id: alternar
        text: cartao.acaoAlternar
        enabled: cartao.acaoAlternar !== ""
        onTriggered: cartao.alternarPedido(cartao.usuarioId)
    }
    MenuApp {
        id: menu
        Action {
            text: "Renomear"
            onTriggered: cartao.renomearPedido(cartao.usuarioId, cartao.nome)
        }
        Component.onCompleted: {
            if (cartao.acaoAlternar !== "")
                menu.addAction(alternar)
        }
    }
}
