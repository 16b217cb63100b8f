/*
 * Declares the spots table from one column list shared by the row, companion and definition
 * structs. A spot carries its place and size as floating-point columns next to its vehicle type,
 * category and state flags, so drawing data and business data live in the same row.
 */
#pragma once

// The parking spots (`vagas`), the walk-in spot included.

#include "database/tabela.h"
#include "domain/enums/enums.h"

namespace vallora {

// The text 'comum' carries its own single quotes inside the C++ string because SQL needs them
// around a text literal, while numeric texts such as 0 and 0.0 go bare. bloqueada, removida and
// avulsa are separate booleans, so a row can have several of them set together.
#define VALLORA_COLUNAS_VAGAS(X)                                                                   \
    VALLORA_COLUNAS_BASE(X)                                                                        \
    X(estacionamentoId, "estacionamento_id", QString, "", "REFERENCES estacionamentos (id)", -1,   \
      -1, 1)                                                                                       \
    X(identificador, "identificador", QString, "", "", 1, 12, 1)                                   \
    X(tipo, "tipo", TipoVeiculo, "", "", -1, -1, 1)                                                \
    X(x, "x", double, "", "", -1, -1, 1)                                                           \
    X(y, "y", double, "", "", -1, -1, 1)                                                           \
    X(largura, "largura", double, "", "", -1, -1, 1)                                               \
    X(altura, "altura", double, "", "", -1, -1, 1)                                                 \
    X(rotacao, "rotacao", double, "0.0", "", -1, -1, 1)                                            \
    X(bloqueada, "bloqueada", bool, "0", "", -1, -1, 1)                                            \
    X(categoria, "categoria", CategoriaVaga, "'comum'", "", -1, -1, 4)                             \
    X(removida, "removida", bool, "0", "", -1, -1, 1)                                              \
    X(avulsa, "avulsa", bool, "0", "", -1, -1, 10)

struct VagasCompanion;
struct Vagas;

struct Vaga {
    VALLORA_REGISTRO(Vaga, VagasCompanion, Vagas, VALLORA_COLUNAS_VAGAS)
};

struct VagasCompanion {
    VALLORA_COMPANION(VagasCompanion, Vaga, Vagas, VALLORA_COLUNAS_VAGAS)
};

struct Vagas : EntidadeBase {
    VALLORA_DEFINICAO(Vagas, Vaga, VagasCompanion, "vagas", 1, VALLORA_COLUNAS_VAGAS)
};

using VagasTable = Tabela<Vagas>;

} // namespace vallora
