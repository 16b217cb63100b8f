/*
 * Checks column values against a table's description before they are written, turns them into SQL
 * values, and reads typed values back out of a result row. Integrity failures are gathered into a
 * list for the caller, while a column or JSON field that cannot be read throws ErroLeitura. The
 * readers on Linha report a missing column or an unexpected type as an empty optional instead.
 */
#include "database/registro.h"

namespace vallora {

namespace detalhe {

void falharLeitura(const DescricaoColuna& c, const QString& motivo) {
    throw ErroLeitura(
        QStringLiteral("Não foi possível ler a coluna %1: %2").arg(c.nomeSql, motivo));
}

void falharJson(const DescricaoColuna& c, const QString& motivo) {
    throw ErroLeitura(
        QStringLiteral("Não foi possível ler \"%1\" do JSON: %2").arg(c.campo, motivo));
}

} // namespace detalhe

QList<ErroIntegridade::Falha> falhasIntegridade(const DescricaoTabela& tabela,
                                                const MapaColunas& mapa, bool insercao) {
    using M = ErroIntegridade::Motivo;
    QList<ErroIntegridade::Falha> falhas;
    // The map is in column order, so one pass over both finds each value.
    size_t k = 0;
    // With columns a, b, c and a map holding a and c, b is compared with c, counts as absent and
    // leaves k in place, so c still matches next. An entry out of column order would hold k there
    // and make the later columns look absent.
    for (const auto& col : tabela.colunas) {
        const ValorColuna* valor = nullptr;
        if (k < mapa.size() && mapa[k].first == col.nomeSql)
            valor = &mapa[k++].second;
        if (!valor) {
            // Absence matters only on insertion; otherwise a column missing from the map passes
            // unchecked.
            if (insercao && col.obrigatorioNoInsert())
                falhas.push_back({col.campo, M::obrigatorioAusente, 0});
            continue;
        }
        if (std::holds_alternative<std::monostate>(*valor)) {
            if (!col.anulavel)
                falhas.push_back({col.campo, M::naoNulo, 0});
            continue;
        }
        if (col.tipo != TipoColuna::texto || (col.minimo < 0 && col.maximo < 0))
            continue;
        const auto* texto = std::get_if<QString>(valor);
        if (!texto)
            continue;
        // A negative limit means no limit. QString::size() counts UTF-16 units, so an emoji
        // outside the basic plane counts as 2.
        if (col.minimo >= 0 && texto->size() < col.minimo)
            falhas.push_back({col.campo, M::muitoCurto, col.minimo});
        else if (col.maximo >= 0 && texto->size() > col.maximo)
            falhas.push_back({col.campo, M::muitoLongo, col.maximo});
    }
    return falhas;
}

ValorSql paraSql(const ValorColuna& v) {
    return std::visit(
        [](const auto& x) -> ValorSql {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, bool>)
                return qint64(x ? 1 : 0);
            else if constexpr (std::is_same_v<T, Instante>)
                return textoDeData(x);
            else
                return x;
        },
        v);
}

std::optional<qint64> Linha::inteiro(const QString& coluna) const {
    const ValorSql* v = valor(coluna);
    if (!v)
        return std::nullopt;
    if (const auto* i = std::get_if<qint64>(v))
        return *i;
    // The cast drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2. Text is not parsed,
    // so "12" gives nullopt.
    if (const auto* d = std::get_if<double>(v))
        return static_cast<qint64>(*d);
    return std::nullopt;
}

std::optional<double> Linha::real(const QString& coluna) const {
    const ValorSql* v = valor(coluna);
    if (!v)
        return std::nullopt;
    if (const auto* d = std::get_if<double>(v))
        return *d;
    // Integers beyond 2^53 in magnitude may be rounded here.
    if (const auto* i = std::get_if<qint64>(v))
        return static_cast<double>(*i);
    return std::nullopt;
}

std::optional<QString> Linha::texto(const QString& coluna) const {
    const ValorSql* v = valor(coluna);
    if (!v)
        return std::nullopt;
    if (const auto* s = std::get_if<QString>(v))
        return *s;
    return std::nullopt;
}

Linha linhaDe(std::vector<std::pair<QString, ValorSql>> colunas) {
    auto nomes = std::make_shared<QHash<QString, int>>();
    std::vector<ValorSql> valores;
    for (auto& [n, v] : colunas) {
        // The index is taken before the push, so it is the value's own position. A repeated name
        // keeps the last index, though both values stay in the row.
        nomes->insert(n, int(valores.size()));
        valores.push_back(std::move(v));
    }
    return Linha(std::move(nomes), std::move(valores));
}

} // namespace vallora
