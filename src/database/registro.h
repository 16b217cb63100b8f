/*
 * Turns one column list into structs and moves their values between C++ fields, SQL column maps,
 * result rows, JSON and text. Each generic walk calls `paraCadaCampo` or `paraCadaPar`, which hand
 * a visitor the member pointers in list order. Walks that need column names step an index through
 * the descriptions of the same list, so field and description meet by position alone. Reading goes
 * through `lerCampoSql` or `lerJsonValor`, which convert one value or throw with the column at
 * fault. Writing goes through `paraColunas`, and `validarIntegridade` checks that same map before
 * a write.
 */
#pragma once

// The one declaration of a table's columns and everything derived from it.
//
// A table is declared by a column list macro, one entry per column in column
// order:
//
//   X(campo, "sql_name", CppType, "default literal", "constraint", min, max, since)
//
// `CppType` is QString, qint64, double, bool, Instante or a business
// enumeration, wrapped in std::optional for a nullable column; the default is
// an SQL literal ("" for none), the constraint a REFERENCES clause ("" for
// none), min/max the text length bounds (-1 for none) and `since` the schema
// version that added the column. From that list come:
//   - the record (`VALLORA_REGISTRO` inside its struct): one field per column,
//     value equality, hash, text form, `copyWith` and the JSON form;
//   - the change set (`VALLORA_COMPANION`): one `Valor<T>` per column plus the
//     row number, always absent;
//   - the table definition (`VALLORA_DEFINICAO`): the SQL name and the column
//     descriptions, from which CREATE TABLE, binding, reading by name and the
//     integrity check are derived (coluna.h, tabela.h).

#include "database/coluna.h"
#include "database/erros.h"
#include "database/utils/db_utils.h"
#include "database/valor.h"

#include <QHashFunctions>
#include <QString>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace vallora {

using Json = nlohmann::ordered_json;

// ---- declaration macros -----------------------------------------------------

#define VALLORA_CAMPO_REGISTRO(campo, sql, T, ...) T campo{};
// Wrapping `T` keeps two questions apart: whether the change set touches the column at all, and
// which value it gets. For a nullable column the inner optional can be empty while the `Valor` is
// present, which means "set to NULL".
#define VALLORA_CAMPO_COMPANION(campo, sql, T, ...) ::vallora::Valor<T> campo{};
// Passes a pointer to member, not a value, so one walk can serve several objects. The pointer type
// changes from field to field, so `f` must be generic, such as a lambda taking `auto`.
#define VALLORA_VISITA_CAMPO(campo, sql, T, ...) f(&Self::campo);
// Record member first, change set member second. `copiarCom` and `paraCompanion` rely on this
// argument order.
#define VALLORA_VISITA_PAR(campo, sql, T, ...) f(&RegistroDoPar::campo, &Self::campo);
// `#campo` turns the C++ field name into text, later used as the JSON key and in `toString`. The
// rest of the entry passes through unchanged: `id` becomes `descreverColuna<QString>("id", "id",
// "", "", -1, -1, 1),`. The trailing comma lets the entries stand side by side in the braces of
// `descricao()`.
#define VALLORA_DESCREVE_CAMPO(campo, sql, T, ...)                                                 \
    ::vallora::descreverColuna<T>(sql, #campo, __VA_ARGS__),

// The four base columns of twelve tables (`EntidadeBase`).
#define VALLORA_COLUNAS_BASE(X)                                                                    \
    X(id, "id", QString, "", "", -1, -1, 1)                                                        \
    X(criadoEm, "criado_em", ::vallora::Instante, "", "", -1, -1, 1)                               \
    X(alteradoEm, "alterado_em", ::vallora::Instante, "", "", -1, -1, 1)                           \
    X(autorId, "autor_id", QString, "", "", -1, -1, 1)

// Inside the record's struct.
#define VALLORA_REGISTRO(Registro, Companion, Definicao, COLUNAS)                                  \
    COLUNAS(VALLORA_CAMPO_REGISTRO)                                                                \
    using Self = Registro;                                                                         \
    using Companion_t = Companion;                                                                 \
    using Definicao_t = Definicao;                                                                 \
    static constexpr const char* nomeClasse = #Registro;                                           \
    template <typename F> static void paraCadaCampo(F&& f) {                                       \
        COLUNAS(VALLORA_VISITA_CAMPO)                                                              \
    }                                                                                              \
    /* A copy with the present values of `alteracoes` replaced. */                                 \
    template <typename C = Companion> Self copyWith(const C& alteracoes) const {                   \
        return ::vallora::copiarCom(*this, alteracoes);                                            \
    }                                                                                              \
    Json toJson(bool datasComoTexto = true) const {                                                \
        return ::vallora::paraJson(*this, datasComoTexto);                                         \
    }                                                                                              \
    static Self fromJson(const Json& json) {                                                       \
        return ::vallora::registroDeJson<Self>(json);                                              \
    }                                                                                              \
    MapaColunas toColumns(bool omitirNulos) const {                                                \
        return ::vallora::paraColunas(*this, omitirNulos);                                         \
    }                                                                                              \
    QString toString() const {                                                                     \
        return ::vallora::textoRegistro(*this);                                                    \
    }                                                                                              \
    friend bool operator==(const Registro&, const Registro&) = default;                            \
    friend size_t qHash(const Registro& r, size_t seed = 0) {                                      \
        return ::vallora::hashRegistro(r, seed);                                                   \
    }

// Inside the change set's struct.
#define VALLORA_COMPANION(Companion, Registro, Definicao, COLUNAS)                                 \
    COLUNAS(VALLORA_CAMPO_COMPANION)                                                               \
    ::vallora::Valor<qint64> rowid{};                                                              \
    using Self = Companion;                                                                        \
    using RegistroDoPar = Registro;                                                                \
    using Definicao_t = Definicao;                                                                 \
    static constexpr const char* nomeClasse = #Companion;                                          \
    template <typename F> static void paraCadaCampo(F&& f) {                                       \
        COLUNAS(VALLORA_VISITA_CAMPO)                                                              \
    }                                                                                              \
    template <typename F> static void paraCadaPar(F&& f) {                                         \
        COLUNAS(VALLORA_VISITA_PAR)                                                                \
    }                                                                                              \
    /* The insert constructor: every NOT NULL column without default must be */                    \
    /* present; fails with `ErroIntegridade` otherwise. */                                         \
    static Self insert(Self valores) {                                                             \
        ::vallora::exigirObrigatorios(valores);                                                    \
        return valores;                                                                            \
    }                                                                                              \
    MapaColunas toColumns() const {                                                                \
        return ::vallora::paraColunas(*this);                                                      \
    }                                                                                              \
    QString toString() const {                                                                     \
        return ::vallora::textoCompanion(*this);                                                   \
    }                                                                                              \
    friend bool operator==(const Companion&, const Companion&) = default;

// Inside the table definition's struct.
#define VALLORA_DEFINICAO(Definicao, Registro, Companion, nomeTabela, versao, COLUNAS)             \
    using Registro_t = Registro;                                                                   \
    using Companion_t = Companion;                                                                 \
    static constexpr const char* nomeSql = nomeTabela;                                             \
    static const ::vallora::DescricaoTabela& descricao() {                                         \
        static const ::vallora::DescricaoTabela d{                                                 \
            QString::fromLatin1(nomeTabela), QString::fromLatin1(#Registro),                       \
            QString::fromLatin1(#Companion), versao,                                               \
            std::vector<::vallora::DescricaoColuna>{COLUNAS(VALLORA_DESCREVE_CAMPO)}};             \
        return d;                                                                                  \
    }

// ---- concepts -----------------------------------------------------------------

template <typename R>
concept RegistroTabela = requires {
    typename R::Definicao_t;
    typename R::Companion_t;
    R::nomeClasse;
};

// `RegistroDoPar` exists only in change sets and `Companion_t` is missing from them, so a struct
// made by these macros meets exactly one of the two concepts. The two `paraColunas` overloads
// depend on that to stay unambiguous.
template <typename C>
concept CompanionTabela = requires {
    typename C::RegistroDoPar;
    typename C::Definicao_t;
};

// Whatever can be written to a table, either a full record or a change set. Functions taking a
// `Gravavel` choose between the two with `if constexpr`.
template <typename W>
concept Gravavel = RegistroTabela<W> || CompanionTabela<W>;

// The reference points at a function-local static, built on the first call and alive until the
// program ends, so callers may hold it without copying. A record and its change set reach the same
// description through their shared `Definicao_t`.
template <Gravavel W> const DescricaoTabela& descricaoDe() {
    return W::Definicao_t::descricao();
}

// ---- single values --------------------------------------------------------------

namespace detalhe {

// Field to SQL value. An optional is unwrapped first and the function calls itself on the content,
// so an optional enumeration takes two steps: out of the optional, then to its member name. An
// empty optional becomes `std::monostate`, the form of NULL here.
template <typename T> ValorColuna valorColuna(const T& v) {
    if constexpr (EhOpcional<T>::value) {
        if (!v)
            return std::monostate{};
        return valorColuna(*v);
    } else if constexpr (std::is_enum_v<T>) {
        return nomeDe(v);
    } else {
        return v;
    }
}

// `[[noreturn]]` matters to the callers: the branches of `lerSql` end in this call with no return
// after it.
[[noreturn]] void falharLeitura(const DescricaoColuna& c, const QString& motivo);

// SQL value to a non-null C++ value; the caller has already dealt with NULL. SQLite types belong
// to the stored value, not to the column, so a number may arrive as integer or real whatever the
// column declares. Numeric targets therefore accept both forms, and text accepts numbers too: the
// integer 12 reads as "12".
template <typename B> B lerSql(const ValorSql& v, const DescricaoColuna& c) {
    if constexpr (std::is_same_v<B, QString>) {
        if (const auto* s = std::get_if<QString>(&v))
            return *s;
        if (const auto* i = std::get_if<qint64>(&v))
            return QString::number(*i);
        if (const auto* d = std::get_if<double>(&v))
            return QString::number(*d);
        falharLeitura(c, QStringLiteral("texto esperado"));
    } else if constexpr (std::is_same_v<B, qint64>) {
        if (const auto* i = std::get_if<qint64>(&v))
            return *i;
        // The cast drops the fraction, so 3.9 reads as 3. `inteiroDeJson` differs here: it refuses
        // a real with a fraction.
        if (const auto* d = std::get_if<double>(&v))
            return static_cast<qint64>(*d);
        falharLeitura(c, QStringLiteral("inteiro esperado"));
    } else if constexpr (std::is_same_v<B, double>) {
        if (const auto* d = std::get_if<double>(&v))
            return *d;
        if (const auto* i = std::get_if<qint64>(&v))
            return static_cast<double>(*i);
        falharLeitura(c, QStringLiteral("número esperado"));
    } else if constexpr (std::is_same_v<B, bool>) {
        // SQLite has no boolean storage class, so truth is a number: 0 is false and any other
        // value is true.
        if (const auto* i = std::get_if<qint64>(&v))
            return *i != 0;
        if (const auto* d = std::get_if<double>(&v))
            return *d != 0;
        falharLeitura(c, QStringLiteral("booleano esperado"));
    } else if constexpr (std::is_same_v<B, Instante>) {
        // Only text is taken for an instant, and a number fails. JSON differs: there
        // `lerJsonValor` also accepts milliseconds.
        if (const auto* s = std::get_if<QString>(&v)) {
            if (auto i = dataDeTexto(*s))
                return *i;
            falharLeitura(c, QStringLiteral("data inválida \"%1\"").arg(*s));
        }
        falharLeitura(c, QStringLiteral("data em texto esperada"));
    } else {
        // Enumerations are stored by member name, so renaming a member makes rows holding the old
        // name fail here. The message carries the rejected text and the enumeration's name.
        if (const auto* s = std::get_if<QString>(&v)) {
            if (auto e = deNome<B>(*s))
                return *e;
            falharLeitura(c,
                          QStringLiteral("\"%1\" não é membro de %2")
                              .arg(*s, QString::fromLatin1(TabelaEnum<B>::nome.data(),
                                                           qsizetype(TabelaEnum<B>::nome.size()))));
        }
        falharLeitura(c, QStringLiteral("nome de membro esperado"));
    }
}

// Two kinds of nothing arrive here: a null pointer when the row lacks the column, and `monostate`
// when the column is NULL. A nullable field takes both as no value, so a query that forgets such a
// column raises no error. A required field fails for both, each with its own reason.
template <typename T> T lerCampoSql(const ValorSql* v, const DescricaoColuna& c) {
    const bool nulo = !v || std::holds_alternative<std::monostate>(*v);
    if constexpr (EhOpcional<T>::value) {
        if (nulo)
            return std::nullopt;
        return lerSql<SemOpcional_t<T>>(*v, c);
    } else {
        if (nulo)
            falharLeitura(c, v ? QStringLiteral("nulo numa coluna NOT NULL")
                               : QStringLiteral("coluna ausente"));
        return lerSql<T>(*v, c);
    }
}

// `toStdString` yields UTF-8, the encoding the JSON library expects in its strings.
inline Json jsonTexto(const QString& s) {
    return Json(s.toStdString());
}

// Non-null C++ value to JSON. An instant is written as text or as milliseconds depending on
// `datasComoTexto`, and `lerJsonValor` reads both, so a reader need not know which form was
// chosen.
template <typename B> Json jsonDe(const B& v, bool datasComoTexto) {
    if constexpr (std::is_same_v<B, QString>)
        return jsonTexto(v);
    else if constexpr (std::is_same_v<B, Instante>)
        return datasComoTexto ? jsonTexto(textoDeDataJson(v)) : Json(v.milissegundos());
    else if constexpr (std::is_enum_v<B>)
        return Json(std::string(nomeAscii(v)));
    else
        return Json(v);
}

[[noreturn]] void falharJson(const DescricaoColuna& c, const QString& motivo);

} // namespace detalhe

// The JSON value as a 64-bit signed integer, exactly; nothing when it is not
// an integer of that range. The parser keeps numbers from 2^63 up apart as
// unsigned, and those do not fit. With `aceitaReal`, a real without fraction
// is taken too when it lies below 2^53 in size: up to there a double holds
// every integer exactly, beyond it the parsed value may already be another
// number than the text said (9007199254740993.0 reads as 2^53).
inline std::optional<qint64> inteiroDeJson(const Json& j, bool aceitaReal = false) {
    // This test has to come before `is_number_integer`, which is also true for unsigned values.
    // Without it 9223372036854775808 would reach `get<qint64>()` and come out negative.
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(u);
    }
    if (j.is_number_integer())
        return j.get<qint64>();
    if (aceitaReal && j.is_number_float()) {
        constexpr double exato = 9007199254740992.0; // 2^53
        const double d = j.get<double>();
        // The size test is strict, so 2^53 itself is refused. `1e3` parses as the real 1000.0 and
        // gives 1000, while 2.5 differs from its floor 2.0 and gives nothing. The cast is reached
        // only with a whole number well inside the 64-bit range.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < exato)
            return static_cast<qint64>(d);
    }
    return std::nullopt;
}

namespace detalhe {

// JSON value to a non-null C++ value; `registroDeJson` handles null and missing keys beforehand.
// JSON keeps its types apart, so this is stricter than `lerSql`: a number is not taken as text,
// nor 1 as `true`.
template <typename B> B lerJsonValor(const Json& j, const DescricaoColuna& c) {
    if constexpr (std::is_same_v<B, QString>) {
        if (!j.is_string())
            falharJson(c, QStringLiteral("texto esperado"));
        return QString::fromStdString(j.get_ref<const std::string&>());
    } else if constexpr (std::is_same_v<B, bool>) {
        if (!j.is_boolean())
            falharJson(c, QStringLiteral("true ou false esperado"));
        return j.get<bool>();
    } else if constexpr (std::is_same_v<B, qint64>) {
        // Reals without fraction are allowed here, so 5.0 reads as 5 and 5.5 fails.
        if (const auto v = inteiroDeJson(j, true))
            return *v;
        falharJson(c, QStringLiteral("inteiro esperado"));
    } else if constexpr (std::is_same_v<B, double>) {
        // `is_number` covers integers as well, so 3 is accepted and read as 3.0.
        if (!j.is_number())
            falharJson(c, QStringLiteral("número esperado"));
        return j.get<double>();
    } else if constexpr (std::is_same_v<B, Instante>) {
        // True for signed and unsigned numbers alike. Both inner tests fall through to the same
        // failure: one catches a number beyond 64 bits, the other an instant that
        // `dataDeMilissegundos` rejects. A real such as 1000.0 does not enter this branch and ends
        // at "data esperada".
        if (j.is_number_integer()) {
            if (const auto ms = inteiroDeJson(j))
                if (const auto i = dataDeMilissegundos(*ms))
                    return *i;
            falharJson(c, QStringLiteral("data fora dos anos 0000 a 9999 (%1 ms)")
                              .arg(QString::fromStdString(j.dump())));
        }
        if (j.is_string()) {
            const QString s = QString::fromStdString(j.get_ref<const std::string&>());
            if (auto i = dataDeTextoJson(s))
                return *i;
            falharJson(c, QStringLiteral("data inválida \"%1\"").arg(s));
        }
        falharJson(c, QStringLiteral("data esperada"));
    } else {
        if (j.is_string()) {
            const QString s = QString::fromStdString(j.get_ref<const std::string&>());
            if (auto e = deNome<B>(s))
                return *e;
            falharJson(c, QStringLiteral("\"%1\" não é membro").arg(s));
        }
        falharJson(c, QStringLiteral("nome de membro esperado"));
    }
}

// Text for `toString` and for the error raised by `validarIntegridade`, not for storage. A double
// goes through the JSON writer because `QString::number` keeps six significant digits by default:
// 1234567.5 would show as 1.23457e+06.
template <typename B> QString textoValor(const B& v) {
    if constexpr (std::is_same_v<B, QString>)
        return v;
    else if constexpr (std::is_same_v<B, Instante>)
        return textoDeDataJson(v);
    else if constexpr (std::is_enum_v<B>)
        return textoDe(v);
    else if constexpr (std::is_same_v<B, bool>)
        return v ? QStringLiteral("true") : QStringLiteral("false");
    else if constexpr (std::is_same_v<B, double>)
        return QString::fromStdString(Json(v).dump());
    else
        return QString::number(v);
}

// Texts are not quoted, so a field holding the word "null" prints just like an empty nullable
// field. The result is meant for reading, not for parsing back.
template <typename T> QString textoCampo(const T& v) {
    if constexpr (EhOpcional<T>::value)
        return v ? textoValor(*v) : QStringLiteral("null");
    else
        return textoValor(v);
}

// The two `using` lines bring Qt's hash functions and this namespace's own into one overload set,
// so that Qt types and types such as `Instante` both resolve below.
template <typename T> size_t hashCampo(const T& v, size_t seed) {
    using ::qHash;
    using ::vallora::qHash;
    // An empty optional returns the seed untouched. A present one changes the seed before hashing
    // its content, which sets it apart from the same value in a plain field. Enumerations are
    // hashed through their integer value.
    if constexpr (EhOpcional<T>::value)
        return v ? hashCampo(*v, seed ^ 0x9e3779b9u) : seed;
    else if constexpr (std::is_enum_v<T>)
        return qHash(static_cast<int>(v), seed);
    else
        return qHash(v, seed);
}

} // namespace detalhe

// ---- whole records and change sets -------------------------------------------------

// The column map of a record; with `omitirNulos` a nullable field without value
// is left out (inserts, integrity checks), else it is there as NULL.
template <RegistroTabela R> MapaColunas paraColunas(const R& r, bool omitirNulos) {
    // `cols` and the visitor share list order; `cols[i]` describes the member being visited only
    // while `i` grows by one per visit.
    const auto& cols = descricaoDe<R>().colunas;
    MapaColunas mapa;
    mapa.reserve(cols.size());
    size_t i = 0;
    R::paraCadaCampo([&](auto membro) {
        ValorColuna v = detalhe::valorColuna(r.*membro);
        if (!(omitirNulos && std::holds_alternative<std::monostate>(v)))
            mapa.emplace_back(cols[i].nomeSql, std::move(v));
        // Stands outside the condition on purpose of alignment: an omitted field must still use up
        // its description. If the third column is left out, the fourth value still has to be
        // stored under the fourth name.
        ++i;
    });
    return mapa;
}

// The present values of a change set; a present value without value is NULL.
template <CompanionTabela C> MapaColunas paraColunas(const C& c) {
    const auto& cols = descricaoDe<C>().colunas;
    MapaColunas mapa;
    size_t i = 0;
    // `rowid` is not part of the column list, so the walk does not reach it and it stays out of
    // the map.
    C::paraCadaCampo([&](auto membro) {
        const auto& v = c.*membro;
        // An absent value adds no entry, whereas a present but empty optional adds one holding
        // NULL. Merging the two cases would make it impossible to tell "leave alone" from "clear".
        if (v.presente())
            mapa.emplace_back(cols[i].nomeSql, detalhe::valorColuna(v.valor()));
        ++i;
    });
    return mapa;
}

// Reads a record from a result row, each column looked up by name (as
// "prefix.column" when a prefix is given). Throws `ErroLeitura`.
template <RegistroTabela R> R registroDeLinha(const Linha& linha, const QString& prefixo = {}) {
    const auto& cols = descricaoDe<R>().colunas;
    R r;
    size_t i = 0;
    R::paraCadaCampo([&](auto membro) {
        using T = std::remove_cvref_t<decltype(r.*membro)>;
        const auto& c = cols[i++];
        // With prefix "v" the column `criado_em` is looked up as "v.criado_em". In a join, this
        // keeps apart the equally named base columns of two tables, provided the query gives its
        // result columns those names.
        const ValorSql* v = linha.valor(prefixo.isEmpty() ? c.nomeSql : prefixo + u'.' + c.nomeSql);
        r.*membro = detalhe::lerCampoSql<T>(v, c);
    });
    return r;
}

// Keys are the C++ field names, such as `criadoEm`, not the SQL names. `Json` is the ordered
// variant, so keys come out in column order. An empty nullable field is written as null, not left
// out.
template <RegistroTabela R> Json paraJson(const R& r, bool datasComoTexto = true) {
    const auto& cols = descricaoDe<R>().colunas;
    Json j = Json::object();
    size_t i = 0;
    R::paraCadaCampo([&](auto membro) {
        const auto& v = r.*membro;
        using T = std::remove_cvref_t<decltype(v)>;
        const std::string chave = cols[i++].campo.toStdString();
        if constexpr (EhOpcional<T>::value)
            j[chave] = v ? detalhe::jsonDe(*v, datasComoTexto) : Json(nullptr);
        else
            j[chave] = detalhe::jsonDe(v, datasComoTexto);
    });
    return j;
}

// Reads a record from its JSON object. A missing key or null fails for a
// non-nullable field and gives no value for a nullable one. Throws
// `ErroLeitura`.
template <RegistroTabela R> R registroDeJson(const Json& j) {
    // Checked before the walk because `find` on an array or a number simply finds nothing. A
    // record made only of nullable fields would then be read as all empty, and others would fail
    // with a misleading missing key.
    if (!j.is_object())
        throw ErroLeitura(
            QStringLiteral("%1: objeto JSON esperado").arg(QString::fromLatin1(R::nomeClasse)));
    const auto& cols = descricaoDe<R>().colunas;
    R r;
    size_t i = 0;
    R::paraCadaCampo([&](auto membro) {
        using T = std::remove_cvref_t<decltype(r.*membro)>;
        const auto& c = cols[i++];
        // The lookup goes from column to key, so keys the record does not know are ignored.
        const auto it = j.find(c.campo.toStdString());
        // The end test must come first, since `it` may be dereferenced only when the key was
        // found.
        const bool nulo = it == j.end() || it->is_null();
        if constexpr (EhOpcional<T>::value) {
            if (nulo)
                r.*membro = std::nullopt;
            else
                r.*membro = detalhe::lerJsonValor<SemOpcional_t<T>>(*it, c);
        } else {
            if (nulo)
                detalhe::falharJson(c, it == j.end() ? QStringLiteral("chave ausente")
                                                     : QStringLiteral("nulo"));
            r.*membro = detalhe::lerJsonValor<T>(*it, c);
        }
    });
    return r;
}

// "Veiculo(id: …, criadoEm: …, tipo: TipoVeiculo.carro, …)"
template <RegistroTabela R> QString textoRegistro(const R& r) {
    const auto& cols = descricaoDe<R>().colunas;
    QString s = QString::fromLatin1(R::nomeClasse) + u'(';
    size_t i = 0;
    R::paraCadaCampo([&](auto membro) {
        // `i` is read here before the next statement advances it, so the first field alone gets no
        // separator.
        if (i > 0)
            s += QStringLiteral(", ");
        s += cols[i++].campo + QStringLiteral(": ") + detalhe::textoCampo(r.*membro);
    });
    return s + u')';
}

// Shows the three states apart: `Valor.ausente()` for an untouched column, `Valor(null)` for one
// being cleared and `Valor(5)` for one being set to 5.
template <typename T> QString textoValorPresente(const Valor<T>& v) {
    return v.presente() ? QStringLiteral("Valor(") + detalhe::textoCampo(v.valor()) + u')'
                        : QStringLiteral("Valor.ausente()");
}

// The separator follows every column instead of preceding it, because `rowid` always closes the
// text. It is added by hand, having no entry in the column descriptions.
template <CompanionTabela C> QString textoCompanion(const C& c) {
    const auto& cols = descricaoDe<C>().colunas;
    QString s = QString::fromLatin1(C::nomeClasse) + u'(';
    size_t i = 0;
    C::paraCadaCampo([&](auto membro) {
        s += cols[i++].campo + QStringLiteral(": ") + textoValorPresente(c.*membro) +
             QStringLiteral(", ");
    });
    return s + QStringLiteral("rowid: ") + textoValorPresente(c.rowid) + u')';
}

// Each field's hash becomes the seed of the next, so the result depends on the position of the
// values and not just on the values. It visits the listed columns, the same fields the defaulted
// `==` compares.
template <RegistroTabela R> size_t hashRegistro(const R& r, size_t seed) {
    R::paraCadaCampo([&](auto membro) { seed = detalhe::hashCampo(r.*membro, seed * 31u); });
    return seed;
}

// Absent values keep what `r` had, and a present empty optional clears a nullable field. `r`
// itself is not changed, and the `rowid` of the change set has no influence. The assertion rejects
// a change set that belongs to another table's record.
template <RegistroTabela R, CompanionTabela C> R copiarCom(const R& r, const C& alteracoes) {
    static_assert(std::is_same_v<typename C::RegistroDoPar, R>);
    R copia = r;
    C::paraCadaPar([&](auto membroR, auto membroC) {
        const auto& v = alteracoes.*membroC;
        if (v.presente())
            copia.*membroR = v.valor();
    });
    return copia;
}

// The change set that writes every column of a record.
template <RegistroTabela R> typename R::Companion_t paraCompanion(const R& r) {
    typename R::Companion_t c;
    // Empty nullable fields are assigned too, so applying the result clears those columns instead
    // of leaving them as they were. `rowid` is not among the pairs and keeps its initial state.
    R::Companion_t::paraCadaPar([&](auto membroR, auto membroC) { c.*membroC = r.*membroR; });
    return c;
}

// The integrity check (see tabela.h): the failures of `mapa` in column order.
QList<ErroIntegridade::Falha> falhasIntegridade(const DescricaoTabela& tabela,
                                                const MapaColunas& mapa, bool insercao);

// A record drops its empty fields here, so the check sees them as columns not given. A change set
// keeps its explicit NULLs, so setting a column to NULL remains visible to the check.
template <Gravavel W> MapaColunas mapaIntegridade(const W& w) {
    if constexpr (RegistroTabela<W>)
        return paraColunas(w, true);
    else
        return paraColunas(w);
}

// Supplies the text of the offending object for the exception in `validarIntegridade`.
template <Gravavel W> QString textoGravavel(const W& w) {
    if constexpr (RegistroTabela<W>)
        return textoRegistro(w);
    else
        return textoCompanion(w);
}

// Throws `ErroIntegridade` when `w` cannot be written (as an insert when
// `insercao`, else as an update).
template <Gravavel W> void validarIntegridade(const W& w, bool insercao) {
    // The failures are gathered first and thrown together, so one exception lists every problem
    // found.
    auto falhas = falhasIntegridade(descricaoDe<W>(), mapaIntegridade(w), insercao);
    if (!falhas.isEmpty())
        throw ErroIntegridade(textoGravavel(w), std::move(falhas));
}

// Backs the `insert` constructor of a change set. It looks only at presence, so a present value
// passes whatever its content, and text lengths are not examined here. All missing columns are
// collected before throwing.
template <CompanionTabela C> void exigirObrigatorios(const C& c) {
    QList<ErroIntegridade::Falha> falhas;
    const auto& cols = descricaoDe<C>().colunas;
    size_t i = 0;
    C::paraCadaCampo([&](auto membro) {
        const auto& col = cols[i++];
        if (col.obrigatorioNoInsert() && !(c.*membro).presente())
            falhas.push_back({col.campo, ErroIntegridade::Motivo::obrigatorioAusente, 0});
    });
    if (!falhas.isEmpty())
        throw ErroIntegridade(textoCompanion(c), std::move(falhas));
}

} // namespace vallora
