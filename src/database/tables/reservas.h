/*
 * Declares the reservations table from one column list, expanded into row, companion and
 * definition, and gives the row its questions about time. The status is not a column: it is worked
 * out at each call from inicio, fim and cancelada, so the same row answers differently as t
 * advances.
 */
#pragma once

// The spot reservations (`reservas_vaga`).

#include "database/tabela.h"

namespace vallora {

// An empty fim means the reservation has no end, so code that reads it must handle that case;
// inicio has no empty state.
#define VALLORA_COLUNAS_RESERVAS_VAGA(X)                                                           \
    VALLORA_COLUNAS_BASE(X)                                                                        \
    X(estacionamentoId, "estacionamento_id", QString, "", "REFERENCES estacionamentos (id)", -1,   \
      -1, 9)                                                                                       \
    X(vagaId, "vaga_id", QString, "", "REFERENCES vagas (id)", -1, -1, 9)                          \
    X(nome, "nome", QString, "", "", 1, 80, 9)                                                     \
    X(telefone, "telefone", std::optional<QString>, "", "", -1, -1, 9)                             \
    X(placa, "placa", std::optional<QString>, "", "", -1, -1, 9)                                   \
    X(inicio, "inicio", Instante, "", "", -1, -1, 9)                                               \
    X(fim, "fim", std::optional<Instante>, "", "", -1, -1, 9)                                      \
    X(observacao, "observacao", std::optional<QString>, "", "", -1, -1, 9)                         \
    X(cancelada, "cancelada", bool, "0", "", -1, -1, 9)

struct ReservasVagaCompanion;
struct ReservasVaga;

struct ReservaVaga {
    VALLORA_REGISTRO(ReservaVaga, ReservasVagaCompanion, ReservasVaga,
                     VALLORA_COLUNAS_RESERVAS_VAGA)

    // The time status of the reservation (`VigenciaReserva`). The period
    // includes `inicio` and excludes `fim`.
    bool vigenteEm(const Instante& t) const;
    // False at t equal to inicio, when the reservation already counts as current, and false once
    // cancelled.
    bool futuraEm(const Instante& t) const;
    // True for a cancelled reservation even before its inicio; otherwise an empty fim keeps this
    // false for any t. As long as fim is not before inicio, exactly one of the three status
    // methods holds at a given t.
    bool encerradaEm(const Instante& t) const;
    // Whether the period overlaps [inicio, fim) (no `fim`: open-ended).
    // Cancellation is not considered.
    bool sobrepoe(const Instante& outroInicio, const std::optional<Instante>& outroFim) const;
};

struct ReservasVagaCompanion {
    VALLORA_COMPANION(ReservasVagaCompanion, ReservaVaga, ReservasVaga,
                      VALLORA_COLUNAS_RESERVAS_VAGA)
};

struct ReservasVaga : EntidadeBase {
    VALLORA_DEFINICAO(ReservasVaga, ReservaVaga, ReservasVagaCompanion, "reservas_vaga", 9,
                      VALLORA_COLUNAS_RESERVAS_VAGA)
};

using ReservasVagaTable = Tabela<ReservasVaga>;

} // namespace vallora
