#pragma once

// The amount to charge for a stay, from the price configuration in force at
// its entry. Pure and stateless: the same inputs always give the same amount.

#include "domain/models/instante.h"
#include "domain/precos/configuracao_preco.h"

#include <QtGlobal>

namespace vallora {

class CalculadoraPreco {
public:
    // The amount in cents of a stay of `permanencia` (exit minus entry) that
    // entered at `entrada` (converted to local time for the overnight rule).
    // A configuration that did not pass `validar` may still arrive from
    // another device: a fraction shorter than one minute and an overnight rule
    // whose window cannot be placed on the clock are then left out, and
    // amounts stop at the largest value instead of overflowing.
    static qint64 calcular(const ConfiguracaoPreco& configuracao, Duracao permanencia,
                           const Instante& entrada);
    // The charged minutes: whole seconds of the stay, divided by 60 and
    // rounded up; 0 for a negative stay.
    static qint64 minutosCobrados(Duracao permanencia);

private:
    static qint64 _porTempo(const ConfiguracaoPreco& configuracao, qint64 minutos);
    static qint64 _parcial(const ConfiguracaoPreco& configuracao, qint64 minutos,
                           qint64 semRegraCobra = 0);
};

} // namespace vallora
