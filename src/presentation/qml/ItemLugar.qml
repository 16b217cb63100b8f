import QtQuick
import QtQuick.Templates as T
import Vallora.Nucleo

// A place in a side list (the file dialog's Downloads, home folder...): an
// icon and a name, tinted in `primariaSuave` when it is the one in force.
T.ItemDelegate {
    id: item
    property string texto
    property string iconeNome
    property bool marcado: false
    implicitHeight: 44
    implicitWidth: 180
    leftPadding: 12
    rightPadding: 12
    focusPolicy: Qt.StrongFocus
    contentItem: Row {
        spacing: 12
        Icone {
            nome: item.iconeNome
            tamanho: 20
            color: item.marcado ? AppTheme.cores.primaria : AppTheme.cores.textoSecundario
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: item.texto
            width: item.availableWidth - 32
            elide: Text.ElideRight
            font.family: AppTheme.familiaTexto
            font.pixelSize: 14
            font.weight: item.marcado ? 800 : 600
            color: item.marcado ? AppTheme.cores.primaria : AppTheme.cores.texto
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    background: Rectangle {
        radius: 12
        color: item.marcado ? AppTheme.cores.primariaSuave
               : item.hovered ? Qt.rgba(AppTheme.cores.texto.r, AppTheme.cores.texto.g, AppTheme.cores.texto.b, 0.06)
               : "transparent"
        Ripple { pressionado: item.pressed }
        AnelFoco { ativo: item.visualFocus; raio: 12 }
    }
    Accessible.role: Accessible.Button
    Accessible.name: texto
    Accessible.checkable: true
    Accessible.checked: marcado
}
