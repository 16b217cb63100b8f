import QtQuick
import QtQuick.Controls
import Vallora.Nucleo

// A main column and a side column of `larguraLateral` that fold into one list
// below 980 of available width. `rodape` (optional) stays fixed under the side
// list, or under the single list when folded.
Item {
    id: raiz
    property list<Item> principais
    property list<Item> laterais
    property Item rodape: null
    property real larguraLateral: 380
    property real espacamento: 0
    readonly property bool largo: Ui.duasColunas(width)

    Coluna {
        id: colunaPrincipal
        parent: raiz.largo ? conteudoPrincipalLargo : vagaPrincipalEstreita
        width: parent ? parent.width : 0
        spacing: raiz.espacamento
    }
    Binding { target: colunaPrincipal; property: "children"; value: raiz.principais }
    Coluna {
        id: colunaLateral
        parent: raiz.largo ? conteudoLateralLargo : vagaLateralEstreita
        width: parent ? parent.width : 0
        spacing: raiz.espacamento
    }
    Binding { target: colunaLateral; property: "children"; value: raiz.laterais }
    Binding {
        target: raiz.rodape
        property: "parent"
        value: raiz.largo ? areaRodapeLargoInterno : areaRodapeEstreito
        when: raiz.rodape !== null
    }
    Binding {
        target: raiz.rodape
        property: "width"
        value: raiz.rodape && raiz.rodape.parent ? raiz.rodape.parent.width : 0
        when: raiz.rodape !== null
    }

    // Two columns, inside a centred frame of at most 1320.
    ConteudoCentral {
        anchors.fill: parent
        larguraMaxima: 1320
        visible: raiz.largo
        Row {
            width: parent.width
            height: raiz.height
            Flickable {
                objectName: "listaPrincipal"
                width: parent.width - raiz.larguraLateral
                height: parent.height
                contentHeight: conteudoPrincipalLargo.y + conteudoPrincipalLargo.height + 24
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                Column {
                    id: conteudoPrincipalLargo
                    x: 24
                    y: 24
                    width: parent.width - 34
                }
            }
            Column {
                width: raiz.larguraLateral
                height: parent.height
                Flickable {
                    objectName: "listaLateral"
                    width: parent.width
                    height: parent.height - areaRodapeLargo.height
                    contentHeight: conteudoLateralLargo.y + conteudoLateralLargo.height + 24
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    Column {
                        id: conteudoLateralLargo
                        x: 10
                        y: 24
                        width: parent.width - 34
                    }
                }
                Item {
                    id: areaRodapeLargo
                    width: parent.width
                    height: raiz.rodape && raiz.largo ? raiz.rodape.implicitHeight + 24 : 0
                    Item {
                        x: 10
                        width: parent.width - 34
                        height: parent.height - 24
                        Item { id: areaRodapeLargoInterno; anchors.fill: parent }
                    }
                }
            }
        }
    }

    // One list: the main items, then the side items.
    Column {
        anchors.fill: parent
        visible: !raiz.largo
        Flickable {
            objectName: "listaUnica"
            width: parent.width
            height: parent.height - areaRodapeEstreitoFora.height
            contentHeight: conteudoEstreito.y + conteudoEstreito.height + 24
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            Column {
                id: conteudoEstreito
                objectName: "conteudoEstreito"
                x: 24
                y: 24
                width: parent.width - 48
                spacing: raiz.espacamento
                // The main items first, then the side items.
                Item {
                    id: vagaPrincipalEstreita
                    width: parent.width
                    height: colunaPrincipal.parent === this ? colunaPrincipal.height : 0
                }
                Item {
                    id: vagaLateralEstreita
                    width: parent.width
                    height: colunaLateral.parent === this ? colunaLateral.height : 0
                }
            }
        }
        Item {
            id: areaRodapeEstreitoFora
            width: parent.width
            height: raiz.rodape && !raiz.largo ? raiz.rodape.implicitHeight + 24 : 0
            Item {
                id: areaRodapeEstreito
                x: 24
                width: parent.width - 48
                height: parent.height - 24
            }
        }
    }
}
