#pragma once

// The live state of every spot (free, occupied by which movement, or
// blocked) and the counts per vehicle type that the dashboard and the floor
// plan show.

#include "database/tables/vagas.h"
#include "domain/enums/enums.h"
#include "domain/models/movimentacao_detalhada.h"

#include <QList>
#include <map>
#include <optional>

namespace vallora {

struct OcupacaoVaga {
    Vaga vaga;
    EstadoVaga estado = EstadoVaga::livre;
    std::optional<MovimentacaoDetalhada> movimentacao; // only when `ocupada`

    friend bool operator==(const OcupacaoVaga&, const OcupacaoVaga&) = default;
};

struct ContagemVagas {
    int livres = 0;
    int ocupadas = 0;
    int bloqueadas = 0;

    friend bool operator==(const ContagemVagas&, const ContagemVagas&) = default;
};

struct ResumoOcupacao {
    // Exactly `carro`, then `moto`.
    std::map<TipoVeiculo, ContagemVagas> porTipo;

    // All types added up.
    ContagemVagas geral() const;

    friend bool operator==(const ResumoOcupacao&, const ResumoOcupacao&) = default;
};

class Ocupacao {
public:
    // One entry per spot, in the order of `vagas`. A spot named by an open
    // movement is occupied (the later movement in `ativas` wins, and an
    // occupied spot shows as occupied even when blocked).
    static QList<OcupacaoVaga> calcular(const QList<Vaga>& vagas,
                                        const QList<MovimentacaoDetalhada>& ativas);
    static ResumoOcupacao resumir(const QList<OcupacaoVaga>& ocupacao);
};

} // namespace vallora
