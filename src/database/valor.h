#pragma once

// The values that travel between records and SQL.

#include "domain/models/instante.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <concepts>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace vallora {

// One present-or-absent value of a change set (or of a copy-with): absent
// means "not written" / "kept"; a present value of a nullable column may hold
// no value (std::nullopt), which writes NULL.
template <typename T> class Valor {
public:
    using Tipo = T;

    constexpr Valor() = default;
    template <typename U>
    requires std::constructible_from<T, U&&> &&
        (!std::same_as<std::remove_cvref_t<U>, Valor>)constexpr Valor(U&& v)
        : _presente(true)
        , _valor(std::forward<U>(v)) {}

    static constexpr Valor ausente() { return Valor(); }

    constexpr bool presente() const { return _presente; }
    constexpr const T& valor() const { return _valor; }

    friend bool operator==(const Valor&, const Valor&) = default;

private:
    bool _presente = false;
    T _valor{};
};

// A value as SQLite holds it.
using ValorSql = std::variant<std::monostate, qint64, double, QString, QByteArray>;

// A value of a column map: the field's value with enumerations already turned
// into member names; booleans and instants are turned into SQL values when
// bound (see `paraSql`).
using ValorColuna = std::variant<std::monostate, QString, qint64, double, bool, Instante>;

// SQL column name and value, in column order.
using MapaColunas = std::vector<std::pair<QString, ValorColuna>>;

ValorSql paraSql(const ValorColuna& v);

// One result row, read by column name.
class Linha {
public:
    using Nomes = std::shared_ptr<const QHash<QString, int>>;

    Linha() = default;
    Linha(Nomes nomes, std::vector<ValorSql> valores)
        : _nomes(std::move(nomes))
        , _valores(std::move(valores)) {}

    // The value of a column; nullptr when the row has no such column.
    const ValorSql* valor(const QString& coluna) const {
        if (!_nomes)
            return nullptr;
        const auto it = _nomes->constFind(coluna);
        return it == _nomes->constEnd() ? nullptr : &_valores[static_cast<size_t>(*it)];
    }
    const std::vector<ValorSql>& valores() const { return _valores; }
    const Nomes& nomes() const { return _nomes; }

    // Convenience readers for queries of the data access code.
    std::optional<qint64> inteiro(const QString& coluna) const;
    std::optional<double> real(const QString& coluna) const;
    std::optional<QString> texto(const QString& coluna) const;

private:
    Nomes _nomes;
    std::vector<ValorSql> _valores;
};

// Builds a row from pairs (tests and hand-made rows).
Linha linhaDe(std::vector<std::pair<QString, ValorSql>> colunas);

} // namespace vallora
