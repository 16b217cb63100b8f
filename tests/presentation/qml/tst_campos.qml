pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Vallora.Nucleo
import Vallora.Ui

// The form controls that show a screen's state and only report edits and
// taps: a filtered field stays tied to its `valor`, a switch and an option
// change only when the state does.
Item {
    id: raiz
    width: 600
    height: 400

    // A screen's state, as a view model would hold it.
    QtObject {
        id: estado
        property string valor: ""
        property bool ligado: false
        property bool escolhida: false
        property int edicoes: 0
        property int alternados: 0
        property int escolhas: 0
    }
    Component {
        id: moeda
        CampoMoeda {
            rotulo: "Valor"
            valor: estado.valor
            onEditado: (t) => { estado.valor = t; estado.edicoes++ }
        }
    }
    Component {
        id: numero
        CampoNumero {
            rotulo: "Até"
            sufixo: "min"
            valor: estado.valor
            onEditado: (t) => estado.valor = t
        }
    }
    Component {
        id: chave
        Interruptor {
            width: 400
            titulo: "Diária máxima"
            subtitulo: "Teto cobrado a cada 24 horas."
            ligado: estado.ligado
            onAlternado: (l) => { estado.alternados++; if (l) estado.ligado = true }
        }
    }
    Component {
        id: opcao
        OpcaoRadio {
            width: 400
            titulo: "Não cobrar mais"
            escolhida: estado.escolhida
            onEscolhido: estado.escolhas++
        }
    }

    TestCase {
        name: "Campos"
        when: windowShown

        function init() {
            estado.valor = ""
            estado.ligado = false
            estado.escolhida = false
            estado.edicoes = 0
            estado.alternados = 0
            estado.escolhas = 0
        }

        function digitar(texto) {
            for (let i = 0; i < texto.length; ++i)
                keyClick(texto[i])
        }

        function test_moedaFiltradaSegueOEstado() {
            const c = createTemporaryObject(moeda, raiz)
            c.campo.forceActiveFocus()
            digitar("1050")
            compare(c.text, "10,50")
            compare(estado.valor, "10,50")
            compare(estado.edicoes, 4)
            // After filtered edits the state still reaches the field (a
            // refill, a discard).
            estado.valor = "7,00"
            compare(c.text, "7,00")
            estado.valor = ""
            compare(c.text, "")
        }

        function test_numeroSoAceitaDigitos() {
            const c = createTemporaryObject(numero, raiz)
            c.campo.forceActiveFocus()
            digitar("4a5 m")
            compare(c.text, "45")
            compare(estado.valor, "45")
        }

        function test_interruptorSoMudaComOEstado() {
            const c = createTemporaryObject(chave, raiz)
            mouseClick(c)
            compare(estado.alternados, 1)
            verify(c.checked)
            // A refused change (the state stays off) leaves it off.
            estado.ligado = false
            verify(!c.checked)
            c.forceActiveFocus()
            estado.ligado = true
            keyClick(Qt.Key_Space)
            compare(estado.alternados, 2)
            verify(c.checked, "asked to turn off, the state kept it on")
        }

        function test_opcaoSoEscolheComOEstado() {
            const c = createTemporaryObject(opcao, raiz)
            mouseClick(c)
            compare(estado.escolhas, 1)
            verify(!c.checked, "only the state chooses")
            estado.escolhida = true
            verify(c.checked)
        }
    }
}
