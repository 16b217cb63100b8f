import QtQuick
import Vallora.Telas.Splash
import Vallora.Nucleo
import Vallora.Ui

// The first screen: the mascot (or the brand mark) in a box on the primary
// colour with a spinner under it, or the error card with "Tentar de novo".
// It is the start-up's first frame: plain items only, and the card (with the
// stock controls and layouts it needs) is made only on a failure.
Rectangle {
    id: tela
    required property SplashViewModel viewModel
    readonly property string erro: viewModel.erro
    color: AppTheme.cores.primaria

    Column {
        objectName: "iniciando"
        anchors.centerIn: parent
        visible: tela.erro === ""
        spacing: 32

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 132
            height: 156
            radius: 32
            color: AppTheme.cores.sobrePrimaria
            MascoteOpcional {
                objectName: "mascote"
                anchors.centerIn: parent
                tamanho: 104
                estado: MascoteEstado.neutro
                acenarAoAbrir: true
                pularAoAbrir: false
            }
            MarcaVallora {
                objectName: "marca"
                anchors.centerIn: parent
                visible: !Movimento.mascoteVisivel
                tamanho: 80
            }
        }
        IndicadorOcupado {
            anchors.horizontalCenter: parent.horizontalCenter
            ativo: tela.erro === ""
            cor: AppTheme.cores.sobrePrimaria
        }
    }

    CarregadorViewModel {
        anchors.fill: parent
        viewModel: tela.viewModel
        fonte: Qt.resolvedUrl("CartaoErroSplash.qml")
        ativo: tela.erro !== ""
    }
}
