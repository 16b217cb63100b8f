pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Vallora.Nucleo

// A date picker on a month's grid: days outside primeiro..ultimo cannot be
// chosen.
// Dates are {ano, mes (1-12), dia}. With `intervalo` it picks a range of
// whole days instead: the first tap chooses the first day, the second the
// last (a day before the first swaps them), a third starts again; the days
// between are tinted, and OK (only once both ends are chosen, or one day
// alone, which is a range of one day) reports `intervaloEscolhido`.
// From the keyboard: the month's grid has the focus on opening (Tab reaches
// it again), the arrows move a ringed
// day (a week with up and down, the month turns at its edges), Page Up and
// Page Down turn the month, and Enter or Space chooses the ringed day. Each
// day is on the accessibility tree as "5 de janeiro de 2026".
DialogoApp {
    id: d
    title: intervalo ? "Selecionar período" : "Selecionar data"
    property var primeiro: ({ano: 2000, mes: 1, dia: 1})
    property var ultimo: ({ano: 2100, mes: 12, dia: 31})
    property var selecionada: primeiro
    property int mesVisto: selecionada.mes - 1  // 0-11, as JS dates count
    property int anoVisto: selecionada.ano
    property bool intervalo: false
    // The range's last day (none while only the first one is chosen).
    property var fimSelecionado: null
    // Whether a first day was chosen (a range opened without one has none).
    property bool temInicio: !intervalo
    signal escolhida(int ano, int mes, int dia)
    signal intervaloEscolhido(int anoInicio, int mesInicio, int diaInicio,
                              int anoFim, int mesFim, int diaFim)

    function chave(a, m, dd) { return a * 10000 + m * 100 + dd }
    function permitido(a, m, dd) {
        const k = chave(a, m, dd)
        return k >= chave(primeiro.ano, primeiro.mes, primeiro.dia)
               && k <= chave(ultimo.ano, ultimo.mes, ultimo.dia)
    }
    // The day the keyboard is on (ringed once a key moved it or Tab reached
    // the grid).
    property var cursor: selecionada
    property bool teclado: false
    // The month's grid takes the keys at once.
    onOpened: {
        teclado = false
        grade.forceActiveFocus()
    }
    function abrirEm(p, u, inicial) {
        primeiro = p
        ultimo = u
        selecionada = dentroDosLimites(inicial)
        cursor = selecionada
        inicial = selecionada
        mesVisto = inicial.mes - 1
        anoVisto = inicial.ano
        open()
    }
    // A range between `p` and `u`, starting with inicio..fim chosen when
    // given (else nothing chosen, the month of `u` shown).
    function abrirIntervalo(p, u, inicio, fim) {
        primeiro = p
        ultimo = u
        temInicio = inicio !== null && inicio !== undefined
        selecionada = temInicio ? inicio : u
        cursor = selecionada
        fimSelecionado = temInicio && fim ? fim : null
        const visto = fimSelecionado ?? selecionada
        mesVisto = visto.mes - 1
        anoVisto = visto.ano
        open()
    }
    function tocar(a, m, dd) {
        const dia = {ano: a, mes: m, dia: dd}
        cursor = dia
        if (!intervalo) {
            selecionada = dia
        } else if (!temInicio || fimSelecionado !== null) {
            selecionada = dia
            fimSelecionado = null
            temInicio = true
        } else if (chave(a, m, dd) < chave(selecionada.ano, selecionada.mes, selecionada.dia)) {
            fimSelecionado = selecionada
            selecionada = dia
        } else {
            fimSelecionado = dia
        }
    }
    // 0: outside the choice, 1: an end, 2: between the ends.
    function marca(a, m, dd) {
        if (!temInicio)
            return 0
        const k = chave(a, m, dd)
        const ki = chave(selecionada.ano, selecionada.mes, selecionada.dia)
        if (k === ki)
            return 1
        if (!intervalo || fimSelecionado === null)
            return 0
        const kf = chave(fimSelecionado.ano, fimSelecionado.mes, fimSelecionado.dia)
        return k === kf ? 1 : (k > ki && k < kf ? 2 : 0)
    }
    readonly property string resumoIntervalo: {
        if (!intervalo || !temInicio)
            return intervalo ? "Toque no primeiro dia" : ""
        const f = x => (x.dia < 10 ? "0" : "") + x.dia + "/" + (x.mes < 10 ? "0" : "") + x.mes + "/" + x.ano
        return fimSelecionado === null ? f(selecionada) + " – toque no último dia"
                                       : f(selecionada) + " – " + f(fimSelecionado)
    }
    // A day moved into primeiro..ultimo (a day handed in outside them opens
    // on the nearest end).
    function dentroDosLimites(x) {
        const k = chave(x.ano, x.mes, x.dia)
        if (k < chave(primeiro.ano, primeiro.mes, primeiro.dia))
            return primeiro
        if (k > chave(ultimo.ano, ultimo.mes, ultimo.dia))
            return ultimo
        return x
    }
    // The day `dias` after `x` (calendar arithmetic in UTC: no zone shifts it).
    function somarDias(x, dias) {
        const t = new Date(Date.UTC(x.ano, x.mes - 1, x.dia + dias))
        return {ano: t.getUTCFullYear(), mes: t.getUTCMonth() + 1, dia: t.getUTCDate()}
    }
    // Moves the ring, within the selectable days, showing its month.
    function moverCursor(dias) {
        const novo = dentroDosLimites(somarDias(cursor, dias))
        cursor = novo
        mesVisto = novo.mes - 1
        anoVisto = novo.ano
    }
    function nomeDoDia(a, m, dd) {
        return dd + " de " + Qt.locale("pt_BR").standaloneMonthName(m - 1, Locale.LongFormat) + " de " + a
    }
    function mover(delta) {
        let m = mesVisto + delta, a = anoVisto
        if (m < 0) { m = 11; a -= 1 }
        if (m > 11) { m = 0; a += 1 }
        mesVisto = m
        anoVisto = a
    }
    readonly property bool podeVoltar: chave(anoVisto, mesVisto + 1, 1) > chave(primeiro.ano, primeiro.mes, 1)
    readonly property bool podeAvancar: chave(anoVisto, mesVisto + 1, 1) < chave(ultimo.ano, ultimo.mes, 1)

    ColumnLayout {
        width: parent.width
        spacing: 8
        Texto {
            objectName: "resumoIntervalo"
            visible: d.intervalo
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            color: AppTheme.cores.textoSecundario
            text: d.resumoIntervalo
        }
        RowLayout {
            Layout.fillWidth: true
            BotaoTexto {
                objectName: "mesAnterior"
                text: "‹"
                enabled: d.podeVoltar
                onClicked: d.mover(-1)
            }
            Texto {
                objectName: "tituloMes"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                estilo: AppTheme.textos.titleMedium
                text: {
                    const nome = Qt.locale("pt_BR").standaloneMonthName(d.mesVisto, Locale.LongFormat)
                    return nome.charAt(0).toUpperCase() + nome.slice(1) + " de " + d.anoVisto
                }
            }
            BotaoTexto {
                objectName: "mesSeguinte"
                text: "›"
                enabled: d.podeAvancar
                onClicked: d.mover(1)
            }
        }
        DayOfWeekRow {
            id: semana
            Layout.fillWidth: true
            delegate: Text {
                required property string shortName
                text: shortName.charAt(0).toUpperCase()
                horizontalAlignment: Text.AlignHCenter
                color: AppTheme.cores.textoSecundario
                font.family: AppTheme.familiaTexto
                font.pixelSize: 12
                font.weight: 700
            }
        }
        // Six weeks from the week's first day (Sunday in Portuguese), never
        // starting on the 1st, so some days of the month before show. A grid
        // of its own rather than MonthGrid, which sets a context property on
        // each of its days: a day made by a bound delegate has no context of
        // its own to take it, and Qt warned once a day.
        T.Control {
            id: grade
            objectName: "grade"
            Layout.fillWidth: true
            readonly property int month: d.mesVisto
            readonly property int year: d.anoVisto
            // The first day shown, as the UTC milliseconds of its midnight.
            readonly property double inicio: {
                const primeiroDoMes = new Date(Date.UTC(year, month, 1))
                const antes = (primeiroDoMes.getUTCDay() - Qt.locale("pt_BR").firstDayOfWeek + 7) % 7
                return primeiroDoMes.getTime() - (antes === 0 ? 7 : antes) * 86400000
            }
            implicitWidth: celulas.implicitWidth + leftPadding + rightPadding
            implicitHeight: celulas.implicitHeight + topPadding + bottomPadding
            activeFocusOnTab: true
            Accessible.role: Accessible.Table
            Accessible.name: "Dias de " + Qt.locale("pt_BR").standaloneMonthName(d.mesVisto, Locale.LongFormat)
            Keys.onPressed: (evento) => {
                d.teclado = true
                switch (evento.key) {
                case Qt.Key_Left: d.moverCursor(-1); break
                case Qt.Key_Right: d.moverCursor(1); break
                case Qt.Key_Up: d.moverCursor(-7); break
                case Qt.Key_Down: d.moverCursor(7); break
                case Qt.Key_PageUp: if (d.podeVoltar) d.moverCursor(-30); break
                case Qt.Key_PageDown: if (d.podeAvancar) d.moverCursor(30); break
                case Qt.Key_Return:
                case Qt.Key_Enter:
                case Qt.Key_Space:
                    if (d.permitido(d.cursor.ano, d.cursor.mes, d.cursor.dia))
                        d.tocar(d.cursor.ano, d.cursor.mes, d.cursor.dia)
                    break
                default:
                    return
                }
                evento.accepted = true
            }
            Grid {
                id: celulas
                objectName: "celulas"
                x: grade.leftPadding
                y: grade.topPadding
                rows: 6
                columns: 7
                rowSpacing: 6
                columnSpacing: 6
                Repeater {
                    model: 42
                    delegate: Item {
                        id: dia
                        required property int index
                        // Its midnight in UTC: calendar arithmetic no zone shifts.
                        readonly property double meiaNoite: grade.inicio + index * 86400000
                        readonly property int day: new Date(meiaNoite).getUTCDate()
                        readonly property int month: new Date(meiaNoite).getUTCMonth()
                        readonly property int year: new Date(meiaNoite).getUTCFullYear()
                        readonly property bool doMes: month === grade.month
                        readonly property bool pode: doMes && d.permitido(year, month + 1, day)
                        readonly property int marca: doMes ? d.marca(year, month + 1, day) : 0
                        readonly property bool escolhido: marca === 1
                        readonly property bool noCursor: doMes && d.cursor.ano === year
                                                         && d.cursor.mes === month + 1 && d.cursor.dia === day
                        objectName: doMes ? "dia_" + day : ""
                        implicitWidth: 40
                        implicitHeight: 40
                        Accessible.role: Accessible.Button
                        Accessible.name: doMes ? d.nomeDoDia(year, month + 1, day) : ""
                        Accessible.ignored: !doMes
                        Accessible.selectable: true
                        Accessible.selected: escolhido
                        Accessible.onPressAction: if (dia.pode) d.tocar(dia.year, dia.month + 1, dia.day)
                        // A tap on the day itself.
                        TapHandler {
                            onTapped: if (dia.pode) d.tocar(dia.year, dia.month + 1, dia.day)
                        }
                        Rectangle {
                            // A day inside the range.
                            anchors.fill: parent
                            anchors.topMargin: 2
                            anchors.bottomMargin: 2
                            visible: dia.marca === 2
                            color: AppTheme.cores.primariaSuave
                        }
                        Rectangle {
                            anchors.centerIn: parent
                            width: 36
                            height: 36
                            radius: 18
                            color: dia.escolhido ? AppTheme.cores.primaria : "transparent"
                            AnelFoco { ativo: grade.activeFocus && (grade.visualFocus || d.teclado) && dia.noCursor; raio: 18 }
                        }
                        Text {
                            anchors.centerIn: parent
                            text: dia.day
                            visible: dia.doMes
                            opacity: dia.pode ? 1 : 0.35
                            color: dia.escolhido ? AppTheme.cores.sobrePrimaria : AppTheme.cores.texto
                            font.family: AppTheme.familiaTexto
                            font.pixelSize: 14
                            font.weight: dia.escolhido ? 800 : 600
                        }
                    }
                }
            }
        }
    }
    // The calendar in Portuguese whatever the process's default locale.
    Binding { target: semana; property: "locale"; value: Qt.locale("pt_BR") }
    Binding { target: grade; property: "locale"; value: Qt.locale("pt_BR") }
    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null
        padding: 12
        BotaoTexto { text: "Cancelar"; onClicked: d.reject() }
        BotaoTexto {
            objectName: "okData"
            text: "OK"
            enabled: d.temInicio
            onClicked: d.accept()
        }
    }
    onAccepted: {
        if (!intervalo) {
            escolhida(selecionada.ano, selecionada.mes, selecionada.dia)
        } else if (temInicio) {
            const fim = fimSelecionado ?? selecionada
            intervaloEscolhido(selecionada.ano, selecionada.mes, selecionada.dia,
                               fim.ano, fim.mes, fim.dia)
        }
    }
}
