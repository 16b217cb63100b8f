pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Nucleo

// A time picker on two Tumblers (hours 0-23, minutes 0-59).
DialogoApp {
    id: d
    title: "Selecionar horário"
    property alias hora: tHora.currentIndex
    property alias minuto: tMinuto.currentIndex
    signal escolhido(int hora, int minuto)

    function abrirEm(h, m) {
        tHora.currentIndex = h
        tMinuto.currentIndex = m
        open()
    }
    // Tumblers laid out while the dialog was hidden scroll to their
    // current row once shown.
    // The hour's wheel takes the keys at once.
    onOpened: {
        tHora.positionViewAtIndex(tHora.currentIndex, Tumbler.Center)
        tMinuto.positionViewAtIndex(tMinuto.currentIndex, Tumbler.Center)
        tHora.forceActiveFocus()
    }

    Component {
        id: numero
        Text {
            required property int index
            text: (index < 10 ? "0" : "") + index
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            opacity: 1.0 - Math.abs(Tumbler.displacement) / (Tumbler.tumbler.visibleItemCount / 2)
            color: Math.abs(Tumbler.displacement) < 0.5 ? AppTheme.cores.primaria : AppTheme.cores.texto
            font.family: AppTheme.familiaTexto
            font.pixelSize: 24
            font.weight: 800
        }
    }

    RowLayout {
        width: parent.width
        spacing: 8
        Item { Layout.fillWidth: true }
        // Tab reaches each wheel; the up and down arrows turn it.
        Tumbler {
            id: tHora; objectName: "tumblerHora"; model: 24; delegate: numero; visibleItemCount: 5
            Layout.preferredWidth: 72; Layout.preferredHeight: 180
            activeFocusOnTab: true
            Accessible.name: "Hora"
            AnelFoco { ativo: tHora.visualFocus; raio: 12 }
        }
        Texto { text: ":"; estilo: AppTheme.textos.headlineMedium }
        Tumbler {
            id: tMinuto; objectName: "tumblerMinuto"; model: 60; delegate: numero; visibleItemCount: 5
            Layout.preferredWidth: 72; Layout.preferredHeight: 180
            activeFocusOnTab: true
            Accessible.name: "Minuto"
            AnelFoco { ativo: tMinuto.visualFocus; raio: 12 }
        }
        Item { Layout.fillWidth: true }
    }
    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null
        padding: 12
        BotaoTexto { text: "Cancelar"; onClicked: d.reject() }
        BotaoTexto { objectName: "okHora"; text: "OK"; onClicked: d.accept() }
    }
    onAccepted: escolhido(tHora.currentIndex, tMinuto.currentIndex)
}
