/*
 * Derives a location text and a length of stay from the joined records alone.
 */
#include "domain/models/movimentacao_detalhada.h"

namespace vallora {

QString MovimentacaoDetalhada::ondeEsta() const {
    if (vaga.avulsa)
        return QStringLiteral("sem vaga na planta");
    return QStringLiteral("na vaga ") + vaga.identificador;
}

Duracao MovimentacaoDetalhada::permanenciaAte(const Instante& ate) const {
    // Negative when `ate` precedes the informed entry; the UTC flags play no part.
    return ate - movimentacao.entradaInformadaEm;
}

} // namespace vallora
