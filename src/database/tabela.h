#pragma once

// The table class: what the app works with for one table (`VeiculosTable`
// from the definition `Veiculos`): its SQL and alias names, its column
// descriptions, the primary key, row mapping, the integrity check, aliases and
// its identity for the live-query registry.

#include "database/registro.h"

#include <QStringList>

namespace vallora {

class AppDatabase;

// Marks the definitions of the twelve tables that start with the four base
// columns `id`, `criado_em`, `alterado_em`, `autor_id`.
struct EntidadeBase {
    static constexpr bool temColunasBase = true;
};

template <typename Def> class Tabela {
public:
    using Definicao = Def;
    using Registro = typename Def::Registro_t;
    using Companion = typename Def::Companion_t;

    explicit Tabela(const AppDatabase* banco = nullptr, QString alias = {})
        : _banco(banco)
        , _alias(std::move(alias)) {}

    static const DescricaoTabela& descricao() { return Def::descricao(); }
    static QString nomeSql() { return descricao().nomeSql; }
    // The table name, unless this object was made as an alias.
    QString aliasNome() const { return _alias.isEmpty() ? nomeSql() : _alias; }
    static const std::vector<DescricaoColuna>& colunas() { return descricao().colunas; }
    static QStringList chavePrimaria() { return {QStringLiteral("id")}; }
    const AppDatabase* banco() const { return _banco; }

    // The select list of a joined query that reads this table under its
    // alias name: "alias"."col" AS "alias.col", … in column order; `map`
    // with the alias name as prefix reads the row back.
    QString selecao() const {
        QStringList partes;
        const QString a = aliasNome();
        for (const auto& c : colunas())
            partes << entreAspas(a) + u'.' + entreAspas(c.nomeSql) + QStringLiteral(" AS ") +
                          entreAspas(a + u'.' + c.nomeSql);
        return partes.join(QStringLiteral(", "));
    }

    // A second object of the same table read under `alias` in joined queries.
    Tabela createAlias(const QString& alias) const { return Tabela(_banco, alias); }

    // The record of a result row; columns are looked up as "prefix.column"
    // when a prefix is given. Throws `ErroLeitura`.
    Registro map(const Linha& linha, const QString& prefixo = {}) const {
        return registroDeLinha<Registro>(linha, prefixo);
    }

    // The failures of a record or change set, in column order, with field
    // names; empty when it may be written.
    template <Gravavel W>
    QList<ErroIntegridade::Falha> validateIntegrity(const W& w, bool insercao) const {
        static_assert(std::is_same_v<typename W::Definicao_t, Def>);
        return falhasIntegridade(descricao(), mapaIntegridade(w), insercao);
    }

    friend bool operator==(const Tabela& a, const Tabela& b) {
        return a.aliasNome() == b.aliasNome() && a._banco == b._banco;
    }
    friend size_t qHash(const Tabela& t, size_t seed = 0) {
        return qHashMulti(seed, t.aliasNome(), nomeSql(), quintptr(t._banco));
    }

private:
    const AppDatabase* _banco;
    QString _alias;
};

} // namespace vallora
