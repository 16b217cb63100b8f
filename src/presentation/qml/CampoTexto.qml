import QtQuick
import QtQuick.Templates as T
import Vallora.Nucleo

// The theme's text field: filled with `superficie`, radius 12, a 2-wide
// `contorno` border (2.5 in `primaria` with focus, `erro` with an error), the
// label in 600 `textoSecundario` floating up with focus or content, and the
// error text under it (read out by screen readers as an alert). `icone` puts
// an icon at the start; `acaoFim` (an item, such as a clear button) sits at
// the end. `prefixo` and `sufixo` ("R$ ", "min") frame the text and
// `exemplo` ("0,00") shows in an empty field, all three once the label
// floats. `filtro` passes every edit through an input filter: "inteiro"
// (digits only), "moeda" (the digits typed are cents: "1.234,56") or
// "placa" (the plate filters of CampoPlaca, as a plain field). For a
// field that follows the screen's state, bind `valor` (each change of it
// replaces the text) and handle `editado(texto)` (each edit, after the
// filter) instead of binding `text`.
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
    property string prefixo: ""
    property string sufixo: ""
    property string exemplo: ""
    property string filtro: ""
    // The field's name to a screen reader, when the label alone does not say
    // which field it is (default: the label, with the suffix in brackets).
    property string nomeAcessivel: ""
    property Item acaoFim: null
    // The screen's text, and each edit of it.
    property string valor: ""
    signal editado(string texto)
    onValorChanged: if (campo.text !== valor) campo.text = valor
    Component.onCompleted: if (valor !== "" && campo.text !== valor) campo.text = valor
    signal aceito()
    onAcaoFimChanged: if (acaoFim) acaoFim.parent = areaFim
    spacing: 4
    width: 320

    T.TextField {
        id: campo
        width: raiz.width
        implicitHeight: 56
        leftPadding: (raiz.icone !== "" ? 48 : 16) + (raiz.prefixo !== "" ? textoPrefixo.implicitWidth : 0)
        rightPadding: (raiz.acaoFim && raiz.acaoFim.visible ? 52 : 16)
                      + (raiz.sufixo !== "" ? textoSufixo.implicitWidth + 8 : 0)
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
        // The last two texts seen: textChanged comes before textEdited, so
        // the text before an edit is the older of the two.
        property string _ultimo: ""
        property string _anterior: ""
        property int _cursorUltimo: 0
        property int _cursorAnterior: 0
        onTextChanged: {
            _anterior = _ultimo
            _cursorAnterior = _cursorUltimo
            _ultimo = text
            _cursorUltimo = cursorPosition
        }
        onTextEdited: {
            if (raiz.filtro === "inteiro" || raiz.filtro === "moeda" || raiz.filtro === "placa") {
                const r = raiz.filtro === "moeda"
                        ? Ui.editarMoeda(_anterior, _cursorAnterior, text, cursorPosition)
                        : raiz.filtro === "placa"
                          ? Ui.editarPlaca(_anterior, _cursorAnterior, text, cursorPosition)
                          : Ui.editarInteiro(_anterior, _cursorAnterior, text, cursorPosition)
                if (r.texto !== text)
                    text = r.texto
                cursorPosition = r.cursor
                _cursorUltimo = r.cursor
            }
            raiz.editado(text)
        }
        Text {
            id: textoPrefixo
            visible: raiz.prefixo !== "" && campo.flutua
            x: (raiz.icone !== "" ? 48 : 16)
            y: campo.topPadding
            height: campo.height - campo.topPadding - campo.bottomPadding
            verticalAlignment: Text.AlignVCenter
            text: raiz.prefixo
            font: campo.font
            color: AppTheme.cores.textoSecundario
        }
        Text {
            id: textoSufixo
            visible: raiz.sufixo !== "" && campo.flutua
            anchors.right: parent.right
            anchors.rightMargin: raiz.acaoFim && raiz.acaoFim.visible ? 52 : 16
            y: campo.topPadding
            height: campo.height - campo.topPadding - campo.bottomPadding
            verticalAlignment: Text.AlignVCenter
            text: raiz.sufixo
            font.family: AppTheme.familiaTexto
            font.pixelSize: 14
            font.weight: 600
            color: AppTheme.cores.textoSecundario
        }
        Text {
            visible: raiz.exemplo !== "" && campo.flutua && campo.text === "" && campo.preeditText === ""
            x: campo.leftPadding
            y: campo.topPadding
            height: campo.height - campo.topPadding - campo.bottomPadding
            verticalAlignment: Text.AlignVCenter
            text: raiz.exemplo
            font: campo.font
            color: AppTheme.cores.textoSecundario
            opacity: 0.6
        }
        background: Rectangle {
            radius: 12
            color: AppTheme.cores.superficie
            border.width: campo.activeFocus ? 2.5 : 2
            border.color: raiz.erro !== "" ? AppTheme.cores.erro
                          : campo.activeFocus ? AppTheme.cores.primaria : AppTheme.cores.contorno
        }
        Text {
            id: rotuloTexto
            x: raiz.icone !== "" ? 48 : 16
            // A label longer than a narrow field ends in an ellipsis.
            width: Math.max(0, campo.width - x - campo.rightPadding)
            elide: Text.ElideRight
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
        Accessible.name: raiz.nomeAcessivel !== "" ? raiz.nomeAcessivel
                         : raiz.sufixo !== "" ? rotuloTexto.text + " (" + raiz.sufixo + ")"
                         : rotuloTexto.text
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
