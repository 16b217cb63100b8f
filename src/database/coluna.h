#pragma once

// The declaration of a table's columns and the SQL derived from it.

#include "domain/enums/enum_nomeado.h"
#include "domain/models/instante.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <type_traits>
#include <vector>

namespace vallora {

// The storage kind of a column: it fixes the SQL type, how a value is stored
// and read back, and how it is written in JSON.
enum class TipoColuna { texto, inteiro, real, booleano, dataHora, enumeracao };

template <typename T> struct EhOpcional : std::false_type {};
template <typename T> struct EhOpcional<std::optional<T>> : std::true_type {};

template <typename T> struct SemOpcional { using tipo = T; };
template <typename T> struct SemOpcional<std::optional<T>> { using tipo = T; };
template <typename T> using SemOpcional_t = typename SemOpcional<T>::tipo;

// The kind of a field's C++ type (`std::optional<T>` for a nullable column).
template <typename T> consteval TipoColuna tipoColunaDe() {
    using B = SemOpcional_t<T>;
    if constexpr (std::is_same_v<B, QString>)
        return TipoColuna::texto;
    else if constexpr (std::is_same_v<B, bool>)
        return TipoColuna::booleano;
    else if constexpr (std::is_same_v<B, qint64>)
        return TipoColuna::inteiro;
    else if constexpr (std::is_same_v<B, double>)
        return TipoColuna::real;
    else if constexpr (std::is_same_v<B, Instante>)
        return TipoColuna::dataHora;
    else {
        static_assert(EnumNomeado<B>, "unsupported column type");
        return TipoColuna::enumeracao;
    }
}

struct DescricaoColuna {
    QString nomeSql; // "formato_placa"
    QString campo;   // "formatoPlaca": the field and JSON key
    TipoColuna tipo;
    bool anulavel;
    QString padrao;    // the default as an SQL literal; empty: none
    QString restricao; // "REFERENCES t (id)"; empty: none
    int minimo = -1;   // text length bounds in UTF-16 units; -1: none
    int maximo = -1;
    int desdeVersao = 1; // the schema version that added the column

    bool temPadrao() const { return !padrao.isEmpty(); }
    // NOT NULL without default: an insert must give it.
    bool obrigatorioNoInsert() const { return !anulavel && !temPadrao(); }
    QString tipoSql() const;
    // "\"ativo\" INTEGER NOT NULL DEFAULT 1 CHECK (\"ativo\" IN (0, 1))"
    QString definicaoSql() const;
};

template <typename T>
DescricaoColuna descreverColuna(const char* sql, const char* campo, const char* padrao,
                                const char* restricao, int minimo, int maximo, int desde) {
    return DescricaoColuna{QString::fromLatin1(sql),
                           QString::fromLatin1(campo),
                           tipoColunaDe<T>(),
                           EhOpcional<T>::value,
                           QString::fromUtf8(padrao),
                           QString::fromUtf8(restricao),
                           minimo,
                           maximo,
                           desde};
}

// A table's name and its columns in column order.
struct DescricaoTabela {
    QString nomeSql;
    QString classeRegistro;  // "Veiculo"
    QString classeCompanion; // "VeiculosCompanion"
    int desdeVersao = 1;
    std::vector<DescricaoColuna> colunas;

    const DescricaoColuna* coluna(const QString& nomeSql) const;
    // The CREATE TABLE statement with the columns that exist at `versao`
    // (the current columns when not given).
    QString sqlCriacao(std::optional<int> versao = std::nullopt) const;
    // "ALTER TABLE "t" ADD COLUMN <definition>;"
    QString sqlAdicionarColuna(const QString& coluna) const;
};

// An identifier between double quotes.
QString entreAspas(const QString& identificador);

} // namespace vallora
