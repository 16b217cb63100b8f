/*
 * Turns column and table descriptions into the SQL that creates or extends a table. Column
 * definitions are built in one place and used by both CREATE TABLE and ALTER TABLE, so the two
 * statements agree.
 */
#include "database/coluna.h"

namespace vallora {

QString entreAspas(const QString& identificador) {
    QString s = identificador;
    // Doubling an inner quote keeps it part of the name: a"b becomes "a""b".
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

QString DescricaoColuna::tipoSql() const {
    switch (tipo) {
    case TipoColuna::inteiro:
    case TipoColuna::booleano:
        return QStringLiteral("INTEGER");
    case TipoColuna::real:
        return QStringLiteral("REAL");
    case TipoColuna::texto:
    case TipoColuna::dataHora:
    case TipoColuna::enumeracao:
        break;
    }
    return QStringLiteral("TEXT");
}

QString DescricaoColuna::definicaoSql() const {
    QString s = entreAspas(nomeSql) + u' ' + tipoSql() +
                (anulavel ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL"));
    if (temPadrao())
        s += QStringLiteral(" DEFAULT ") + padrao;
    // A boolean column gets its CHECK in place of restricao, which is ignored for that kind.
    if (tipo == TipoColuna::booleano)
        s += QStringLiteral(" CHECK (%1 IN (0, 1))").arg(entreAspas(nomeSql));
    else if (!restricao.isEmpty())
        s += u' ' + restricao;
    return s;
}

// The pointer leads into colunas, so it is invalid once that vector changes.
const DescricaoColuna* DescricaoTabela::coluna(const QString& nome) const {
    for (const auto& c : colunas)
        if (c.nomeSql == nome)
            return &c;
    return nullptr;
}

QString DescricaoTabela::sqlCriacao(std::optional<int> versao) const {
    QStringList defs;
    // With versao 2, columns added in versions 1 and 2 are kept and those of version 3 left out.
    for (const auto& c : colunas)
        if (!versao || c.desdeVersao <= *versao)
            defs << c.definicaoSql();
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2, PRIMARY KEY (%3));")
        .arg(entreAspas(nomeSql), defs.join(QStringLiteral(", ")),
             entreAspas(QStringLiteral("id")));
}

// The name must match a declared column's nomeSql, since the result is dereferenced.
QString DescricaoTabela::sqlAdicionarColuna(const QString& nome) const {
    const DescricaoColuna* c = coluna(nome);
    Q_ASSERT(c);
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2;")
        .arg(entreAspas(nomeSql), c->definicaoSql());
}

} // namespace vallora
