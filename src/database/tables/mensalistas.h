/*
 * Describes the customers and the payments that point to them through `mensalista_id`, so one
 * customer can have many payment rows. Each column list starts with the base columns and supplies
 * the record, companion and definition of its table with the same fields. `Tabela` builds on the
 * definition, and its integrity check refuses at compile time a record or companion that belongs
 * to another definition.
 */
#pragma once

// The monthly customers (`mensalistas`) and their payments
// (`pagamentos_mensalidade`).

#include "database/tabela.h"

namespace vallora {

// `placa` and `vagaId` are optional, so a customer can exist without a plate or an assigned space;
// SQLite doesn't check a NULL foreign key, so an empty `vaga_id` satisfies its reference.
// `valorMensal` is an integer and can't hold a fraction. `ativo` has the default 1.
#define VALLORA_COLUNAS_MENSALISTAS(X)                                                             \
    VALLORA_COLUNAS_BASE(X)                                                                        \
    X(estacionamentoId, "estacionamento_id", QString, "", "REFERENCES estacionamentos (id)", -1,   \
      -1, 6)                                                                                       \
    X(nome, "nome", QString, "", "", 1, 80, 6)                                                     \
    X(telefone, "telefone", std::optional<QString>, "", "", -1, -1, 6)                             \
    X(placa, "placa", std::optional<QString>, "", "", -1, -1, 6)                                   \
    X(vagaId, "vaga_id", std::optional<QString>, "", "REFERENCES vagas (id)", -1, -1, 6)           \
    X(valorMensal, "valor_mensal", qint64, "", "", -1, -1, 6)                                      \
    X(diaVencimento, "dia_vencimento", qint64, "", "", -1, -1, 6)                                  \
    X(ativo, "ativo", bool, "1", "", -1, -1, 6)

struct MensalistasCompanion;
struct Mensalistas;

struct Mensalista {
    VALLORA_REGISTRO(Mensalista, MensalistasCompanion, Mensalistas, VALLORA_COLUNAS_MENSALISTAS)
};

struct MensalistasCompanion {
    VALLORA_COMPANION(MensalistasCompanion, Mensalista, Mensalistas, VALLORA_COLUNAS_MENSALISTAS)
};

struct Mensalistas : EntidadeBase {
    VALLORA_DEFINICAO(Mensalistas, Mensalista, MensalistasCompanion, "mensalistas", 6,
                      VALLORA_COLUNAS_MENSALISTAS)
};

using MensalistasTable = Tabela<Mensalistas>;

// `valor` is stored with the payment itself, so a later change to the customer's `valorMensal`
// leaves existing payments as they were. `anulado` is a flag on the row with the default 0, so a
// voided payment can stay in the table, and code that adds up payments has to look at the flag.
#define VALLORA_COLUNAS_PAGAMENTOS_MENSALIDADE(X)                                                  \
    VALLORA_COLUNAS_BASE(X)                                                                        \
    X(mensalistaId, "mensalista_id", QString, "", "REFERENCES mensalistas (id)", -1, -1, 6)        \
    X(competencia, "competencia", QString, "", "", 7, 7, 6)                                        \
    X(valor, "valor", qint64, "", "", -1, -1, 6)                                                   \
    X(pagoEm, "pago_em", Instante, "", "", -1, -1, 6)                                              \
    X(anulado, "anulado", bool, "0", "", -1, -1, 6)

struct PagamentosMensalidadeCompanion;
struct PagamentosMensalidade;

struct PagamentoMensalidade {
    VALLORA_REGISTRO(PagamentoMensalidade, PagamentosMensalidadeCompanion, PagamentosMensalidade,
                     VALLORA_COLUNAS_PAGAMENTOS_MENSALIDADE)
};

struct PagamentosMensalidadeCompanion {
    VALLORA_COMPANION(PagamentosMensalidadeCompanion, PagamentoMensalidade, PagamentosMensalidade,
                      VALLORA_COLUNAS_PAGAMENTOS_MENSALIDADE)
};

struct PagamentosMensalidade : EntidadeBase {
    VALLORA_DEFINICAO(PagamentosMensalidade, PagamentoMensalidade, PagamentosMensalidadeCompanion,
                      "pagamentos_mensalidade", 6, VALLORA_COLUNAS_PAGAMENTOS_MENSALIDADE)
};

using PagamentosMensalidadeTable = Tabela<PagamentosMensalidade>;

} // namespace vallora
