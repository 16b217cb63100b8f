/*
 * Turns a new list of keys into the notices a Qt view needs: row removals first, then moves and
 * insertions, then changed roles. `aplicar` edits `_chaves` while the callbacks in `Passos` make
 * the same edit to the subclass's rows, so the two lists must change together inside each
 * begin/end pair. Reads go the other way: row and role are checked here, then the virtual `ler`
 * fetches the value. A role number is a position in `_nomes` counted from Qt::UserRole + 1.
 */
#include "packages/view_model/modelo_lista.h"

#include <QSet>

namespace vallora {

namespace {

// The positions (into `a`) of one longest strictly increasing subsequence.
QList<int> maiorSubsequenciaCrescente(const QList<int>& a) {
    QList<int> pontas; // pontas[k]: index into `a` of the smallest tail of length k+1
    QList<int> anterior(a.size(), -1);
    for (int i = 0; i < a.size(); ++i) {
        // Finds the first tail not below a[i]. An equal value therefore replaces a tail and never
        // extends a run, which keeps the result strictly increasing. With {2, 0, 1}, 2 opens
        // length 1, 0 replaces it, 1 opens length 2, and the positions returned are {1, 2}.
        const auto pos = std::lower_bound(pontas.begin(), pontas.end(), a[i],
                                          [&](int j, int v) { return a[j] < v; });
        const int k = int(pos - pontas.begin());
        if (k > 0)
            anterior[i] = pontas[k - 1];
        if (k == pontas.size())
            pontas.append(i);
        else
            pontas[k] = i;
    }
    QList<int> resultado;
    // Follows the links back from the end of the longest run; -1 marks a run's first element, or
    // an empty input, and ends the walk.
    for (int i = pontas.isEmpty() ? -1 : pontas.last(); i >= 0; i = anterior[i])
        resultado.prepend(i);
    return resultado;
}

} // namespace

ModeloListaBase::ModeloListaBase(QList<QByteArray> papeis, QObject* parent)
    : QAbstractListModel(parent)
    , _nomes(std::move(papeis)) {}

int ModeloListaBase::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : int(_chaves.size());
}

QVariant ModeloListaBase::data(const QModelIndex& indice, int papel) const {
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // With two roles, only UserRole + 1 and UserRole + 2 pass. `ler` uses the number to index a
    // list, so built-in roles such as DisplayRole must stop here.
    if (papel <= Qt::UserRole || papel > Qt::UserRole + int(_nomes.size()))
        return {};
    return ler(indice.row(), papel);
}

QHash<int, QByteArray> ModeloListaBase::roleNames() const {
    QHash<int, QByteArray> nomes;
    for (int i = 0; i < _nomes.size(); ++i)
        nomes.insert(Qt::UserRole + 1 + i, _nomes[i]);
    return nomes;
}

int ModeloListaBase::linhaDe(const QString& chave) const {
    return int(_chaves.indexOf(chave));
}

int ModeloListaBase::papel(const QByteArray& nome) const {
    const auto i = _nomes.indexOf(nome);
    return i < 0 ? -1 : Qt::UserRole + 1 + int(i);
}

QVariant ModeloListaBase::valor(int linha, const QString& nome) const {
    const int p = papel(nome.toUtf8());
    if (linha < 0 || linha >= _chaves.size() || p < 0)
        return {};
    return ler(linha, p);
}

void ModeloListaBase::atualizarPapeis(const QList<QByteArray>& nomes) {
    if (_chaves.isEmpty())
        return;
    QList<int> papeis;
    for (const auto& n : nomes) {
        const int p = papel(n);
        if (p >= 0)
            papeis.append(p);
    }
    // Qt takes an empty role list to mean that every role changed, so a call with only unknown
    // names must emit nothing.
    if (!papeis.isEmpty())
        emit dataChanged(index(0), index(int(_chaves.size()) - 1), papeis);
}

// The keys in `novas` must be distinct, as `definir` makes them. From [a, b, c] to [c, a, x, b],
// nothing leaves, a and b stay, c moves from row 2 to 0, and x is inserted at row 2, just after a.
void ModeloListaBase::aplicar(const QList<QString>& novas, const Passos& passos) {
    const int antes = int(_chaves.size());
    QHash<QString, int> posicaoNova;
    posicaoNova.reserve(novas.size());
    for (int i = 0; i < novas.size(); ++i)
        posicaoNova.insert(novas[i], i);

    // 1. Rows that left, in runs from the bottom up.
    for (int fim = int(_chaves.size()) - 1; fim >= 0;) {
        if (posicaoNova.contains(_chaves[fim])) {
            --fim;
            continue;
        }
        int inicio = fim;
        while (inicio > 0 && !posicaoNova.contains(_chaves[inicio - 1]))
            --inicio;
        beginRemoveRows({}, inicio, fim);
        // Removing from the highest row down leaves the indexes still to be visited unchanged,
        // both inside the run and above it.
        for (int r = fim; r >= inicio; --r) {
            passos.remover(r);
            _chaves.removeAt(r);
        }
        endRemoveRows();
        fim = inicio - 1;
    }

    // 2. The rows that stay where they are: a longest run already in the new
    // order. Every other kept row moves once, to just after the row that
    // precedes it in the new list; new rows go in the same way, in runs.
    QList<int> ordem;
    ordem.reserve(_chaves.size());
    for (const auto& c : std::as_const(_chaves))
        ordem.append(posicaoNova.value(c));
    // Held by key, not by row, because the moves and insertions below shift the row numbers.
    QSet<QString> fixas;
    for (int i : maiorSubsequenciaCrescente(ordem))
        fixas.insert(_chaves[i]);
    QSet<QString> presentes(_chaves.cbegin(), _chaves.cend());

    for (int k = 0; k < novas.size(); ++k) {
        const QString& chave = novas[k];
        const bool presente = presentes.contains(chave);
        // Rows that stay (most of them, on most emissions) need no position.
        if (presente && fixas.contains(chave))
            continue;
        // The predecessor is already in its final order relative to the keys before it, so the row
        // after it is the right place. It is looked up again each time because earlier steps shift
        // it.
        const int destino = k == 0 ? 0 : int(_chaves.indexOf(novas[k - 1])) + 1;
        if (presente) {
            const int de = int(_chaves.indexOf(chave));
            if (de != destino) {
                // Qt counts the destination before the row is taken out, while QList::move wants
                // the final index. Moving row 0 to just before row 3 is destination 3 for Qt but
                // index 2 for the list.
                beginMoveRows({}, de, de, {}, destino);
                const int para = de < destino ? destino - 1 : destino;
                passos.mover(de, para);
                _chaves.move(de, para);
                endMoveRows();
            }
            fixas.insert(chave);
            continue;
        }
        int quantas = 1;
        while (k + quantas < novas.size() && !presentes.contains(novas[k + quantas]))
            ++quantas;
        beginInsertRows({}, destino, destino + quantas - 1);
        passos.inserir(destino, k, quantas);
        for (int i = 0; i < quantas; ++i) {
            _chaves.insert(destino + i, novas[k + i]);
            fixas.insert(novas[k + i]);
        }
        endInsertRows();
        k += quantas - 1;
    }

    // 3. Kept rows whose values changed, role by role.
    for (int r = 0; r < _chaves.size(); ++r) {
        // By now `_chaves` equals `novas`, so one number serves as both the row and the position
        // in the new list. The call also stores the new value, even when it answers no roles.
        const QList<int> papeis = passos.mudaram(r, r);
        if (!papeis.isEmpty())
            emit dataChanged(index(r), index(r), papeis);
    }
    if (antes != _chaves.size())
        emit quantidadeMudou();
}

} // namespace vallora
