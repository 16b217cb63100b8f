import QtQuick
import QtQuick.Layouts
import Vallora.Telas.Saida
import Vallora.Nucleo
import Vallora.Ui

// The confirmation over the whole screen: the animated check mark,
// "Saída registrada", what was freed and what to receive, and the happy
// mascot. A tap anywhere, Enter or Space closes the screen (once).
Rectangle {
    id: camada
    required property SaidaViewModel viewModel
    objectName: "confirmacaoSaida"
    color: Qt.rgba(AppTheme.cores.fundo.r, AppTheme.cores.fundo.g, AppTheme.cores.fundo.b, 0.97)
    Accessible.role: Accessible.Button
    Accessible.name: "Saída registrada. " + viewModel.confirmacaoTexto.replace("\n", " ")
    Accessible.onPressAction: viewModel.fecharConfirmacao()
    // From the keyboard too: it takes the focus, and Enter or Space closes.
    focus: true
    Component.onCompleted: forceActiveFocus()
    Keys.onReturnPressed: viewModel.fecharConfirmacao()
    Keys.onEnterPressed: viewModel.fecharConfirmacao()
    Keys.onSpacePressed: viewModel.fecharConfirmacao()

    MouseArea {
        anchors.fill: parent
        onClicked: camada.viewModel.fecharConfirmacao()
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 16
        MarcaConfirmacao {
            id: marca
            objectName: "marcaConfirmacao"
            Layout.alignment: Qt.AlignHCenter
            diametro: 104
            corCirculo: AppTheme.cores.sucesso
            corTique: AppTheme.cores.superficie
            // 0 → 1 over 520 ms at full motion; at once otherwise.
            progresso: Movimento.completo ? 0 : 1
            NumberAnimation on progresso {
                running: Movimento.completo
                from: 0
                to: 1
                duration: 520
            }
        }
        Texto {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "Saída registrada"
            estilo: AppTheme.textos.headlineSmall
        }
        Texto {
            objectName: "textoConfirmacao"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: camada.viewModel.confirmacaoTexto
            estilo: AppTheme.textos.bodyLarge
            wrapMode: Text.Wrap
        }
        MascoteOpcional {
            Layout.alignment: Qt.AlignHCenter
            tamanho: 64
            estado: MascoteEstado.feliz
            pularAoAbrir: true
        }
    }
}
