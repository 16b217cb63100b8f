/*
 * Declares the vehicles table by expanding one column list into the row, companion and definition
 * structs.
 */
#pragma once

// The vehicles (`veiculos`): one row per plate.

#include "database/tabela.h"
#include "domain/enums/enums.h"

namespace vallora {

// The member name and the quoted column name are separate arguments, as in formatoPlaca and
// formato_placa, so renaming one does not rename the other. The enum types come from enums.h,
// which must be included before the structs expand this list.
#define VALLORA_COLUNAS_VEICULOS(X)                                                                \
    VALLORA_COLUNAS_BASE(X)                                                                        \
    X(placa, "placa", QString, "", "", 7, 7, 1)                                                    \
    X(tipo, "tipo", TipoVeiculo, "", "", -1, -1, 1)                                                \
    X(formatoPlaca, "formato_placa", FormatoPlaca, "", "", -1, -1, 1)

struct VeiculosCompanion;
struct Veiculos;

struct Veiculo {
    VALLORA_REGISTRO(Veiculo, VeiculosCompanion, Veiculos, VALLORA_COLUNAS_VEICULOS)
};

struct VeiculosCompanion {
    VALLORA_COMPANION(VeiculosCompanion, Veiculo, Veiculos, VALLORA_COLUNAS_VEICULOS)
};

struct Veiculos : EntidadeBase {
    VALLORA_DEFINICAO(Veiculos, Veiculo, VeiculosCompanion, "veiculos", 1, VALLORA_COLUNAS_VEICULOS)
};

using VeiculosTable = Tabela<Veiculos>;

} // namespace vallora
