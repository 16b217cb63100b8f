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
    static const QString sql = detalhe::selecaoDe<R>() + QStringLiteral("WHERE \"id\" = ? LIMIT 1");
    std::optional<R> r;
    paraCadaRegistro<R>(db, sql, {id}, [&](R&& lido) { r = std::move(lido); });
    return r;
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

enum class Comparacao { menor, menorOuIgual, maior, maiorOuIgual };

// The condition "`coluna` <op> `instante`" on a column of stored UTC texts,
// with its parameters appended to `parametros`. Stored texts carry three
// more digits only when the microseconds are not zero, so "…07.120Z" sorts
// after "…07.120500Z" as plain text; without the final "Z" the shorter text
// is a prefix of the longer and the order is the order in time. A bound on
// the millisecond on the plain column comes first so an index on it can
// still be used; only a text within the instant's own millisecond is then
// trimmed and compared exactly.
QString condicaoInstante(const QString& coluna, Comparacao op, const Instante& instante,
                         Parametros& parametros);

// The same condition for `maior` or `maiorOuIgual` as two disjoint ones,
// for two reads of a range of an index on the column: the texts within the
// instant's own millisecond, compared exactly, and those past it, a plain
// bound that the index range decides alone, with nothing checked per row.
// Every text the first takes sorts before every text the second takes.
struct CondicaoEmDuasPartes {
    QString noMilissegundo;
    Parametros parametrosNoMilissegundo;
    QString depois;
    Parametros parametrosDepois;
};
CondicaoEmDuasPartes condicaoInstanteEmDuasPartes(const QString& coluna, Comparacao op,
                                                  const Instante& instante);

} // namespace vallora
