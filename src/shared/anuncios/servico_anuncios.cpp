/*
 * Implements the observable advertising state and the message for an unavailable video.
 */
#include "shared/anuncios/servico_anuncios.h"

namespace vallora {

EstadoAnunciosObservavel::EstadoAnunciosObservavel(EstadoAnuncios inicial, QObject* pai)
    : QObject(pai)
    , _valor(std::move(inicial)) {}

void EstadoAnunciosObservavel::definir(const EstadoAnuncios& valor) {
    if (valor == _valor) {
        return;
    }
    // Stored before the signal, so a slot reading `valor()` already sees the new state.
    _valor = valor;
    emit alterado();
}

QString ServicoAnuncios::mensagemIndisponivel() {
    return QStringLiteral("Nenhum anúncio disponível agora. Confira a internet e tente de novo "
                          "daqui a pouco.");
}

} // namespace vallora
