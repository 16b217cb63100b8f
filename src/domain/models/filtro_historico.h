#pragma once

// The criteria of the history search.

#include "domain/models/instante.h"

#include <QString>
#include <optional>

namespace vallora {

struct FiltroHistorico {
    // Informed entry at or after `inicio` and before `fim`.
    std::optional<Instante> inicio;
    std::optional<Instante> fim;
    // A plate fragment as typed; the search normalises it, and an empty
    // result means no plate criterion.
    QString placa;
    std::optional<QString> vagaId;
    // Entry or exit registered by this user.
    std::optional<QString> usuarioId;

    friend bool operator==(const FiltroHistorico&, const FiltroHistorico&) = default;
};

} // namespace vallora
