pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtTest
import Vallora.Nucleo
import Vallora.Ui

Item {
    id: raiz
    width: 800
    height: 900

    property var recebidas: []
    property NotificadorOpcaoHorario notificador: Ui.novoNotificadorHorario(raiz)

    Component {
        id: fabrica
        SeletorHorario {
            width: 600
            notificador: raiz.notificador
            onSelecionada: (o) => {
                raiz.recebidas.push(o)
                raiz.notificador.definir(o)
            }
        }
    }

    TestCase {
        name: "SeletorHorario"
        when: windowShown

        function init() {
            raiz.recebidas = []
            raiz.notificador.definir(Ui.opcaoAgora())
            // Sunday 10 May 2026, 09:41 in Sao Paulo.
            Ui.fixarAgora(new Date(2026, 4, 10, 9, 41))
        }
        function cleanup() { Ui.soltarAgora() }

        function achar(item, nome) { return findChild(item, nome) }

        function test_chipsEmOrdemEComOHorarioDaConstrucao() {
            const s = createTemporaryObject(fabrica, raiz)
            compare(achar(s, "chipAgora").text, "Agora · 09:41")
            compare(achar(s, "chipMinutos5").text, "5 min atrás")
            compare(achar(s, "chipMinutos30").text, "30 min atrás")
            compare(achar(s, "chipOutro").text, "Outro horário")
            verify(achar(s, "chipAgora").selecionado)
            verify(!achar(s, "chipMinutos10").selecionado)
        }

        function test_tocarMinutosSelecionaEReconstroiOHorario() {
            const s = createTemporaryObject(fabrica, raiz)
            Ui.fixarAgora(new Date(2026, 4, 10, 9, 50))
            mouseClick(achar(s, "chipMinutos10"))
            compare(raiz.recebidas.length, 1)
            verify(raiz.recebidas[0].minutosAtras)
            compare(raiz.recebidas[0].minutos, 10)
            verify(achar(s, "chipMinutos10").selecionado)
            verify(!achar(s, "chipAgora").selecionado)
            // The first chip shows the time of the last rebuild.
            compare(achar(s, "chipAgora").text, "Agora · 09:50")
        }

        function test_tocarOSelecionadoRepeteUmaOpcaoIgual() {
            const s = createTemporaryObject(fabrica, raiz)
            let avisos = 0
            const contar = function () { avisos++ }
            raiz.notificador.valorChanged.connect(contar)
            mouseClick(achar(s, "chipAgora"))
            mouseClick(achar(s, "chipAgora"))
            compare(raiz.recebidas.length, 2)
            verify(raiz.recebidas[0].igual(raiz.recebidas[1]))
            compare(avisos, 0)
            raiz.notificador.valorChanged.disconnect(contar)
        }

        function test_outroHorarioSemMinimoOfereceOsUltimosSeteDias() {
            const s = createTemporaryObject(fabrica, raiz)
            mouseClick(achar(s, "chipOutro"))
            const d = achar(s, "dialogoData")
            tryCompare(d, "opened", true)
            compare(d.primeiro.ano, 2026); compare(d.primeiro.mes, 5); compare(d.primeiro.dia, 3)
            compare(d.ultimo.dia, 10)
            compare(d.selecionada.dia, 10)
            verify(!d.permitido(2026, 5, 2))
            verify(d.permitido(2026, 5, 3))
            verify(d.permitido(2026, 5, 10))
            verify(!d.permitido(2026, 5, 11))
            verify(!d.podeAvancar)
            // A click on a day before the range changes nothing.
            mouseClick(achar(d.contentItem, "dia_2"))
            compare(d.selecionada.dia, 10)
            mouseClick(achar(d.contentItem, "dia_4"))
            compare(d.selecionada.dia, 4)
            mouseClick(achar(d.footer, "okData"))
            const h = achar(s, "dialogoHora")
            tryCompare(h, "opened", true)
            compare(h.hora, 9)
            compare(h.minuto, 41)
            h.hora = 7
            h.minuto = 5
            mouseClick(achar(h.footer, "okHora"))
            tryCompare(raiz.recebidas, "length", 1)
            const o = raiz.recebidas[0]
            verify(o.personalizado)
            compare(o.textoDataHora, "04/05/2026 07:05")
            compare(achar(s, "chipOutro").text, "04/05/2026 07:05")
            verify(achar(s, "chipOutro").selecionado)
        }

        function test_saidaDeQuemEntrouHaDezDiasAbreNoDiaDaEntrada() {
            const s = createTemporaryObject(fabrica, raiz, {minimo: new Date(2026, 3, 30, 18, 5)})
            raiz.notificador.definir(Ui.opcaoPersonalizada(2026, 4, 28, 8, 0))
            mouseClick(achar(s, "chipOutro"))
            const d = achar(s, "dialogoData")
            tryCompare(d, "opened", true)
            compare(d.primeiro.mes, 4); compare(d.primeiro.dia, 30)
            compare(d.selecionada.mes, 4); compare(d.selecionada.dia, 30)
            verify(!d.permitido(2026, 4, 29))
            verify(d.podeAvancar)
            verify(!d.podeVoltar)
        }

        function test_cancelarDeixaAOpcaoComoEstava() {
            const s = createTemporaryObject(fabrica, raiz)
            mouseClick(achar(s, "chipOutro"))
            const d = achar(s, "dialogoData")
            tryCompare(d, "opened", true)
            d.reject()
            tryCompare(d, "opened", false)
            compare(raiz.recebidas.length, 0)
            verify(achar(s, "chipAgora").selecionado)
        }
    }
}
