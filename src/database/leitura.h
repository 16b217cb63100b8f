#pragma once

// Records read straight from the rows of a running statement (see
// `Sqlite::percorrer`): a table's columns are looked up in the statement once,
// by name ("prefix.column" under a prefix), and kept with the prepared
// statement; every row is then read by position into the record's fields as
// it is stepped, texts from SQLite's UTF-8, with the same conversions and the
// same failures as the reading by name of registro.h.

#include "database/registro.h"
#include "database/sqlite.h"

#include <optional>

namespace vallora {

namespace detalhe {

// The instant of a stored date text given as UTF-8, exactly as
// `dataDeTexto` reads the same text.
std::optional<Instante> dataDeUtf8(const Cursor& c, int i);

template <typename B> B lerCursor(const Cursor& c, int i, const DescricaoColuna& col) {
    using T = Cursor::Tipo;
    const T tipo = c.tipo(i);
    if constexpr (std::is_same_v<B, QString>) {
        if (tipo == T::texto)
            return c.texto(i);
        if (tipo == T::inteiro)
            return QString::number(c.inteiro(i));
        if (tipo == T::real)
            return QString::number(c.real(i));
        falharLeitura(col, QStringLiteral("texto esperado"));
    } else if constexpr (std::is_same_v<B, qint64>) {
        if (tipo == T::inteiro)
            return c.inteiro(i);
        if (tipo == T::real)
            return static_cast<qint64>(c.real(i));
        falharLeitura(col, QStringLiteral("inteiro esperado"));
    } else if constexpr (std::is_same_v<B, double>) {
        if (tipo == T::real)
            return c.real(i);
        if (tipo == T::inteiro)
            return static_cast<double>(c.inteiro(i));
        falharLeitura(col, QStringLiteral("número esperado"));
    } else if constexpr (std::is_same_v<B, bool>) {
        if (tipo == T::inteiro)
            return c.inteiro(i) != 0;
        if (tipo == T::real)
            return c.real(i) != 0;
        falharLeitura(col, QStringLiteral("booleano esperado"));
    } else if constexpr (std::is_same_v<B, Instante>) {
        if (tipo == T::texto) {
            if (auto d = dataDeUtf8(c, i))
                return *d;
            falharLeitura(col, QStringLiteral("data inválida \"%1\"").arg(c.texto(i)));
        }
        falharLeitura(col, QStringLiteral("data em texto esperada"));
    } else {
        if (tipo == T::texto) {
            // Member names are ASCII: comparing the bytes is comparing the
            // texts.
            const QByteArrayView bytes = c.utf8(i);
            for (const auto& linha : TabelaEnum<B>::linhas)
                if (bytes == QByteArrayView(linha.nome.data(), qsizetype(linha.nome.size())))
                    return linha.valor;
            falharLeitura(col, QStringLiteral("\"%1\" não é membro de %2")
                                   .arg(c.texto(i), QString::fromLatin1(
                                                        TabelaEnum<B>::nome.data(),
                                                        qsizetype(TabelaEnum<B>::nome.size()))));
        }
        falharLeitura(col, QStringLiteral("nome de membro esperado"));
    }
}

template <typename T> T lerCampoCursor(const Cursor& c, int i, const DescricaoColuna& col) {
    const bool nulo = i < 0 || c.nulo(i);
    if constexpr (EhOpcional<T>::value) {
        if (nulo)
            return std::nullopt;
        return lerCursor<SemOpcional_t<T>>(c, i, col);
    } else {
        if (nulo)
            falharLeitura(col, i >= 0 ? QStringLiteral("nulo numa coluna NOT NULL")
                                      : QStringLiteral("coluna ausente"));
        return lerCursor<T>(c, i, col);
    }
}

std::vector<int> posicoesDaTabela(const Cursor& c, const void* tabela, const QString& prefixo);

} // namespace detalhe

// Reads `R` from the rows of one statement; made with the statement's first
// row, then called with each row.
template <RegistroTabela R> class LeitorRegistro {
public:
    explicit LeitorRegistro(const Cursor& c, const QString& prefixo = {})
        : _posicoes(&c.posicoes(&descricaoDe<R>(), prefixo, &detalhe::posicoesDaTabela)) {}

    // Throws `ErroLeitura` as `registroDeLinha` does.
    R operator()(const Cursor& c) const {
        const auto& cols = descricaoDe<R>().colunas;
        R r;
        size_t i = 0;
        R::paraCadaCampo([&](auto membro) {
            using T = std::remove_cvref_t<decltype(r.*membro)>;
            r.*membro = detalhe::lerCampoCursor<T>(c, (*_posicoes)[i], cols[i]);
            ++i;
        });
        return r;
    }

    // The statement's column of each of the record's fields (-1 where it
    // has none), in the order of `paraCadaCampo`.
    const std::vector<int>& posicoes() const { return *_posicoes; }

private:
    const std::vector<int>* _posicoes;
};

// Calls `f` with each row of `sql` read as `R`, as it is stepped.
template <RegistroTabela R, typename F>
void paraCadaRegistro(Sqlite& db, const QString& sql, const Parametros& parametros, F&& f) {
    std::optional<LeitorRegistro<R>> leitor;
    db.percorrer(sql, parametros, [&](const Cursor& c) {
        if (!leitor)
            leitor.emplace(c);
        f((*leitor)(c));
    });
}

} // namespace vallora
