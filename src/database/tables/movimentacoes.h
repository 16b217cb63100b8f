/*
 * Describes the stays, each tying a lot, a space and a vehicle together with its entry and exit
 * data. The column list feeds the record, companion and definition, and `Tabela` reads and checks
 * rows through the definition. Whether a stay is open isn't stored: `aberta` derives it from one
 * exit time, so writing or clearing that field changes the answer.
 */
#pragma once

// The stays in the yard (`movimentacoes`). A movement is open while
// `saidaRegistradaEm` is empty.

#include "database/tabela.h"
#include "domain/enums/enums.h"

namespace vallora {

// Entry and exit each have an informed and a registered time, kept apart. The exit times,
// `valorCobrado`, `tabelaPrecoId` and `autorSaidaId` are optional, so a row can be written at
// entry and completed later. Nothing in the types makes these fields change together, so code that
// closes a stay has to set each one it needs. `cor` is optional too.
#define VALLORA_COLUNAS_MOVIMENTACOES(X)                                                           \
    VALLORA_COLUNAS_BASE(X)                                                                        \
    X(estacionamentoId, "estacionamento_id", QString, "", "REFERENCES estacionamentos (id)", -1,   \
      -1, 1)                                                                                       \
    X(vagaId, "vaga_id", QString, "", "REFERENCES vagas (id)", -1, -1, 1)                          \
    X(veiculoId, "veiculo_id", QString, "", "REFERENCES veiculos (id)", -1, -1, 1)                 \
    X(entradaInformadaEm, "entrada_informada_em", Instante, "", "", -1, -1, 1)                     \
    X(entradaRegistradaEm, "entrada_registrada_em", Instante, "", "", -1, -1, 1)                   \
    X(saidaInformadaEm, "saida_informada_em", std::optional<Instante>, "", "", -1, -1, 1)          \
    X(saidaRegistradaEm, "saida_registrada_em", std::optional<Instante>, "", "", -1, -1, 1)        \
    X(valorCobrado, "valor_cobrado", std::optional<qint64>, "", "", -1, -1, 1)                     \
    X(tabelaPrecoId, "tabela_preco_id", std::optional<QString>, "",                                \
      "REFERENCES tabelas_preco (id)", -1, -1, 1)                                                  \
    X(origemEntrada, "origem_entrada", OrigemEntrada, "", "", -1, -1, 1)                           \
    X(autorEntradaId, "autor_entrada_id", QString, "", "", -1, -1, 1)                              \
    X(autorSaidaId, "autor_saida_id", std::optional<QString>, "", "", -1, -1, 1)                   \
    X(cor, "cor", std::optional<CorVeiculo>, "", "", -1, -1, 12)

struct MovimentacoesCompanion;
struct Movimentacoes;

// A row with `saidaInformadaEm` set but `saidaRegistradaEm` empty still counts as open.
struct Movimentacao {
    VALLORA_REGISTRO(Movimentacao, MovimentacoesCompanion, Movimentacoes,
                     VALLORA_COLUNAS_MOVIMENTACOES)

    // Still in the yard: no exit recorded.
    bool aberta() const { return !saidaRegistradaEm.has_value(); }
};

struct MovimentacoesCompanion {
    VALLORA_COMPANION(MovimentacoesCompanion, Movimentacao, Movimentacoes,
                      VALLORA_COLUNAS_MOVIMENTACOES)
};

struct Movimentacoes : EntidadeBase {
    VALLORA_DEFINICAO(Movimentacoes, Movimentacao, MovimentacoesCompanion, "movimentacoes", 1,
                      VALLORA_COLUNAS_MOVIMENTACOES)
};

using MovimentacoesTable = Tabela<Movimentacoes>;

} // namespace vallora
