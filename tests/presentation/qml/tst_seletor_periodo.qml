pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtTest
import Vallora.Ui

// The date picker in range mode: the first tap picks the first day, the
// second the last (earlier days swap), a third starts again; OK needs a first
// day and reports the range (one day alone is a range of one day); days
// outside the bounds cannot be picked; a range given at opening is shown.
Item {
    id: raiz
    width: 800
    height: 900

    property var recebido: null

    Component {
        id: fabrica
        SeletorDataDialog {
            parent: Overlay.overlay
            intervalo: true
            onIntervaloEscolhido: (a1, m1, d1, a2, m2, d2) => raiz.recebido = [a1, m1, d1, a2, m2, d2]
        }
    }

    TestCase {
        name: "SeletorPeriodo"
        when: windowShown

        function init() { raiz.recebido = null }

        function abrir(inicio, fim) {
            const d = createTemporaryObject(fabrica, raiz)
            d.abrirIntervalo({ano: 2021, mes: 1, dia: 1}, {ano: 2026, mes: 1, dia: 7}, inicio, fim)
            tryCompare(d, "opened", true)
            return d
        }
        function dia(d, n) { return findChild(d.contentItem, "dia_" + n) }
        function ok(d) { return findChild(d.footer, "okData") }

        function test_dois_toques_em_qualquer_ordem() {
            const casos = [
                {nome: "em ordem", toques: [3, 5], esperado: [2026, 1, 3, 2026, 1, 5]},
                {nome: "o segundo antes", toques: [5, 3], esperado: [2026, 1, 3, 2026, 1, 5]},
                {nome: "um dia só", toques: [4], esperado: [2026, 1, 4, 2026, 1, 4]},
                {nome: "o terceiro recomeça", toques: [1, 2, 6], esperado: [2026, 1, 6, 2026, 1, 6]},
                {nome: "depois de hoje não conta", toques: [2, 9], esperado: [2026, 1, 2, 2026, 1, 2]},
            ]
            for (const c of casos) {
                raiz.recebido = null
                const d = abrir(null, null)
                verify(!ok(d).enabled, c.nome)
                compare(findChild(d.contentItem, "resumoIntervalo").text, "Toque no primeiro dia")
                for (const n of c.toques)
                    mouseClick(dia(d, n))
                verify(ok(d).enabled, c.nome)
                mouseClick(ok(d))
                tryCompare(d, "opened", false)
                compare(raiz.recebido, c.esperado, c.nome)
            }
        }

        function test_intervalo_dado_aparece_e_cancelar_nao_avisa() {
            const d = abrir({ano: 2025, mes: 12, dia: 30}, {ano: 2026, mes: 1, dia: 2})
            // Opens on the last day's month, the range marked.
            compare(d.mesVisto, 0)
            compare(d.anoVisto, 2026)
            compare(findChild(d.contentItem, "resumoIntervalo").text, "30/12/2025 – 02/01/2026")
            verify(dia(d, 1).marca === 2)
            verify(dia(d, 2).escolhido)
            d.reject()
            tryCompare(d, "opened", false)
            compare(raiz.recebido, null)
        }

        // Six weeks from a Sunday, never starting on the 1st, and made
        // without a warning from any day.
        function test_grade_do_mes() {
            failOnWarning(/./)
            const casos = [
                {nome: "quinta-feira", ano: 2026, mes: 1, primeiro: [2025, 12, 28], ultimo: [2026, 2, 7]},
                {nome: "domingo", ano: 2026, mes: 3, primeiro: [2026, 2, 22], ultimo: [2026, 4, 4]},
                {nome: "fevereiro bissexto", ano: 2024, mes: 2, primeiro: [2024, 1, 28], ultimo: [2024, 3, 9]},
            ]
            const d = abrir(null, null)
            const celulas = findChild(d.contentItem, "celulas").children
            const celula = i => {
                for (let k = 0; k < celulas.length; ++k)
                    if (celulas[k].index === i)
                        return celulas[k]
                return null
            }
            for (const c of casos) {
                d.anoVisto = c.ano
                d.mesVisto = c.mes - 1
                const p = celula(0)
                const u = celula(41)
                compare([p.year, p.month + 1, p.day], c.primeiro, c.nome)
                compare([u.year, u.month + 1, u.day], c.ultimo, c.nome)
                verify(!p.doMes, c.nome)
                compare(dia(d, 1).month, c.mes - 1, c.nome)
            }
        }
    }
}
