#pragma once

// The three writes of every table, built from the column maps of the records
// and change sets, with every value bound as a parameter and every identifier
// in double quotes, plus a plain typed select. They run inside a job (see
// conexao.h) on the caller's `Sqlite&`.
//
// There is no INSERT OR REPLACE anywhere: a whole record replaces its row by
// an UPDATE of the row with its id, so the audit table's triggers always see
// the write (and the audit table cannot be replaced or updated at all).

#include "database/leitura.h"
#include "database/registro.h"
#include "database/sqlite.h"

#include <QStringList>

namespace vallora {

namespace detalhe {

template <typename W> constexpr bool somenteInsercao() {
    if constexpr (requires { W::Definicao_t::somenteInsercao; })
        return W::Definicao_t::somenteInsercao;
    else
        return false;
}

// The INSERT text for the columns present in `mapa`, kept per table and set
// of columns (the connection's statement cache is keyed by this text).
// With `seAusente`, a row whose id is already in the table is left as it
// is and nothing is written.
template <Gravavel W> const QString& sqlInsercao(const MapaColunas& mapa, bool seAusente = false) {
    const auto& cols = descricaoDe<W>().colunas;
    quint64 chave = seAusente ? quint64(1) << 63 : 0;
    size_t k = 0;
    for (size_t i = 0; i < cols.size() && k < mapa.size(); ++i)
        if (mapa[k].first == cols[i].nomeSql) {
            chave |= quint64(1) << i;
            ++k;
        }
    thread_local QHash<quint64, QString> textos;
    auto it = textos.find(chave);
    if (it != textos.end())
        return *it;
    QStringList nomes, marcas;
    for (const auto& par : mapa) {
        nomes << entreAspas(par.first);
        marcas << QStringLiteral("?");
    }
    const QString tabela = entreAspas(descricaoDe<W>().nomeSql);
    QString sql = nomes.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(tabela)
                                  : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                        .arg(tabela, nomes.join(QStringLiteral(", ")),
                                             marcas.join(QStringLiteral(", ")));
    if (seAusente)
        sql += QStringLiteral(" ON CONFLICT (\"id\") DO NOTHING");
    return *textos.insert(chave, sql);
}

inline Parametros valoresDe(const MapaColunas& mapa) {
    Parametros valores;
    valores.reserve(mapa.size());
    for (const auto& par : mapa)
        valores.push_back(paraSql(par.second));
    return valores;
}

template <Gravavel W> MapaColunas validarParaInsercao(const W& w) {
    MapaColunas mapa = mapaIntegridade(w);
    auto falhas = falhasIntegridade(descricaoDe<W>(), mapa, true);
    if (!falhas.isEmpty())
        throw ErroIntegridade(textoGravavel(w), std::move(falhas));
    return mapa;
}

} // namespace detalhe

// Inserts a record or change set (its present values). Throws
// `ErroIntegridade` before any SQL, or `ErroBancoDados`.
template <Gravavel W> void inserir(Sqlite& db, const W& w) {
    const MapaColunas mapa = detalhe::validarParaInsercao(w);
    db.executar(detalhe::sqlInsercao<W>(mapa), detalhe::valoresDe(mapa));
}

// Inserts a record when the table has no row with its id and the record
// passes `inserir`'s check; true when it was written. Nothing is written
// otherwise (a record that fails the check is not refused here: the caller
// decides what it is). Throws `ErroBancoDados` as `inserir` does.
template <RegistroTabela R> bool inserirSeAusente(Sqlite& db, const R& r) {
    const MapaColunas mapa = mapaIntegridade(r);
    if (!falhasIntegridade(descricaoDe<R>(), mapa, true).isEmpty())
        return false;
    return db.executar(detalhe::sqlInsercao<R>(mapa, true), detalhe::valoresDe(mapa)) > 0;
}

// Inserts and returns the stored row as a record.
template <Gravavel W> auto inserirRetornando(Sqlite& db, const W& w) {
    using R = std::conditional_t<RegistroTabela<W>, W, typename W::RegistroDoPar>;
    const MapaColunas mapa = detalhe::validarParaInsercao(w);
    const QString sql = detalhe::sqlInsercao<W>(mapa) + QStringLiteral(" RETURNING *");
    const auto linha = db.consultarUm(sql, detalhe::valoresDe(mapa));
    if (!linha)
        throw ErroBancoDados(QStringLiteral("A inserção não devolveu a linha"));
    return registroDeLinha<R>(*linha);
}

// Replaces the row whose id is the record's with every field of the record
// (fields without value written as NULL). True when a row was changed.
template <RegistroTabela R>
requires(!detalhe::somenteInsercao<R>()) bool substituir(Sqlite& db, const R& r) {
    validarIntegridade(r, true);
    QStringList atribuicoes;
    Parametros valores;
    for (const auto& [nome, v] : paraColunas(r, false)) {
        atribuicoes << entreAspas(nome) + QStringLiteral(" = ?");
        valores.push_back(paraSql(v));
    }
    valores.push_back(r.id);
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2 WHERE \"id\" = ?")
            .arg(entreAspas(descricaoDe<R>().nomeSql), atribuicoes.join(QStringLiteral(", ")));
    return db.executar(sql, valores) > 0;
}

// Updates the present columns of the rows matching `condicao` (SQL text with
// "?" placeholders, never data) with `parametros`. Nothing is sent when no
// column is present. Returns the number of rows changed.
template <CompanionTabela C>
requires(!detalhe::somenteInsercao<C>()) qint64
    atualizar(Sqlite& db, const C& c, const QString& condicao, const Parametros& parametros) {
    validarIntegridade(c, false);
    QStringList atribuicoes;
    Parametros valores;
    for (const auto& [nome, v] : paraColunas(c)) {
        atribuicoes << entreAspas(nome) + QStringLiteral(" = ?");
        valores.push_back(paraSql(v));
    }
    if (atribuicoes.isEmpty())
        return 0;
    valores.insert(valores.end(), parametros.begin(), parametros.end());
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(entreAspas(descricaoDe<C>().nomeSql),
                                 atribuicoes.join(QStringLiteral(", ")), condicao);
    return db.executar(sql, valores);
}

namespace detalhe {

// "SELECT * FROM "t" " of the record's table.
template <RegistroTabela R> const QString& selecaoDe() {
    static const QString sql =
        QStringLiteral("SELECT * FROM %1 ").arg(entreAspas(descricaoDe<R>().nomeSql));
    return sql;
}

} // namespace detalhe

// SELECT * FROM the record's table followed by `resto` ("WHERE … ORDER BY …",
// with "?" placeholders), each row read as a record as it is stepped.
template <RegistroTabela R>
std::vector<R> selecionar(Sqlite& db, const QString& resto = {},
                          const Parametros& parametros = {}) {
    std::vector<R> registros;
    paraCadaRegistro<R>(db, detalhe::selecaoDe<R>() + resto, parametros,
                        [&](R&& r) { registros.push_back(std::move(r)); });
    return registros;
}

} // namespace vallora
