/*
 * Turns database contents into values that tests can compare: a text snapshot of the schema's
 * tables, a row count and the audit events in rowid order. The three functions hand a lambda to
 * executar and wait for its outcome with esperar, so callers get plain values. Tests compare a
 * snapshot from before a refused operation with one from after it.
 */
#include "dao_teste.h"
#include "database/esquema.h"

namespace vallora::teste {

std::string despejo(const AppDatabase& banco) {
    return esperar(banco.executar([](Sqlite& db) {
        std::string texto;
        for (const auto* tabela : esquema::tabelas()) {
            texto += tabela->nomeSql.toStdString() + ":\n";
            // A fixed row order is what lets two snapshots of the same rows compare equal as text.
            const auto linhas = db.consultar(
                QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(entreAspas(tabela->nomeSql)));
            for (const auto& linha : linhas) {
                for (const auto& v : linha.valores()) {
                    std::visit(
                        [&](const auto& x) {
                            using T = std::decay_t<decltype(x)>;
                            // Kinds of value stay distinguishable: NULL is bare, text is quoted
                            // and bytes become x'..' in hex, so a NULL and the text 'NULL' differ.
                            if constexpr (std::is_same_v<T, std::monostate>)
                                texto += "NULL";
                            else if constexpr (std::is_same_v<T, QString>)
                                texto += '\'' + x.toStdString() + '\'';
                            else if constexpr (std::is_same_v<T, QByteArray>)
                                texto += "x'" + x.toHex().toStdString() + '\'';
                            else
                                texto += std::to_string(x);
                        },
                        v);
                    texto += '|';
                }
                texto += '\n';
            }
        }
        return texto;
    }));
}

qint64 BancoTeste::contar(const QString& tabela) const {
    return esperar(banco.executar([tabela](Sqlite& db) {
        return *db.consultarUm(
                      QStringLiteral("SELECT count(*) AS n FROM %1").arg(entreAspas(tabela)))
                    ->inteiro(QStringLiteral("n"));
    }));
}

std::vector<EventoAuditoria> BancoTeste::eventos() const {
    return esperar(banco.executar([](Sqlite& db) {
        return selecionar<EventoAuditoria>(db, QStringLiteral("ORDER BY rowid"));
    }));
}

} // namespace vallora::teste
