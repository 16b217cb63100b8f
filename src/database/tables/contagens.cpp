/*
 * Derives the outcome of a head count from its two stored numbers, so no separate status has to be
 * kept in step.
 */
#include "database/tables/contagens.h"

namespace vallora {

SituacaoContagem Contagem::situacao() const {
    if (contados == esperados)
        return SituacaoContagem::confere;
    return contados < esperados ? SituacaoContagem::faltam : SituacaoContagem::sobram;
}

QString Contagem::resumoDivergencia() const {
    switch (situacao()) {
    case SituacaoContagem::confere:
        break;
    case SituacaoContagem::faltam:
        return QStringLiteral("Faltam %1").arg(esperados - contados);
    case SituacaoContagem::sobram:
        return QStringLiteral("Sobram %1").arg(contados - esperados);
    }
    // Equal counts leave the switch and end here, as would a `SituacaoContagem` value without a
    // case.
    return QStringLiteral("Confere");
}

} // namespace vallora
