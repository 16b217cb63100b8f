/*
 * Declares the shifts table from one column list that feeds the row, companion and definition
 * structs. Opening data are required fields, while the closing data are optional and can stay
 * empty, so one row can describe a shift both before and after it is closed.
 */
#pragma once

// The work shifts (`turnos`). A shift is open while `fechadoEm` is empty.

#include "database/tabela.h"

namespace vallora {

// The totals and valorInformado are optional integers, so an empty value (nothing recorded)
// differs from a recorded 0. Keep that difference when reading them, for instance by not replacing
// empty with 0.
#define VALLORA_COLUNAS_TURNOS(X)                                                                  \
    VALLORA_COLUNAS_BASE(X)                                                                        \
    X(estacionamentoId, "estacionamento_id", QString, "", "REFERENCES estacionamentos (id)", -1,   \
      -1, 7)                                                                                       \
    X(usuarioId, "usuario_id", QString, "", "", -1, -1, 7)                                         \
    X(abertoEm, "aberto_em", Instante, "", "", -1, -1, 7)                                          \
    X(fechadoEm, "fechado_em", std::optional<Instante>, "", "", -1, -1, 7)                         \
    X(fechadoPorId, "fechado_por_id", std::optional<QString>, "", "", -1, -1, 7)                   \
    X(totalEntradas, "total_entradas", std::optional<qint64>, "", "", -1, -1, 7)                   \
    X(totalSaidas, "total_saidas", std::optional<qint64>, "", "", -1, -1, 7)                       \
    X(totalCobrado, "total_cobrado", std::optional<qint64>, "", "", -1, -1, 7)                     \
    X(valorInformado, "valor_informado", std::optional<qint64>, "", "", -1, -1, 7)                 \
    X(observacao, "observacao", std::optional<QString>, "", "", -1, -1, 7)

struct TurnosCompanion;
struct Turnos;

// Whether a shift is open depends on fechadoEm alone; filling fechadoPorId or the totals leaves it
// open.
struct Turno {
    VALLORA_REGISTRO(Turno, TurnosCompanion, Turnos, VALLORA_COLUNAS_TURNOS)

    bool aberto() const { return !fechadoEm.has_value(); }
};

struct TurnosCompanion {
    VALLORA_COMPANION(TurnosCompanion, Turno, Turnos, VALLORA_COLUNAS_TURNOS)
};

struct Turnos : EntidadeBase {
    VALLORA_DEFINICAO(Turnos, Turno, TurnosCompanion, "turnos", 7, VALLORA_COLUNAS_TURNOS)
};

using TurnosTable = Tabela<Turnos>;

} // namespace vallora
