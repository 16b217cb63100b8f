pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Nucleo
import Vallora.Ui

// A chooser of one filter as a bottom sheet at most 60 % of the window's
// height: the title, then one line per option (roles `opcaoId`, `rotulo`,
// `marcada`; the first is "all", id ""), the current one with a check mark.
// A tap closes the sheet and reports the option's id.
FolhaInferior {
    id: folha
    property string titulo
    property ModeloLista opcoes: null
    signal escolhida(string id)
    alturaMaxima: 0.6

    Column {
        width: parent.width
        spacing: 0
        Texto {
            width: parent.width
            bottomPadding: 8
            estilo: AppTheme.textos.titleMedium
            text: folha.titulo
        }
        Repeater {
            model: folha.opcoes
            delegate: ItemDelegate {
                id: opcao
                required property string opcaoId
                required property string rotulo
                required property bool marcada
                objectName: "opcao_" + (opcaoId === "" ? "todas" : opcaoId)
                width: parent ? parent.width : 0
                implicitHeight: 48
                padding: 0
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.Button
                Accessible.name: rotulo
                Accessible.checkable: true
                Accessible.checked: marcada
                onClicked: {
                    folha.close()
                    folha.escolhida(opcaoId)
                }
                background: Rectangle {
                    color: opcao.down ? AppTheme.cores.superficieAlta : "transparent"
                    radius: 8
                    AnelFoco { ativo: opcao.visualFocus; raio: 8 }
                }
                contentItem: RowLayout {
                    spacing: 12
                    Texto {
                        Layout.fillWidth: true
                        leftPadding: 8
                        estilo: AppTheme.textos.bodyLarge
                        text: opcao.rotulo
                        elide: Text.ElideRight
                    }
                    Icone {
                        visible: opcao.marcada
                        nome: "check"
                        tamanho: 20
                        color: AppTheme.cores.primaria
                        Layout.rightMargin: 8
                    }
                }
            }
        }
    }
}
