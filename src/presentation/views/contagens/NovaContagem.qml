import QtQuick
import QtQuick.Layouts
import Vallora.Telas.Contagens
import Vallora.Nucleo
import Vallora.Ui

// The blind count's form: the number counted and a note; the expected number
// is never shown here.
CartaoSecao {
    id: cartao
    required property ContagensViewModel viewModel
    titulo: "Nova contagem"
    subtitulo: "Percorra o pátio e conte os veículos. O app só mostra quantos ele esperava depois de você informar, para a conferência não ser influenciada."
    ColumnLayout {
        spacing: 12
        CampoNumero {
            id: campoContados
            objectName: "contados"
            Layout.fillWidth: true
            rotulo: "Veículos contados"
            erro: cartao.viewModel.erro
            valor: cartao.viewModel.contados
            onEditado: (t) => cartao.viewModel.contados = t
            Component.onCompleted: campoContados.campo.forceActiveFocus()
        }
        CampoTexto {
            objectName: "observacaoContagem"
            Layout.fillWidth: true
            rotulo: "Observação (opcional)"
            valor: cartao.viewModel.observacao
            onEditado: (t) => cartao.viewModel.observacao = t
        }
        BotaoPreenchido {
            objectName: "registrar"
            Layout.fillWidth: true
            text: "Registrar contagem"
            enabled: !cartao.viewModel.salvando
            onClicked: cartao.viewModel.registrar()
        }
    }
}
