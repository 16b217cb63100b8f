import QtQuick
import Vallora.Telas.Splash
import Vallora.Nucleo
import Vallora.Ui

// The splash's error card: the failure's text and "Tentar de novo", centred
// on the page.
Item {
    id: raiz
    required property SplashViewModel viewModel

    Rectangle {
        objectName: "cartaoErro"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 480)
        height: conteudo.implicitHeight + 48
        radius: 16
        color: AppTheme.cores.superficie
        border.color: AppTheme.cores.borda
        border.width: 1
        EstadoVazio {
            id: conteudo
            anchors.centerIn: parent
            width: parent.width - 48
            icone: "error_outline"
            titulo: raiz.viewModel.erro
            humor: MascoteEstado.preocupado
            BotaoPreenchido {
                objectName: "tentarDeNovo"
                implicitWidth: 200
                text: "Tentar de novo"
                onClicked: raiz.viewModel.tentarNovamente()
            }
        }
    }
}
