pragma ComponentBehavior: Bound
import QtQuick
import Vallora.Telas.Movimentacao
import Vallora.Nucleo
import Vallora.Ui

// The movement's audit events, newest first, without the entity's name.
Column {
    id: trilha
    required property MovimentacaoViewModel viewModel
    objectName: "trilha"
    Repeater {
        model: trilha.viewModel.linhasEventos
        delegate: ItemEventoAuditoria {
            required evento
            width: trilha.width
        }
    }
}
