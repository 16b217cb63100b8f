#pragma once

// What the connection wrote, row by row: every committed transaction that
// inserted, changed or deleted rows gets the next sequence number, and each
// row (table and rowid) remembers the last number that touched it. The
// synchronisation asks it for the rows written after a number it sent to a
// teammate, so that an exchange carries only what changed.
//
// Lives with the connection, on the database's worker thread; starts empty
// with a new `epoca` at every opening, so numbers from another run are never
// taken for this one's.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace vallora {

class DiarioAlteracoes {
public:
    // Rows remembered at most; past that, the diary forgets everything and
    // starts again from the current number (askers then get the whole data).
    static constexpr qsizetype limitePadrao = 2'000'000;

    explicit DiarioAlteracoes(qsizetype limite = limitePadrao);

    // SQLite's hooks: a row written by the open transaction, its commit, its
    // rollback.
    void anotar(const char* tabela, qint64 rowid);
    void confirmar();
    void desfazer();

    const QString& epoca() const { return _epoca; }
    // The number of the last committed transaction that wrote rows.
    quint64 sequencia() const { return _sequencia; }
    // Every write after this number is known (`alteradasDesde` answers for
    // any number from here to `sequencia`).
    quint64 piso() const { return _piso; }
    bool conhece(quint64 desde) const { return desde >= _piso && desde <= _sequencia; }

    // The rowids of `tabela` written by transactions numbered after `desde`.
    QList<qint64> alteradasDesde(const QString& tabela, quint64 desde) const;

private:
    qsizetype _limite;
    QString _epoca;
    quint64 _sequencia = 0;
    quint64 _piso = 0;
    qsizetype _total = 0;
    QHash<QString, QHash<qint64, quint64>> _linhas;
    QHash<QString, QSet<qint64>> _pendentes;
};

} // namespace vallora
