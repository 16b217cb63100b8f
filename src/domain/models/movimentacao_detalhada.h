#pragma once

// A movement joined with what the screens show beside it.

#include "database/tables/movimentacoes.h"
#include "database/tables/vagas.h"
#include "database/tables/veiculos.h"

#include <optional>

namespace vallora {

struct MovimentacaoDetalhada {
    Movimentacao movimentacao;
    Veiculo veiculo;
    Vaga vaga;
    // The name of who registered the entry, or "—" when not found.
    QString autorEntradaNome;
    // Who registered the exit; none while in the yard or when not found.
    std::optional<QString> autorSaidaNome;

    // "sem vaga na planta" for the walk-in spot, else "na vaga A3".
    QString ondeEsta() const;
    // The signed span from the informed entry to `ate`.
    Duracao permanenciaAte(const Instante& ate) const;

    friend bool operator==(const MovimentacaoDetalhada&, const MovimentacaoDetalhada&) = default;
};

} // namespace vallora
