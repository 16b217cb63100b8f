#include "database/daos/dao_comum.h"

namespace vallora {

ErroLinhaAusente::ErroLinhaAusente(const QString& tabela, const QString& id)
    : ErroBancoDados(QStringLiteral("Nenhuma linha de %1 com o id %2").arg(tabela, id)) {}

void ErroLinhaAusente::raise() const {
    throw *this;
}

ErroLinhaAusente* ErroLinhaAusente::clone() const {
    return new ErroLinhaAusente(*this);
}

} // namespace vallora
