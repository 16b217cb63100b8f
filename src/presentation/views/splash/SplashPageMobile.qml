import QtQuick
import Vallora.Telas.Splash
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Nucleo
import Vallora.Ui

// The first screen: the mascot (or the brand mark) in a box on the primary
// colour with a spinner under it, or the error card with "Tentar de novo".
Rectangle {
    id: tela
    required property SplashViewModel viewModel
    readonly property string erro: viewModel.erro
    color: AppTheme.cores.primaria

    ColumnLayout {
        objectName: "iniciando"
        anchors.centerIn: parent
        visible: tela.erro === ""
        spacing: 32

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 132
            implicitHeight: 156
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
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 24
            implicitHeight: 24
            padding: 0
            running: tela.erro === ""
            contentItem: Item {
                RotationAnimator on rotation {
                    from: 0; to: 360; duration: 900
                    loops: Animation.Infinite
                    running: tela.erro === ""
                }
                Canvas {
                    anchors.fill: parent
                    onPaint: {
                        const c = getContext("2d")
                        c.reset()
                        c.lineWidth = 2.5
                        c.strokeStyle = AppTheme.cores.sobrePrimaria
                        c.beginPath()
                        c.arc(width / 2, height / 2, width / 2 - 1.5, 0, Math.PI * 1.5)
                        c.stroke()
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "cartaoErro"
        visible: tela.erro !== ""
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
            titulo: tela.erro
            humor: MascoteEstado.preocupado
            BotaoPreenchido {
                objectName: "tentarDeNovo"
                implicitWidth: 200
                text: "Tentar de novo"
                onClicked: tela.viewModel.tentarNovamente()
            }
        }
    }
}
