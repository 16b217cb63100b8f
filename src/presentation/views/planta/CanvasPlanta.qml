pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Vallora.Telas.Planta
import Vallora.Nucleo
import Vallora.Ui

// The drawing: the painted plan through the view model's transform, the
// gestures (a tap on release, a one-finger drag that moves or resizes the
// selected spot in edit mode and pans otherwise, pinch and wheel zoom), the
// arrivals' and departures' animation, one focusable item per spot over the
// drawing (keyboard and screen readers), and the loading and empty states.
Item {
    id: canvas
    required property PlantaViewModel viewModel
    readonly property int quantidade: viewModel.vagas.quantidade
    clip: true

    function informarTamanho() {
        if (width > 0 && height > 0)
            canvas.viewModel.definirViewport(Qt.size(width, height))
    }
    onWidthChanged: informarTamanho()
    onHeightChanged: informarTamanho()
    Component.onCompleted: informarTamanho()

    function cena(ponto) {
        return canvas.viewModel.paraCena(ponto)
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.esquema.surfaceContainerHigh
    }

    PlantaDesenhoItem {
        id: desenho
        objectName: "desenhoPlanta"
        anchors.fill: parent
        viewModel: canvas.viewModel
        escuro: AppTheme.escuro
        esquema: AppTheme.esquema
        Accessible.role: Accessible.Graphic
        Accessible.name: canvas.quantidade === 0
                         ? "Planta sem vagas"
                         : "Planta com " + canvas.quantidade
                           + (canvas.quantidade === 1 ? " vaga: " : " vagas: ")
                           + canvas.viewModel.livres + " livres, "
                           + canvas.viewModel.ocupadas + " ocupadas, "
                           + canvas.viewModel.bloqueadas + " bloqueadas"
    }

    // Arrivals and departures: the progress runs 0 to 1 over 380 ms at each
    // new generation at full motion, else the drawing shows the end at once.
    NumberAnimation {
        id: animacao
        target: desenho
        property: "progresso"
        from: 0
        to: 1
        duration: 380
    }
    Connections {
        target: canvas.viewModel
        function onTransicaoMudou() {
            if (Movimento.completo) {
                animacao.restart()
            } else {
                animacao.stop()
                desenho.progresso = 1
            }
        }
    }

    TapHandler {
        id: toque
        onTapped: (ponto) => {
            // A tap outside a field takes its focus (the identifier saves).
            canvas.forceActiveFocus()
            canvas.viewModel.tocar(canvas.cena(canvas.mapFromItem(null, ponto.scenePosition)))
        }
    }

    // One finger: with a spot selected in edit mode it moves or resizes the
    // spot; otherwise it pans. The view model refuses a pan while spots are
    // dragged.
    DragHandler {
        id: arraste
        target: null
        maximumPointCount: 1
        property bool vaga: false
        property point anterior: Qt.point(0, 0)
        onActiveChanged: {
            if (active) {
                anterior = Qt.point(0, 0)
                vaga = canvas.viewModel.arrastaVagas
                if (vaga)
                    canvas.viewModel.iniciarArraste(canvas.cena(centroid.pressPosition))
            } else if (vaga) {
                vaga = false
                canvas.viewModel.finalizarArraste()
            }
        }
        onTranslationChanged: {
            if (!active)
                return
            if (vaga) {
                canvas.viewModel.arrastar(canvas.cena(centroid.position))
            } else {
                canvas.viewModel.deslocar(Qt.point(translation.x - anterior.x,
                                                   translation.y - anterior.y))
            }
            anterior = Qt.point(translation.x, translation.y)
        }
    }

    PinchHandler {
        id: pinca
        target: null
        property real escalaAnterior: 1
        property point anterior: Qt.point(0, 0)
        onActiveChanged: {
            escalaAnterior = 1
            anterior = Qt.point(0, 0)
        }
        onActiveScaleChanged: {
            if (!active || escalaAnterior <= 0)
                return
            canvas.viewModel.ampliar(activeScale / escalaAnterior, centroid.position)
            escalaAnterior = activeScale
        }
        onTranslationChanged: {
            if (!active)
                return
            canvas.viewModel.deslocar(Qt.point(translation.x - anterior.x,
                                               translation.y - anterior.y))
            anterior = Qt.point(translation.x, translation.y)
        }
    }

    WheelHandler {
        id: roda
        target: null
        onWheel: (evento) => canvas.viewModel.ampliar(Math.pow(1.0015, evento.angleDelta.y),
                                                      roda.point.position)
    }

    // The spots as focusable items lying over their drawing: Tab reaches
    // each one, Space or Enter does what a tap would, and screen readers
    // read its state.
    Item {
        id: vagas
        objectName: "vagasAcessiveis"
        anchors.fill: parent
        readonly property matrix4x4 m: canvas.viewModel.transformacao
        Repeater {
            model: canvas.viewModel.vagas
            delegate: Item {
                id: vaga
                required property string vagaId
                required property string identificador
                required property string rotuloEstado
                required property string estado
                required property string tipo
                required property string categoria
                required property string placa
                required property bool reservada
                required property bool emAlerta
                required property real centroX
                required property real centroY
                required property real largura
                required property real altura
                required property real rotacao
                readonly property real escala: vagas.m.m11
                objectName: "vaga_" + identificador
                width: largura * escala
                height: altura * escala
                x: vagas.m.m11 * centroX + vagas.m.m12 * centroY + vagas.m.m14 - width / 2
                y: vagas.m.m21 * centroX + vagas.m.m22 * centroY + vagas.m.m24 - height / 2
                rotation: rotacao
                activeFocusOnTab: true
                Keys.onPressed: (evento) => {
                    if (evento.key === Qt.Key_Space || evento.key === Qt.Key_Return
                            || evento.key === Qt.Key_Enter) {
                        canvas.viewModel.tocar(Qt.point(centroX, centroY))
                        evento.accepted = true
                    }
                }
                AnelFoco {
                    ativo: vaga.activeFocus
                    raio: 8 * vaga.escala
                }
                Accessible.role: Accessible.Button
                Accessible.name: "Vaga " + identificador + ", " + rotuloEstado
                                 + (placa !== "" ? ", " + placa : "")
                                 + (reservada ? ", reservada" : "")
                                 + (emAlerta ? ", permanência longa" : "")
                Accessible.onPressAction: canvas.viewModel.tocar(Qt.point(centroX, centroY))
            }
        }
    }

    // ---- loading and empty ----
    BusyIndicator {
        objectName: "carregandoPlanta"
        anchors.centerIn: parent
        visible: running
        running: canvas.viewModel.carregando
        Accessible.name: "Carregando a planta"
    }
    Rectangle {
        objectName: "plantaVazia"
        visible: !canvas.viewModel.carregando && canvas.quantidade === 0
                 && !canvas.viewModel.modoEdicao
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        height: vazio.implicitHeight + 48
        radius: 16
        color: AppTheme.cores.superficie
        border.color: AppTheme.cores.borda
        EstadoVazio {
            id: vazio
            anchors.centerIn: parent
            width: parent.width - 48
            icone: "grid_view"
            humor: MascoteEstado.neutro
            titulo: "Nenhuma vaga desenhada"
            mensagem: canvas.viewModel.ehDono
                      ? "Entre no modo de edição e adicione as vagas de carro e moto."
                      : "Peça ao dono para desenhar a planta."
            BotaoPreenchido {
                objectName: "desenharPlanta"
                visible: canvas.viewModel.ehDono
                implicitWidth: 240
                icone: "edit"
                text: "Desenhar planta"
                onClicked: canvas.viewModel.alternarModoEdicao()
            }
        }
    }
}
