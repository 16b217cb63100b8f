/*
 * Collects the rows of the open transaction in `_pendentes`; `confirmar` stamps them with one new
 * number in `_linhas`, and `desfazer` drops them, so queries see committed writes only.
 */
#include "database/diario_alteracoes.h"

#include <QUuid>

namespace vallora {

DiarioAlteracoes::DiarioAlteracoes(qsizetype limite)
    : _limite(limite)
    , _epoca(QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

void DiarioAlteracoes::anotar(const char* tabela, qint64 rowid) {
    _pendentes[QString::fromUtf8(tabela)].insert(rowid);
}

void DiarioAlteracoes::confirmar() {
    if (_pendentes.isEmpty())
        return;
    ++_sequencia;
    for (auto t = _pendentes.cbegin(); t != _pendentes.cend(); ++t) {
        QHash<qint64, quint64>& linhas = _linhas[t.key()];
        for (const qint64 rowid : t.value()) {
            auto it = linhas.find(rowid);
            if (it == linhas.end()) {
                linhas.insert(rowid, _sequencia);
                ++_total;
            } else {
                *it = _sequencia;
            }
        }
    }
    _pendentes.clear();
    // Forgetting moves the floor up: with a limit of 3, a commit numbered 7 that brings the total
    // to 4 empties the map and leaves `conhece(6)` false and `conhece(7)` true.
    if (_total > _limite) {
        _linhas.clear();
        _total = 0;
        _piso = _sequencia;
    }
}

void DiarioAlteracoes::desfazer() {
    _pendentes.clear();
}

QList<qint64> DiarioAlteracoes::alteradasDesde(const QString& tabela, quint64 desde) const {
    QList<qint64> r;
    const auto t = _linhas.constFind(tabela);
    // Forgotten rows also give an empty list, so check `conhece(desde)` first.
    if (t == _linhas.cend())
        return r;
    for (auto it = t->cbegin(); it != t->cend(); ++it) {
        if (it.value() > desde)
            r.append(it.key());
    }
    return r;
}

} // namespace vallora
