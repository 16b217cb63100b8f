import QtQuick
import QtQuick.Layouts
import Vallora.Telas.Reservas
import Vallora.Nucleo
import Vallora.Ui

// The note and the three groups: in force now and upcoming (both
// cancellable), then the latest closed ones.
ColumnLayout {
    id: conteudo
    required property ReservasViewModel viewModel
    property bool grade: false
    signal cancelar(string reservaId)
    spacing: 0
    Texto {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: "A reserva só avisa quem registra a entrada. Ela não impede ninguém de usar a vaga."
        estilo: AppTheme.textos.bodySmall
        color: AppTheme.cores.textoSecundario
    }
    SecaoReservas {
        objectName: "valendo"
        Layout.fillWidth: true
        titulo: "Valendo agora"
        modelo: conteudo.viewModel.valendo
        cancelavel: true
        grade: conteudo.grade
        onCancelar: (id) => conteudo.cancelar(id)
    }
    SecaoReservas {
        objectName: "proximas"
        Layout.fillWidth: true
        titulo: "Próximas"
        modelo: conteudo.viewModel.proximas
        cancelavel: true
        grade: conteudo.grade
        onCancelar: (id) => conteudo.cancelar(id)
    }
    SecaoReservas {
        objectName: "encerradas"
        Layout.fillWidth: true
        titulo: "Encerradas"
        modelo: conteudo.viewModel.encerradas
        grade: conteudo.grade
    }
}
