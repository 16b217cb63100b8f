pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vallora.Nucleo
import Vallora.Ui

// One group of reservations under its title, nothing when it is empty:
// cards one under the other, or in a grid (`grade`, on computers). In a
// cancellable group each card has "Cancelar reserva".
ColumnLayout {
    id: secao
    property string titulo
    // The group's list model of reservation cards.
    property ModeloLista modelo: null
    property bool cancelavel: false
    property bool grade: false
    signal cancelar(string reservaId)
    visible: secao.modelo !== null && secao.modelo.quantidade > 0
    spacing: 8

    Texto {
        Layout.topMargin: 20
        text: secao.titulo
        estilo: AppTheme.textos.titleMedium
    }
    ColumnLayout {
        visible: !secao.grade
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: secao.grade ? null : secao.modelo
            delegate: CartaoReserva {
                Layout.fillWidth: true
                cancelavel: secao.cancelavel
                onCancelar: secao.cancelar(reservaId)
            }
        }
    }
    GradeCartoes {
        visible: secao.grade
        Layout.fillWidth: true
        larguraMinima: 340
        Repeater {
            model: secao.grade ? secao.modelo : null
            delegate: CartaoReserva {
                cancelavel: secao.cancelavel
                onCancelar: secao.cancelar(reservaId)
            }
        }
    }
}
