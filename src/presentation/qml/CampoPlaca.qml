pragma ComponentBehavior: Bound
import QtQuick
import Vallora.Nucleo

// A licence-plate input drawn as a plate. Every edit passes the plate input
// filters (letters, digits, hyphen and blank, at most 8, upper case).
Column {
    id: raiz
    property alias texto: campo.text
    property bool autofoco: true
    property string erro: ""
    // The field's name to a screen reader.
    property string nomeAcessivel: "Placa"
    // The text on the keyboard's "done" action / after every edit.
    signal enviado(string texto)
    signal editado(string texto)
    readonly property alias campo: campo
    spacing: 6
    width: 280

    Rectangle {
        width: raiz.width
        height: 70
        radius: 10
        color: "white"
        border.width: 3
        // Focus draws the plate's border in `primaria`, as a field's.
        border.color: raiz.erro !== "" ? AppTheme.cores.erro
                      : campo.activeFocus ? AppTheme.cores.primaria : "#0F172A"
        clip: true
        Rectangle {
            id: faixa
            x: 3
            y: 3
            width: parent.width - 6
            height: 14
            radius: 7
            color: "#1E3A8A"
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 7
                color: parent.color
            }
            Text {
                anchors.centerIn: parent
                text: "BRASIL"
                color: "white"
                font.family: AppTheme.familiaTexto
                font.pixelSize: 9
                font.weight: 800
                font.letterSpacing: 1.6
            }
        }
        TextInput {
            id: campo
            // The last two texts seen: textChanged comes before textEdited,
            // so the text before an edit is the older of the two.
            property string _ultimo: ""
            property string _anterior: ""
            property int _cursorUltimo: 0
            property int _cursorAnterior: 0
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: faixa.bottom
            anchors.bottom: parent.bottom
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            horizontalAlignment: TextInput.AlignHCenter
            verticalAlignment: TextInput.AlignVCenter
            font.family: AppTheme.familiaPlaca
            font.pixelSize: 30
            font.weight: 700
            font.letterSpacing: 2
            color: "#0F172A"
            selectionColor: "#1E3A8A"
            selectedTextColor: "white"
            focus: raiz.autofoco
            EnterKey.type: Qt.EnterKeyDone
            inputMethodHints: Qt.ImhUppercaseOnly | Qt.ImhNoPredictiveText
                              | Qt.ImhNoAutoUppercase | Qt.ImhPreferUppercase
            cursorDelegate: Rectangle {
                width: 2
                color: "#1E3A8A"
                visible: campo.activeFocus && campo.cursorVisible
            }
            onTextChanged: {
                _anterior = _ultimo
                _cursorAnterior = _cursorUltimo
                _ultimo = text
                _cursorUltimo = cursorPosition
            }
            onTextEdited: {
                const r = Ui.editarPlaca(_anterior, _cursorAnterior, text, cursorPosition)
                if (r.texto !== text)
                    text = r.texto
                cursorPosition = r.cursor
                _cursorUltimo = r.cursor
                raiz.editado(text)
            }
            onAccepted: raiz.enviado(text)
            Accessible.role: Accessible.EditableText
            Accessible.name: raiz.nomeAcessivel
            Accessible.description: raiz.erro
            Component.onCompleted: {
                if (raiz.autofoco)
                    forceActiveFocus()
            }
            Text {
                anchors.fill: parent
                visible: campo.text === ""
                text: "ABC1D23"
                color: "#B0B8C4"
                font: campo.font
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
    Text {
        visible: raiz.erro !== ""
        leftPadding: 4
        width: raiz.width
        wrapMode: Text.Wrap
        text: raiz.erro
        color: AppTheme.cores.erro
        font.family: AppTheme.familiaTexto
        font.pixelSize: 13
        font.weight: 700
        // Read out as soon as it shows, as every field's error.
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }
}
