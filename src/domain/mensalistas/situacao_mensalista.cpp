/*
 * Adapts a stored customer to Adimplencia::calcular; the local date matters because near midnight
 * UTC may name another month.
 */
#include "domain/mensalistas/situacao_mensalista.h"

namespace vallora {

ResultadoAdimplencia situacaoEm(const MensalistaComPagamentos& m, QDate hoje) {
    return Adimplencia::calcular(m.mensalista.criadoEm.emFusoLocal().date(), m.competenciasPagas(),
                                 m.mensalista.diaVencimento, hoje);
}

} // namespace vallora
