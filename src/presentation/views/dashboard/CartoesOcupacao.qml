pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vallora.Telas.Dashboard
import Vallora.Nucleo
import Vallora.Ui

// How full the lot is: one card per vehicle type that has spots (cars
// first), side by side with equal widths; the empty state when the lot has
// no drawn spot. At full motion the figure counts up and the bar fills when
// a card first appears.
Item {
    id: ocupacao
    required property DashboardViewModel viewModel
    readonly property bool semVagas: viewModel.totalVagas === 0
    implicitHeight: semVagas ? cartaoVazio.implicitHeight : linha.implicitHeight

    Rectangle {
        id: cartaoVazio
        objectName: "semVagas"
        visible: ocupacao.semVagas
        width: parent.width
        implicitHeight: vazio.implicitHeight + 40
        radius: 16
        color: AppTheme.cores.superficie
        border.color: AppTheme.cores.borda
        EstadoVazio {
            id: vazio
            anchors.centerIn: parent
            width: parent.width - 40
            icone: "grid_view"
            humor: MascoteEstado.neutro
            titulo: "Nenhuma vaga na planta"
            mensagem: ocupacao.viewModel.ehDono
                      ? "Desenhe as vagas de carro e moto para começar a registrar entradas."
                      : "Peça ao dono para desenhar a planta do estacionamento."
            BotaoPreenchido {
                objectName: "desenharPlanta"
                visible: ocupacao.viewModel.ehDono
                implicitWidth: 220
                text: "Desenhar planta"
                onClicked: ocupacao.viewModel.abrirPlantaQml("")
            }
        }
    }
    RowLayout {
        id: linha
        visible: !ocupacao.semVagas
        width: parent.width
        spacing: 12
        Repeater {
            model: ocupacao.viewModel.cartoes
            Rectangle {
                id: cartao
                required property string tipo
                required property string titulo
                required property int ocupadas
                required property int total
                required property real fracao
                required property string rodape
                required property string rotuloAcessivel
                objectName: "cartao_" + tipo
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: conteudo.implicitHeight + 32
                radius: 16
                color: AppTheme.cores.superficie
                border.color: AppTheme.cores.borda
                // The figure and the bar start from 0 at full motion.
                property real figura: Movimento.completo ? 0 : ocupadas
                property real barra: Movimento.completo ? 0 : fracao
                Component.onCompleted: { figura = ocupadas; barra = fracao }
                onOcupadasChanged: figura = ocupadas
                onFracaoChanged: barra = fracao
                Behavior on figura { NumberAnimation { duration: Movimento.de(600); easing.type: Easing.OutCubic } }
                Behavior on barra { NumberAnimation { duration: Movimento.de(500); easing.type: Easing.OutCubic } }
                ColumnLayout {
                    id: conteudo
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 8
                    Texto { text: cartao.titulo; estilo: AppTheme.textos.titleSmall }
                    Row {
                        spacing: 2
                        Accessible.role: Accessible.StaticText
                        Accessible.name: cartao.rotuloAcessivel
                        Text {
                            text: Math.round(cartao.figura)
                            font.family: AppTheme.familiaTexto
                            font.pixelSize: 34
                            font.weight: 800
                            color: AppTheme.cores.texto
                            Accessible.ignored: true
                        }
                        Text {
                            anchors.baseline: parent.children[0].baseline
                            text: "/" + cartao.total
                            font.family: AppTheme.familiaTexto
                            font.pixelSize: 18
                            font.weight: 700
                            color: AppTheme.cores.textoSecundario
                            Accessible.ignored: true
                        }
                    }
                    Progresso {
                        Layout.fillWidth: true
                        implicitHeight: 8
                        valor: cartao.barra
                        cor: AppTheme.cores.ocupacao
                    }
                    Texto {
                        text: cartao.rodape
                        color: AppTheme.cores.textoSecundario
                        estilo: AppTheme.textos.bodySmall
                    }
                }
            }
        }
    }
}
