#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace vallora {

// Every business enumeration is described by one constexpr table, a
// specialisation of `TabelaEnum<E>` holding:
//   static constexpr std::string_view nome;  the enumeration's name
//   static constexpr std::array<Linha, N> linhas;  one row per member, in
//       declared order, each with at least `valor` (the member) and `nome`
//       (its name); the rows may carry the member's fields too.
// Member names are part of the stored format (tables and the data package
// hold them), so the conversions below are exact and case-sensitive.
template <typename E> struct TabelaEnum;

template <typename E>
concept EnumNomeado = std::is_enum_v<E> && requires {
    { TabelaEnum<E>::nome } -> std::convertible_to<std::string_view>;
    TabelaEnum<E>::linhas;
};

// A row with only the member and its name.
template <typename E> struct LinhaEnum {
    E valor;
    std::string_view nome;
};

// A row with the member, its name and its user-facing label.
template <typename E> struct LinhaRotulada {
    E valor;
    std::string_view nome;
    std::u16string_view rotulo;
};

namespace detalhe {

// The rows must list the members in declared order, 0..N-1, so that a member
// finds its row by index.
template <typename E> consteval bool linhasEmOrdem() {
    std::size_t i = 0;
    for (const auto& linha : TabelaEnum<E>::linhas) {
        if (static_cast<std::size_t>(linha.valor) != i++)
            return false;
    }
    return true;
}

inline QString paraQString(std::u16string_view texto) {
    return QStringView(texto.data(), static_cast<qsizetype>(texto.size())).toString();
}

} // namespace detalhe

// The row of a member.
template <EnumNomeado E> constexpr const auto& linhaDe(E valor) {
    static_assert(detalhe::linhasEmOrdem<E>(), "rows of TabelaEnum out of declared order");
    return TabelaEnum<E>::linhas[static_cast<std::size_t>(valor)];
}

// All members, in declared order.
template <EnumNomeado E> constexpr auto membrosDe() {
    constexpr auto& linhas = TabelaEnum<E>::linhas;
    std::array<E, linhas.size()> membros{};
    for (std::size_t i = 0; i < linhas.size(); ++i)
        membros[i] = linhas[i].valor;
    return membros;
}

// The member's name, as stored.
template <EnumNomeado E> constexpr std::string_view nomeAscii(E valor) {
    return linhaDe(valor).nome;
}

template <EnumNomeado E> QString nomeDe(E valor) {
    const std::string_view nome = nomeAscii(valor);
    return QString::fromLatin1(nome.data(), static_cast<qsizetype>(nome.size()));
}

// The member whose name is exactly `texto`, scanning in declared order.
template <EnumNomeado E> std::optional<E> deNome(QStringView texto) {
    for (const auto& linha : TabelaEnum<E>::linhas) {
        const QLatin1StringView nome(linha.nome.data(), static_cast<qsizetype>(linha.nome.size()));
        if (texto == nome)
            return linha.valor;
    }
    return std::nullopt;
}

// The diagnostic form, e.g. "TipoVeiculo.carro".
template <EnumNomeado E> QString textoDe(E valor) {
    const std::string_view enumeracao = TabelaEnum<E>::nome;
    return QString::fromLatin1(enumeracao.data(), static_cast<qsizetype>(enumeracao.size())) +
           u'.' + nomeDe(valor);
}

// The user-facing label of a member whose row carries one.
template <EnumNomeado E>
requires requires(E e) {
    linhaDe(e).rotulo;
}
QString rotulo(E valor) {
    return detalhe::paraQString(linhaDe(valor).rotulo);
}

} // namespace vallora
