#pragma once

// Small pieces shared by the data access objects: reading one row by id, the
// failure for a row that is not there, and instants as SQL parameters.

#include "database/erros.h"
#include "database/escrita.h"
#include "database/utils/db_utils.h"

#include <optional>

namespace vallora {

// The failure of a single-row read that finds no row (an update or a removal
// addressed to an id that names nothing). Not a business-rule failure: the
// screens show their own sentence for it.
class ErroLinhaAusente : public ErroBancoDados {
public:
    ErroLinhaAusente(const QString& tabela, const QString& id);

    void raise() const override;
    ErroLinhaAusente* clone() const override;
};

// The row of `R`'s table whose id is `id`, or none.
template <RegistroTabela R> std::optional<R> buscarPorId(Sqlite& db, const QString& id) {
    auto linhas = selecionar<R>(db, QStringLiteral("WHERE \"id\" = ? LIMIT 1"), {id});
    if (linhas.empty())
        return std::nullopt;
    return std::move(linhas.front());
}

// The same row; throws `ErroLinhaAusente` when there is none.
template <RegistroTabela R> R exigirPorId(Sqlite& db, const QString& id) {
    auto r = buscarPorId<R>(db, id);
    if (!r)
        throw ErroLinhaAusente(descricaoDe<R>().nomeSql, id);
    return std::move(*r);
}

// An instant as it is compared in SQL: always the stored UTC text.
inline ValorSql instanteSql(const Instante& i) {
    return textoDeData(i.paraUtc());
}

} // namespace vallora
