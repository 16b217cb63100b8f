pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Dashboard
import Vallora.Nucleo
import Vallora.Ui

// The home tab on a phone: one scrolling column (header, team status,
// occupancy, notices, search, the yard), the floating "Registrar entrada"
// and the bottom tab bar.
Rectangle {
    id: tela
    required property DashboardViewModel viewModel
    // The page's walk-in sheet.
    required property FolhaAvulso folhaAvulso
    readonly property bool buscando: viewModel.busca !== ""
    color: AppTheme.cores.fundo

    BusyIndicator {
        anchors.centerIn: parent
        visible: tela.viewModel.carregando
        running: visible
    }

    ListView {
        id: lista
        objectName: "listaPatio"
        visible: !tela.viewModel.carregando
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: barra.top
        spacing: 8
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // The blocks above the yard scroll with it, in the list's top margin
        // (a header component cannot be made from this file in Qt 6.4).
        topMargin: cabecalho.height + 16
        // The blocks grow upwards from the first row as they load (cards,
        // notices): a list shown from its top stays at its top; one scrolled
        // into the rows keeps them where they are.
        property real margemAnterior: 0
        onTopMarginChanged: {
            if (contentY <= -margemAnterior + 0.5)
                contentY = -topMargin
            margemAnterior = topMargin
        }
        // The floating button never hides the last row.
        bottomMargin: 96
        // Dragging takes the focus from the fields (and the keyboard away).
        onMovementStarted: forceActiveFocus()
        model: tela.viewModel.patio
        ScrollBar.vertical: ScrollBar {}
        ColumnLayout {
            id: cabecalho
            objectName: "cabecalhoInicio"
            parent: lista.contentItem
            y: lista.originY - height - 16
            width: lista.width
            spacing: 16
            Item { implicitHeight: 8 }
            CabecalhoUsuario {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                viewModel: tela.viewModel
                onTrocarUsuario: troca.trocarUsuario(tela.viewModel.trocaUsuario)
            }
            StatusEquipe {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                viewModel: tela.viewModel
            }
            CartoesOcupacao {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                viewModel: tela.viewModel
            }
            AvisosInicio {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                viewModel: tela.viewModel
            }
            CampoBusca {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                viewModel: tela.viewModel
            }
            TituloPatio {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                quantidade: tela.viewModel.patio.quantidade
            }
            EstadoVazio {
                objectName: "patioVazio"
                Layout.fillWidth: true
                Layout.margins: 16
                visible: tela.viewModel.patio.quantidade === 0
                icone: "directions_car"
                titulo: tela.buscando ? "Nenhuma placa encontrada" : "Nenhum veículo no pátio"
                mensagem: tela.buscando ? "" : "Toque em \"Registrar entrada\" ou numa vaga livre na planta."
            }
            Item { implicitHeight: 0 }
        }
        delegate: LinhaPatioMobile {
            width: lista.width - 32
            x: 16
            viewModel: tela.viewModel
            buscando: tela.buscando
        }
        // At full motion a new row fades in rising 8 from below.
        add: Transition {
            enabled: Movimento.completo
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 260; easing.type: Easing.OutQuint }
            NumberAnimation {
                property: "y"
                from: lista.ViewTransition.destination.y + 8
                to: lista.ViewTransition.destination.y
                duration: 260
                easing.type: Easing.OutQuint
            }
        }
    }

    BotaoFlutuante {
        objectName: "registrarEntrada"
        anchors.right: parent.right
        anchors.bottom: barra.top
        anchors.margins: 16
        icone: "add"
        text: "Registrar entrada"
        Accessible.name: "Registrar entrada"
        onClicked: tela.folhaAvulso.abrir()
    }
    BarraNavegacao {
        id: barra
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        abaAtual: AbaApp.inicio
        onSelecionada: (aba) => tela.viewModel.irPara(aba)
    }

    TrocaDeUsuario { id: troca }
}
