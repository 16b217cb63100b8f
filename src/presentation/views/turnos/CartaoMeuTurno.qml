import QtQuick
import QtQuick.Layouts
import Vallora.Telas.Turnos
import Vallora.Nucleo
import Vallora.Ui

// The signed-in user's own shift: "Abrir turno" while none is open, else its
// start, its live totals and "Fechar turno" on the primary container.
Rectangle {
    id: cartao
    required property TurnosViewModel viewModel
    // "Fechar turno" was pressed for this shift.
    signal fecharPedido(string turnoId)
    readonly property bool emTurno: viewModel.emTurno
    implicitHeight: coluna.implicitHeight + 40
    radius: 16
    color: emTurno ? AppTheme.esquema.primaryContainer : AppTheme.cores.superficie
    border.color: emTurno ? "transparent" : AppTheme.cores.borda
    border.width: 1
    readonly property color corTexto: emTurno ? AppTheme.esquema.onPrimaryContainer : AppTheme.cores.texto

    ColumnLayout {
        id: coluna
        x: 20
        y: 20
        width: parent.width - 40
        spacing: 8
        Texto {
            Layout.fillWidth: true
            text: cartao.emTurno ? "Turno aberto" : "Você não está em turno"
            font.family: AppTheme.familiaTexto
            font.pixelSize: 18
            font.weight: 800
            color: cartao.corTexto
            wrapMode: Text.Wrap
        }
        Texto {
            Layout.fillWidth: true
            visible: !cartao.emTurno
            text: "Abra o turno ao começar. Ao fechar, o app soma suas entradas, saídas e o valor cobrado. Registrar veículos não depende disso."
            color: AppTheme.cores.textoSecundario
            wrapMode: Text.Wrap
        }
        Texto {
            objectName: "meuDesde"
            Layout.fillWidth: true
            visible: cartao.emTurno
            text: cartao.viewModel.meuDesde
            color: cartao.corTexto
        }
        TotaisTurno {
            objectName: "meusTotais"
            Layout.fillWidth: true
            Layout.topMargin: 4
            visible: cartao.emTurno
            entradas: cartao.viewModel.meuEntradas
            saidas: cartao.viewModel.meuSaidas
            cobrado: cartao.viewModel.meuCobrado
            cor: cartao.corTexto
        }
        BotaoPreenchido {
            objectName: cartao.emTurno ? "fecharMeuTurno" : "abrirTurno"
            Layout.fillWidth: true
            Layout.topMargin: 8
            text: cartao.emTurno ? "Fechar turno" : "Abrir turno"
            enabled: !cartao.viewModel.abertura.ocupada
            onClicked: {
                if (cartao.emTurno)
                    cartao.fecharPedido(cartao.viewModel.meuTurnoId)
                else
                    cartao.viewModel.abrir()
            }
        }
    }
}
