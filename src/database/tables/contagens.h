/*
 * Describes the table of head counts and gives its record two derived readings. One column list
 * feeds the record, companion and definition, and `Tabela` works from the definition. `situacao`
 * compares `contados` with `esperados`, and `resumoDivergencia` words that result, so both follow
 * the fields as they stand at the call.
 */
#pragma once

// The blind head counts of the yard (`contagens`).

#include "database/tabela.h"
#include "domain/enums/enums.h"

namespace vallora {

// `esperados` is stored beside `contados`, so a count is judged against the figure saved with it:
// 10 counted of 12 expected reads "Faltam 2", and 15 of 12 reads "Sobram 3".
#define VALLORA_COLUNAS_CONTAGENS(X)                                                               \
    VALLORA_COLUNAS_BASE(X)                                                                        \
    X(estacionamentoId, "estacionamento_id", QString, "", "REFERENCES estacionamentos (id)", -1,   \
      -1, 8)                                                                                       \
    X(usuarioId, "usuario_id", QString, "", "", -1, -1, 8)                                         \
    X(contadoEm, "contado_em", Instante, "", "", -1, -1, 8)                                        \
    X(contados, "contados", qint64, "", "", -1, -1, 8)                                             \
    X(esperados, "esperados", qint64, "", "", -1, -1, 8)                                           \
    X(observacao, "observacao", std::optional<QString>, "", "", -1, -1, 8)

struct ContagensCompanion;
struct Contagens;

struct Contagem {
    VALLORA_REGISTRO(Contagem, ContagensCompanion, Contagens, VALLORA_COLUNAS_CONTAGENS)

    // The count against what the system expected (`DivergenciaContagem`).
    SituacaoContagem situacao() const;
    // "Confere", "Faltam 2" or "Sobram 3".
    QString resumoDivergencia() const;
};

struct ContagensCompanion {
    VALLORA_COMPANION(ContagensCompanion, Contagem, Contagens, VALLORA_COLUNAS_CONTAGENS)
};

struct Contagens : EntidadeBase {
    VALLORA_DEFINICAO(Contagens, Contagem, ContagensCompanion, "contagens", 8,
                      VALLORA_COLUNAS_CONTAGENS)
};

using ContagensTable = Tabela<Contagens>;

} // namespace vallora
