import QtQuick
import Vallora.Nucleo

// A money field: "R$ " before the amount, "0,00" while it is empty, the
// numeric keyboard; the digits typed are cents ("1.234,56", at most nine).
//     CampoMoeda { valor: viewModel.diaria; onEditado: (t) => viewModel.diaria = t; rotulo: "Valor da diária" }
CampoTexto {
    filtro: "moeda"
    prefixo: "R$ "
    exemplo: "0,00"
    inputMethodHints: Qt.ImhDigitsOnly
}
