pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vallora.Telas.Contagens
import Vallora.Nucleo
import Vallora.Ui

// The count just stored against what the system had: the headline, the two
// numbers, a hint, the yard on a divergence (closed at first) and "Nova contagem".
Rectangle {
    id: cartao
    required property ContagensViewModel viewModel
    readonly property bool confere: viewModel.confere
    implicitHeight: coluna.implicitHeight + 40
    radius: 16
    color: confere ? AppTheme.esquema.primaryContainer : AppTheme.esquema.errorContainer
    readonly property color corTexto: confere ? AppTheme.esquema.onPrimaryContainer
                                              : AppTheme.esquema.onErrorContainer

    ColumnLayout {
        id: coluna
        x: 20
        y: 20
        width: parent.width - 40
        spacing: 8
        Texto {
            objectName: "resumo"
            Layout.fillWidth: true
            text: cartao.viewModel.resumo
            font.family: AppTheme.familiaTexto
            font.pixelSize: 30
            font.weight: 800
            color: cartao.confere ? AppTheme.cores.primaria : AppTheme.cores.erro
        }
        Texto {
            objectName: "comparacao"
            Layout.fillWidth: true
            text: cartao.viewModel.comparacao
            font.weight: 600
            color: cartao.corTexto
            wrapMode: Text.Wrap
        }
        Texto {
            objectName: "dica"
            Layout.fillWidth: true
            text: cartao.viewModel.dica
            color: cartao.corTexto
            wrapMode: Text.Wrap
        }
        BotaoTexto {
            objectName: "verPatio"
            visible: cartao.viewModel.mostrarPatio
            icone: cartao.viewModel.patioAberto ? "expand_less" : "expand_more"
            text: "Ver o que o sistema tem no pátio"
            onClicked: cartao.viewModel.alternarPatio()
        }
        Repeater {
            model: cartao.viewModel.mostrarPatio && cartao.viewModel.patioAberto ? cartao.viewModel.patio : null
            delegate: Column {
                id: linha
                required property string placa
                required property string linha
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Accessible.role: Accessible.StaticText
                Accessible.name: placa + ". " + linha
                Texto {
                    text: linha.placa
                    font.family: "RobotoMono"
                    font.weight: 700
                    color: cartao.corTexto
                }
                Texto {
                    text: linha.linha
                    estilo: AppTheme.textos.bodySmall
                    color: cartao.corTexto
                }
            }
        }
        BotaoContorno {
            objectName: "novaContagem"
            Layout.fillWidth: true
            Layout.topMargin: 8
            text: "Nova contagem"
            onClicked: cartao.viewModel.novaContagem()
        }
    }
}
