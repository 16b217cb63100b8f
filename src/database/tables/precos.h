/*
 * Declares two tables through column lists. Each list macro is expanded three times, into a row
 * struct, its companion and its table definition, so the three agree on their columns. The rules
 * table refers to the versions table by foreign key, which ties each rule to one price version.
 */
#pragma once

// The price versions (`tabelas_preco`) and their rules (`faixas_preco`).

#include "database/tabela.h"
#include "domain/enums/enums.h"

namespace vallora {

// Adding or removing an X entry here changes all three structs at once. Every line except the last
// must end in a backslash, and a // comment inside the list would swallow the entries after it, so
// notes belong above the macro.
#define VALLORA_COLUNAS_TABELAS_PRECO(X)                                                           \
    VALLORA_COLUNAS_BASE(X)                                                                        \
    X(estacionamentoId, "estacionamento_id", QString, "", "REFERENCES estacionamentos (id)", -1,   \
      -1, 1)                                                                                       \
    X(versao, "versao", qint64, "", "", -1, -1, 1)                                                 \
    X(toleranciaMinutos, "tolerancia_minutos", qint64, "0", "", -1, -1, 1)                         \
    X(vigenteDesde, "vigente_desde", Instante, "", "", -1, -1, 1)

// Declared ahead because the row struct's macro names both types before either is defined.
struct TabelasPrecoCompanion;
struct TabelasPreco;

struct TabelaPreco {
    VALLORA_REGISTRO(TabelaPreco, TabelasPrecoCompanion, TabelasPreco,
                     VALLORA_COLUNAS_TABELAS_PRECO)
};

struct TabelasPrecoCompanion {
    VALLORA_COMPANION(TabelasPrecoCompanion, TabelaPreco, TabelasPreco,
                      VALLORA_COLUNAS_TABELAS_PRECO)
};

struct TabelasPreco : EntidadeBase {
    VALLORA_DEFINICAO(TabelasPreco, TabelaPreco, TabelasPrecoCompanion, "tabelas_preco", 1,
                      VALLORA_COLUNAS_TABELAS_PRECO)
};

using TabelasPrecoTable = Tabela<TabelasPreco>;

// minutoFinal and intervaloMinutos are optional, so test them before reading: an empty one is
// distinct from 0. minutoInicial is a plain integer and has no empty state.
#define VALLORA_COLUNAS_FAIXAS_PRECO(X)                                                            \
    VALLORA_COLUNAS_BASE(X)                                                                        \
    X(tabelaPrecoId, "tabela_preco_id", QString, "", "REFERENCES tabelas_preco (id)", -1, -1, 1)   \
    X(ordem, "ordem", qint64, "", "", -1, -1, 1)                                                   \
    X(tipo, "tipo", TipoFaixaPreco, "", "", -1, -1, 1)                                             \
    X(minutoInicial, "minuto_inicial", qint64, "0", "", -1, -1, 1)                                 \
    X(minutoFinal, "minuto_final", std::optional<qint64>, "", "", -1, -1, 1)                       \
    X(intervaloMinutos, "intervalo_minutos", std::optional<qint64>, "", "", -1, -1, 1)             \
    X(valor, "valor", qint64, "", "", -1, -1, 1)

struct FaixasPrecoCompanion;
struct FaixasPreco;

struct FaixaPreco {
    VALLORA_REGISTRO(FaixaPreco, FaixasPrecoCompanion, FaixasPreco, VALLORA_COLUNAS_FAIXAS_PRECO)
};

struct FaixasPrecoCompanion {
    VALLORA_COMPANION(FaixasPrecoCompanion, FaixaPreco, FaixasPreco, VALLORA_COLUNAS_FAIXAS_PRECO)
};

struct FaixasPreco : EntidadeBase {
    VALLORA_DEFINICAO(FaixasPreco, FaixaPreco, FaixasPrecoCompanion, "faixas_preco", 1,
                      VALLORA_COLUNAS_FAIXAS_PRECO)
};

using FaixasPrecoTable = Tabela<FaixasPreco>;

} // namespace vallora
