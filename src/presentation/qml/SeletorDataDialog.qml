pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Nucleo

// A date picker on MonthGrid: days outside primeiro..ultimo cannot be chosen.
// Dates are {ano, mes (1-12), dia}.
DialogoApp {
    id: d
    title: "Selecionar data"
    property var primeiro: ({ano: 2000, mes: 1, dia: 1})
    property var ultimo: ({ano: 2100, mes: 12, dia: 31})
    property var selecionada: primeiro
    property int mesVisto: selecionada.mes - 1  // 0-11, as MonthGrid counts
    property int anoVisto: selecionada.ano
    signal escolhida(int ano, int mes, int dia)

    function chave(a, m, dd) { return a * 10000 + m * 100 + dd }
    function permitido(a, m, dd) {
        const k = chave(a, m, dd)
        return k >= chave(primeiro.ano, primeiro.mes, primeiro.dia)
               && k <= chave(ultimo.ano, ultimo.mes, ultimo.dia)
    }
    function abrirEm(p, u, inicial) {
        primeiro = p
        ultimo = u
        selecionada = inicial
        mesVisto = inicial.mes - 1
        anoVisto = inicial.ano
        open()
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
        MonthGrid {
            id: grade
            objectName: "grade"
            Layout.fillWidth: true
            month: d.mesVisto
            year: d.anoVisto
            delegate: Item {
                id: dia
                required property int day
                required property int month
                required property int year
                readonly property bool doMes: month === grade.month
                readonly property bool pode: doMes && d.permitido(year, month + 1, day)
                readonly property bool escolhido: doMes && d.selecionada.ano === year
                                                  && d.selecionada.mes === month + 1
                                                  && d.selecionada.dia === day
                objectName: doMes ? "dia_" + day : ""
                implicitWidth: 40
                implicitHeight: 40
                // The day's own roles: MonthGrid's clicked(date) hands a JS
                // Date at UTC midnight, the day before west of Greenwich.
                TapHandler {
                    onTapped: if (dia.pode) d.selecionada = {ano: dia.year, mes: dia.month + 1, dia: dia.day}
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: 36
                    height: 36
                    radius: 18
                    color: dia.escolhido ? AppTheme.cores.primaria : "transparent"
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
    // The calendar in Portuguese whatever the process's default locale.
    Binding { target: semana; property: "locale"; value: Qt.locale("pt_BR") }
    Binding { target: grade; property: "locale"; value: Qt.locale("pt_BR") }
    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null
        padding: 12
        BotaoTexto { text: "Cancelar"; onClicked: d.reject() }
        BotaoTexto { objectName: "okData"; text: "OK"; onClicked: d.accept() }
    }
    onAccepted: escolhida(selecionada.ano, selecionada.mes, selecionada.dia)
}
