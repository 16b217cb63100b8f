import QtQuick
import Vallora.Telas.Dashboard
import Vallora.Nucleo
import Vallora.Ui

// The network notice (computer layout, where the Windows diagnostics exist):
// what keeps the team's phones from reaching this computer, with "Como
// liberar".
AvisoBanner {
    id: aviso
    required property DashboardViewModel viewModel
    signal comoLiberar()
    objectName: "avisoRede"
    visible: viewModel.comDiagnostico && viewModel.problema >= 0
    tipo: TipoAviso.erro
    icone: "wifi_off"
    titulo: TextosRede.titulo(viewModel.problema)
    detalhe: TextosRede.detalhe(viewModel.problema)
    rotuloAcao: "Como liberar"
    onTocado: aviso.comoLiberar()
}
