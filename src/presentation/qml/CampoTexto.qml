import QtQuick
import QtQuick.Templates as T
import Vallora.Nucleo

// The theme's text field: filled with `superficie`, radius 12, a 2-wide
// `contorno` border (2.5 in `primaria` with focus, `erro` with an error), the
// label in 600 `textoSecundario` floating up with focus or content, and the
// error text under it (read out by screen readers as an alert). `icone` puts
// an icon at the start; `acaoFim` (an item, such as a clear button) sits at
// the end.
Column {
    id: raiz
    property alias text: campo.text
    property alias rotulo: rotuloTexto.text
    property string erro: ""
    property string ajuda: ""
    readonly property alias campo: campo
    property alias echoMode: campo.echoMode
    property alias passwordCharacter: campo.passwordCharacter
    property alias maximumLength: campo.maximumLength
    property alias validator: campo.validator
    property alias inputMethodHints: campo.inputMethodHints
    property string icone: ""
    property Item acaoFim: null
    signal aceito()
    onAcaoFimChanged: if (acaoFim) acaoFim.parent = areaFim
    spacing: 4
    width: 320

    T.TextField {
        id: campo
        width: raiz.width
        implicitHeight: 56
        leftPadding: raiz.icone !== "" ? 48 : 16
        rightPadding: raiz.acaoFim && raiz.acaoFim.visible ? 52 : 16
        topPadding: rotuloTexto.text !== "" ? 22 : 16
        bottomPadding: rotuloTexto.text !== "" ? 8 : 16
        color: AppTheme.cores.texto
        selectionColor: AppTheme.cores.primaria
        selectedTextColor: AppTheme.cores.sobrePrimaria
        font.family: AppTheme.familiaTexto
        font.pixelSize: 16
        font.weight: 500
        verticalAlignment: TextInput.AlignVCenter
        onAccepted: raiz.aceito()
        readonly property bool flutua: activeFocus || text !== "" || preeditText !== ""
        background: Rectangle {
            radius: 12
            color: AppTheme.cores.superficie
            border.width: campo.activeFocus ? 2.5 : 2
            border.color: raiz.erro !== "" ? AppTheme.cores.erro
                          : campo.activeFocus ? AppTheme.cores.primaria : AppTheme.cores.contorno
        }
        Text {
            id: rotuloTexto
            x: campo.leftPadding
            y: campo.flutua ? 7 : (campo.height - height) / 2
            font.family: AppTheme.familiaTexto
            font.pixelSize: campo.flutua ? 12 : 16
            font.weight: 600
            color: raiz.erro !== "" ? AppTheme.cores.erro
                   : campo.activeFocus ? AppTheme.cores.primaria : AppTheme.cores.textoSecundario
            Behavior on y { NumberAnimation { duration: Movimento.de(150) } }
            Behavior on font.pixelSize { NumberAnimation { duration: Movimento.de(150) } }
        }
        Icone {
            visible: raiz.icone !== ""
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            nome: raiz.icone
            color: AppTheme.cores.textoSecundario
        }
        Item {
            id: areaFim
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            width: childrenRect.width
            height: childrenRect.height
        }
        Accessible.name: rotuloTexto.text
        Accessible.description: raiz.erro
    }
    Text {
        objectName: "erroCampo"
        visible: raiz.erro !== "" || raiz.ajuda !== ""
        width: raiz.width
        leftPadding: 16
        wrapMode: Text.Wrap
        text: raiz.erro !== "" ? raiz.erro : raiz.ajuda
        color: raiz.erro !== "" ? AppTheme.cores.erro : AppTheme.cores.textoSecundario
        font.family: AppTheme.familiaTexto
        font.pixelSize: 12
        font.weight: 600
        Accessible.role: raiz.erro !== "" ? Accessible.AlertMessage : Accessible.StaticText
        Accessible.name: text
    }
}
