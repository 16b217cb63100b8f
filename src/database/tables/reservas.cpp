/*
 * Places a reservation relative to an instant or to another period, taking periods as half-open
 * and a missing end as endless.
 */
#include "database/tables/reservas.h"

namespace vallora {

bool ReservaVaga::vigenteEm(const Instante& t) const {
    return !cancelada && !inicio.depoisDe(t) && (!fim || t.antesDe(*fim));
}

bool ReservaVaga::futuraEm(const Instante& t) const {
    return !cancelada && inicio.depoisDe(t);
}

bool ReservaVaga::encerradaEm(const Instante& t) const {
    if (cancelada)
        return true;
    return fim && !t.antesDe(*fim);
}

bool ReservaVaga::sobrepoe(const Instante& outroInicio,
                           const std::optional<Instante>& outroFim) const {
    // With fim at 10:00, a period starting at 10:00 does not overlap.
    if (fim && !fim->depoisDe(outroInicio))
        return false;
    if (outroFim && !outroFim->depoisDe(inicio))
        return false;
    return true;
}

} // namespace vallora
