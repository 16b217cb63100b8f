import QtQuick
import Vallora.Telas.Precos
import Vallora.Nucleo
import Vallora.Ui

// The intro line: what the table is, or since when the one in force counts.
Texto {
    required property PrecosViewModel viewModel
    objectName: "avisoTabela"
    estilo: AppTheme.textos.bodyMedium
    color: AppTheme.cores.textoSecundario
    wrapMode: Text.Wrap
    text: viewModel.temVigente
          ? "Tabela em uso desde " + viewModel.vigenteDesde + ". Se mudar os preços, os novos valem para quem entrar depois; quem já está no pátio paga pelos preços de quando entrou."
          : "Defina como cobrar. O estacionamento tem uma tabela só, que vale para carros e motos."
}
