pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import QtTest
import Vallora.Nucleo
import Vallora.Ui

Item {
    id: raiz
    width: 1300
    height: 800
    property var escolhas: []

    Component {
        id: barra
        BarraNavegacao {
            width: 400
            abaAtual: AbaApp.planta
            onSelecionada: (a) => raiz.escolhas.push(a)
        }
    }
    Component {
        id: lateral
        NavegacaoLateral {
            width: raiz.width
            height: 600
            abaAtual: AbaApp.mais
            onSelecionada: (a) => raiz.escolhas.push(a)
            Rectangle { objectName: "pagina"; color: "red" }
        }
    }

    Component {
        id: leitura
        LarguraDeLeitura {
            width: raiz.width
            height: 400
            Rectangle { objectName: "paginaLeitura"; color: "white" }
        }
    }
    Component {
        id: lista
        ListaCentral {
            width: 1300
            height: 400
            larguraMaxima: 760
            Rectangle { objectName: "itemLista"; height: 50 }
            Rectangle { height: 50 }
        }
    }

    TestCase {
        name: "Navegacao"
        when: windowShown

        function init() { raiz.escolhas = [] }
        function largura(w) {
            raiz.Window.window.width = w
            tryCompare(raiz.Window.window, "width", w)
        }
        function cleanupTestCase() { largura(1300) }

        function test_larguraDeLeituraEmolduraAPartirDe900() {
            const l = createTemporaryObject(leitura, raiz)
            const p = findChild(l, "paginaLeitura")
            largura(899)
            tryCompare(l, "emoldurado", false)
            compare(p.width, l.width)
            largura(900)
            tryCompare(l, "emoldurado", true)
            compare(p.width, 760)
            compare(l.color, AppTheme.cores.superficieAlta)
        }

        function test_listaCentralLimitaALargura() {
            const l = createTemporaryObject(lista, raiz)
            const item = findChild(l, "itemLista")
            compare(item.width, 760)
            compare(l.contentHeight, 100 + 48)
            l.width = 500
            compare(item.width, 500 - 48)
        }

        function test_barraAbaixoDe600ETrilhoAPartirDe600() {
            const b = createTemporaryObject(barra, raiz)
            const l = createTemporaryObject(lateral, raiz)
            largura(599)
            tryCompare(b, "visible", true)
            compare(b.implicitHeight, 57)
            tryCompare(findChild(l, "trilho"), "visible", false)
            largura(600)
            tryCompare(b, "visible", false)
            compare(b.implicitHeight, 0)
            tryCompare(findChild(l, "trilho"), "visible", true)
        }

        function test_trilhoEstendidoAPartirDe1200() {
            const l = createTemporaryObject(lateral, raiz)
            largura(1199)
            tryCompare(l, "estendido", false)
            verify(!findChild(l, "nomeProduto").visible)
            largura(1200)
            tryCompare(l, "estendido", true)
            verify(findChild(l, "nomeProduto").visible)
            compare(findChild(l, "nomeProduto").text, "Vallora")
            compare(findChild(l, "trilho").width, 232)
        }

        function test_tocarAAbaSelecionadaNaBarraNaoFazNada() {
            largura(400)
            const b = createTemporaryObject(barra, raiz)
            tryCompare(b, "visible", true)
            mouseClick(findChild(b, "item_planta"))
            compare(raiz.escolhas.length, 0)
            mouseClick(findChild(b, "item_historico"))
            compare(raiz.escolhas, [AbaApp.historico])
        }

        function test_trilhoNaRaizIgnoraASelecionadaESubtelaVolta() {
            largura(1000)
            const l = createTemporaryObject(lateral, raiz)
            tryCompare(l, "comTrilho", true)
            mouseClick(findChild(l, "destino_mais"))
            compare(raiz.escolhas.length, 0)
            mouseClick(findChild(l, "destino_inicio"))
            compare(raiz.escolhas, [AbaApp.inicio])
            l.subtela = true
            mouseClick(findChild(l, "destino_mais"))
            compare(raiz.escolhas, [AbaApp.inicio, AbaApp.mais])
        }
    }
}
