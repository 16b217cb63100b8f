import QtQuick
import QtQuick.Layouts
import Vallora.Telas.Dashboard
import Vallora.Nucleo
import Vallora.Ui

// The long-stay and price-table notices.
ColumnLayout {
    id: avisos
    required property DashboardViewModel viewModel
    spacing: 12
    AvisoBanner {
        objectName: "avisoPermanencia"
        Layout.fillWidth: true
        visible: avisos.viewModel.avisoPermanencia !== ""
        tipo: TipoAviso.erro
        icone: "timer"
        titulo: avisos.viewModel.avisoPermanencia
    }
    AvisoBanner {
        objectName: "avisoSemTabela"
        Layout.fillWidth: true
        visible: avisos.viewModel.semTabelaPreco
        tipo: TipoAviso.alerta
        icone: "payments"
        titulo: "Tabela de preços não configurada"
        detalhe: avisos.viewModel.ehDono ? "Sem ela, as saídas ficam com valor R$ 0,00."
                                         : "As saídas ficarão com valor R$ 0,00. Avise o dono."
        rotuloAcao: avisos.viewModel.ehDono ? "Configurar" : ""
        onTocado: avisos.viewModel.abrirPrecos()
    }
}
