import QtQuick
import Vallora.Nucleo

// A whole-number field: digits only, the numeric keyboard, the unit as its
// suffix ("min").
//     CampoNumero { valor: viewModel.tolerancia; onEditado: (t) => viewModel.tolerancia = t; rotulo: "Grátis se sair em até"; sufixo: "min" }
CampoTexto {
    filtro: "inteiro"
    inputMethodHints: Qt.ImhDigitsOnly
}
