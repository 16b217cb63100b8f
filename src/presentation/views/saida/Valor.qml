import QtQuick
import QtQuick.Layouts
import Vallora.Telas.Saida
import Vallora.Nucleo
import Vallora.Ui

// "Valor a cobrar": a rounded card in `realce`, "R$" small and the amount
// large with tabular figures; read as one label. At full motion it fades in,
// rises 8 and grows from 96 % when first shown.
Rectangle {
    id: cartao
    required property SaidaViewModel viewModel
    objectName: "valorCobrar"
    implicitHeight: coluna.implicitHeight + 40
    radius: 20
    color: AppTheme.cores.realce
    Accessible.role: Accessible.StaticText
    Accessible.name: "Valor a cobrar " + viewModel.valorMoeda

    // The entrance (at full motion only; otherwise already in place).
    property real entrada: Movimento.completo ? 0 : 1
    opacity: entrada
    scale: 0.96 + 0.04 * entrada
    transform: Translate { y: 8 * (1 - cartao.entrada) }
    NumberAnimation on entrada {
        running: Movimento.completo
        from: 0
        to: 1
        duration: 320
        easing.type: Easing.BezierSpline
        // The emphasized decelerating curve.
        easing.bezierCurve: [0.05, 0.7, 0.1, 1.0, 1, 1]
    }

    ColumnLayout {
        id: coluna
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 20
        spacing: 4
        Texto {
            text: "Valor a cobrar"
            color: AppTheme.cores.sobreRealce
            estilo: AppTheme.textos.titleSmall
            Accessible.ignored: true
        }
        RowLayout {
            spacing: 6
            Texto {
                Layout.alignment: Qt.AlignBaseline
                text: "R$"
                color: AppTheme.cores.sobreRealce
                estilo: AppTheme.textos.titleLarge
                Accessible.ignored: true
            }
            TextoTabular {
                objectName: "valorTexto"
                Layout.alignment: Qt.AlignBaseline
                text: cartao.viewModel.valorTexto
                color: AppTheme.cores.sobreRealce
                font.family: AppTheme.familiaTexto
                font.pixelSize: 44
                font.weight: 800
                larguraDisponivel: coluna.width - 40
                Accessible.ignored: true
            }
        }
    }
}
