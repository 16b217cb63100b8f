pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtMultimedia
import Vallora.Telas.Captura
import Vallora.Nucleo
import Vallora.Ui

// The camera's picture on black with the plate's frame, the hint line and
// the row of "Digitar", the torch and "Fotografar"; while the camera starts
// a spinner, without a camera its reason and "Digitar a placa". One layout
// for every device.
Rectangle {
    id: tela
    required property CapturaPlacaViewModel viewModel
    color: "black"

    Rectangle {
        id: barra
        width: parent.width
        height: 64
        color: "black"
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 16
            spacing: 8
            BotaoIcone {
                objectName: "voltar"
                icone: "arrow_back"
                dica: "Voltar"
                cor: "white"
                onClicked: tela.viewModel.digitar()
            }
            Texto {
                Layout.fillWidth: true
                text: "Ler placa"
                color: "white"
                font.family: AppTheme.familiaTexto
                font.pixelSize: 20
                font.weight: 700
                Accessible.role: Accessible.Heading
            }
        }
    }

    BusyIndicator {
        objectName: "preparando"
        anchors.centerIn: parent
        visible: tela.viewModel.preparando
        running: visible
        Accessible.name: "Abrindo a câmera"
    }

    ColumnLayout {
        objectName: "semCamera"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 16
        visible: !tela.viewModel.preparando && !tela.viewModel.cameraPronta
        Icone {
            Layout.alignment: Qt.AlignHCenter
            nome: "no_photography"
            tamanho: 56
            color: "white"
        }
        Texto {
            objectName: "erroCamera"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: "white"
            font.family: AppTheme.familiaTexto
            font.pixelSize: 16
            text: tela.viewModel.erroCamera !== "" ? tela.viewModel.erroCamera
                                                    : "Câmera indisponível."
            Accessible.role: Accessible.AlertMessage
        }
        BotaoPreenchido {
            objectName: "digitarPlaca"
            Layout.fillWidth: true
            text: "Digitar a placa"
            onClicked: tela.viewModel.digitar()
        }
    }

    ColumnLayout {
        anchors.top: barra.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        spacing: 0
        visible: !tela.viewModel.preparando && tela.viewModel.cameraPronta

        Item {
            id: previa
            objectName: "previa"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            // The picture as shown: what the output gives once a frame came,
            // else the camera's proportion turned upright.
            readonly property real proporcaoFoto: video.sourceRect.height > 0
                ? video.sourceRect.width / video.sourceRect.height
                : (tela.viewModel.proporcaoCamera > 0 ? 1 / tela.viewModel.proporcaoCamera : 0)
            readonly property rect moldura: tela.viewModel.moldura(width, height)

            function informarArea() {
                tela.viewModel.definirArea(width, height, proporcaoFoto)
            }
            onWidthChanged: informarArea()
            onHeightChanged: informarArea()
            onProporcaoFotoChanged: informarArea()

            VideoOutput {
                id: video
                anchors.fill: parent
                fillMode: VideoOutput.PreserveAspectCrop
                // The camera's picture once it is ready.
                readonly property bool pronta: tela.viewModel.cameraPronta
                onProntaChanged: if (pronta) tela.viewModel.mostrarPreviewEm(video)
                Component.onCompleted: if (pronta) tela.viewModel.mostrarPreviewEm(video)
            }
            Rectangle {
                objectName: "moldura"
                x: previa.moldura.x
                y: previa.moldura.y
                width: previa.moldura.width
                height: previa.moldura.height
                color: "transparent"
                border.color: "white"
                border.width: 3
                radius: 8
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 6
                    text: "Enquadre a placa"
                    color: "white"
                    font.family: AppTheme.familiaTexto
                    font.pixelSize: 12
                    style: Text.Outline
                    styleColor: "#80000000"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            Rectangle {
                objectName: "aviso"
                visible: tela.viewModel.aviso !== ""
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                anchors.bottomMargin: 12
                implicitHeight: textoAviso.implicitHeight + 24
                radius: 12
                color: AppTheme.cores.erroFundo
                Texto {
                    id: textoAviso
                    x: 16
                    y: 12
                    width: parent.width - 32
                    wrapMode: Text.Wrap
                    color: AppTheme.cores.erroTexto
                    text: tela.viewModel.aviso
                    Accessible.role: Accessible.AlertMessage
                }
            }
        }

        Texto {
            objectName: "dica"
            Layout.fillWidth: true
            Layout.topMargin: 12
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: "#D0D0D0"
            text: tela.viewModel.dica
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 12
            BotaoTexto {
                objectName: "digitar"
                text: "Digitar"
                cor: "white"
                onClicked: tela.viewModel.digitar()
            }
            Item { Layout.fillWidth: true }
            BotaoIcone {
                objectName: "lanterna"
                visible: tela.viewModel.temLanterna
                icone: tela.viewModel.lanterna ? "flashlight_on" : "flashlight_off"
                cor: tela.viewModel.lanterna ? "#FFC107" : "white"
                dica: tela.viewModel.lanterna ? "Apagar a lanterna" : "Acender a lanterna"
                onClicked: tela.viewModel.alternarLanterna()
            }
            Item { Layout.fillWidth: true }
            BotaoPreenchido {
                objectName: "fotografar"
                implicitWidth: 200
                Layout.minimumHeight: 52
                icone: tela.viewModel.lendo ? "hourglass_top" : "photo_camera"
                text: tela.viewModel.lendo ? "Lendo..." : "Fotografar"
                enabled: !tela.viewModel.lendo
                onClicked: tela.viewModel.capturar()
            }
        }
    }
}
