import QtQuick
import Vallora.Nucleo

// The floating notices over every page: a rounded bar near the bottom with the
// notice's figure and text. `host` is the root's HostMensagensQuick.
Item {
    id: area
    property HostMensagens host: null
    // Space kept free at the bottom (the system inset).
    property real margemInferior: 0
    anchors.fill: parent
    z: 1000

    readonly property real larguraAviso: Math.min(area.width - 32, 560)
    // Where the notice's space ends, in the area: above the bottom margin,
    // and above what `EspacoMensagens` holds that is shown in the lower half
    // beneath the notice (the phone's tab bar, a page's floating button).
    // Positions are summed up the parents, so the binding follows a page
    // that slides in or a bar moved into another parent.
    readonly property real limiteInferior: {
        let limite = area.height - area.margemInferior
        const esquerda = (area.width - area.larguraAviso) / 2
        const direita = esquerda + area.larguraAviso
        const origem = area.naJanela(area)
        const itens = EspacoMensagens.itens
        for (let i = 0; i < itens.length; ++i) {
            const item = itens[i]
            if (!item || !item.visible || item.width <= 0 || item.height <= 0)
                continue
            const p = area.naJanela(item)
            if (p.raiz !== origem.raiz)
                continue
            const x = p.x - origem.x
            const y = p.y - origem.y
            if (y + item.height / 2 < area.height / 2 || y >= limite)
                continue
            if (x >= direita || x + item.width <= esquerda)
                continue
            limite = y
        }
        return limite
    }
    function naJanela(item) {
        let x = 0
        let y = 0
        let raiz = item
        for (let p = item; p; p = p.parent) {
            x += p.x
            y += p.y
            raiz = p
        }
        return {x: x, y: y, raiz: raiz}
    }

    Rectangle {
        id: aviso
        objectName: "aviso"
        readonly property bool mostrar: area.host !== null && area.host.visivel
        width: area.larguraAviso
        height: Math.max(48, linha.alturaConteudo + 22)
        anchors.horizontalCenter: parent.horizontalCenter
        y: area.limiteInferior - height - (mostrar ? 16 : -8)
        radius: 16
        color: area.host && area.host.corFundo.valid ? area.host.corFundo : AppTheme.cores.realce
        opacity: mostrar ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: Movimento.de(200) } }
        Behavior on y { NumberAnimation { duration: Movimento.de(200); easing.type: Easing.OutCubic } }
        // The figure and the text side by side, centred in height (plain
        // items: the notices are there from the first frame).
        Item {
            id: linha
            readonly property real alturaConteudo: Math.max(figura.visible ? figura.height : 0,
                                                           textoAviso.implicitHeight)
            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 16
            Ilustracao {
                id: figura
                anchors.verticalCenter: parent.verticalCenter
                visible: area.host !== null
                icone: area.host ? area.host.icone : "info"
                cor: area.host ? area.host.corTexto : AppTheme.cores.sobreRealce
                humor: area.host ? area.host.humor : -1
                // A new figure per notice, so that the mascot jumps each time.
                property int numero: area.host ? area.host.numero : 0
                onNumeroChanged: reiniciar()
            }
            Text {
                id: textoAviso
                objectName: "textoAviso"
                anchors.verticalCenter: parent.verticalCenter
                x: figura.visible ? figura.width + 12 : 0
                width: parent.width - x
                text: area.host ? area.host.texto : ""
                wrapMode: Text.Wrap
                color: area.host ? area.host.corTexto : AppTheme.cores.sobreRealce
                font.family: AppTheme.familiaTexto
                font.pixelSize: 14
                font.weight: 700
            }
        }
        Accessible.role: Accessible.AlertMessage
        Accessible.name: area.host ? area.host.texto : ""
    }
}
