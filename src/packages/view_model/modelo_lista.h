#pragma once

// A screen's list as a list model that changes in place. Each new list (a
// live query's emission, a filter, a tick) is applied by record id as
// removals, moves, insertions and changes of single roles, so a ListView
// keeps its scroll position and its delegates, and only the cells whose
// value changed are redrawn. Nothing ever resets the model.
//
//     ModeloLista<Vaga> _vagas{
//         [](const Vaga& v) { return v.id; },
//         {{"identificador", [](const Vaga& v) { return QVariant(v.identificador); }},
//          {"livre", [this](const Vaga& v) { return QVariant(estaLivre(v)); }}},
//         this};
//     ...
//     _vagas.definir(novaLista);           // diff by id
//     _vagas.atualizarPapeis({"livre"});   // state outside the rows changed
//
// QML reads the roles as the delegate's required properties
// (`required property string identificador`). Ids must be unique in a list
// (a repeated id keeps its first row).

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace vallora {

class ModeloListaBase : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int quantidade READ quantidade NOTIFY quantidadeMudou)

public:
    explicit ModeloListaBase(QList<QByteArray> papeis, QObject* parent = nullptr);

    int rowCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QHash<int, QByteArray> roleNames() const override;

    int quantidade() const { return int(_chaves.size()); }
    // The row of the record `chave`, or -1.
    Q_INVOKABLE int linhaDe(const QString& chave) const;
    // The value of one role of a row (tests, and QML outside a delegate).
    Q_INVOKABLE QVariant valor(int linha, const QString& papel) const;
    // The role number of a role name, or -1.
    int papel(const QByteArray& nome) const;

    // Emits a change of those roles for every row (a value computed from
    // state outside the rows changed: the clock, a price table).
    void atualizarPapeis(const QList<QByteArray>& nomes);

signals:
    void quantidadeMudou();

protected:
    virtual QVariant ler(int linha, int papel) const = 0;
    // Applies `novas` (the new keys in order): asks `mover`, `inserir`,
    // `remover` to change the rows in step and `mudaram(linha)` for each
    // kept row, which answers the roles whose value changed.
    struct Passos {
        std::function<void(int de, int para)> mover;
        std::function<void(int em, int origem, int quantas)> inserir;
        std::function<void(int em)> remover;
        std::function<QList<int>(int linha, int origem)> mudaram;
    };
    void aplicar(const QList<QString>& novas, const Passos& passos);

private:
    QList<QByteArray> _nomes;
    QList<QString> _chaves;
};

template <typename T> class ModeloLista : public ModeloListaBase {
public:
    struct Papel {
        QByteArray nome;
        std::function<QVariant(const T&)> ler;
    };

    ModeloLista(std::function<QString(const T&)> chave, QList<Papel> papeis,
                QObject* parent = nullptr)
        : ModeloListaBase(nomesDe(papeis), parent)
        , _chave(std::move(chave))
        , _papeis(std::move(papeis)) {}

    const QList<T>& itens() const { return _itens; }
    const T& em(int linha) const { return _itens.at(linha); }

    // Makes the model hold `lista`, in its order, by the fewest changes.
    void definir(QList<T> lista) {
        // One row per id: a repeated id keeps its first row.
        QList<QString> chaves;
        QHash<QString, int> vistas;
        QList<T> unicos;
        chaves.reserve(lista.size());
        for (auto& item : lista) {
            QString c = _chave(item);
            if (vistas.contains(c))
                continue;
            vistas.insert(c, int(unicos.size()));
            chaves.append(std::move(c));
            unicos.append(std::move(item));
        }
        Passos passos;
        passos.mover = [this](int de, int para) { _itens.move(de, para); };
        passos.inserir = [this, &unicos](int em, int origem, int quantas) {
            for (int i = 0; i < quantas; ++i)
                _itens.insert(em + i, unicos.at(origem + i));
        };
        passos.remover = [this](int em) { _itens.removeAt(em); };
        passos.mudaram = [this, &unicos](int linha, int origem) {
            QList<int> papeis;
            const T& novo = unicos.at(origem);
            T& antigo = _itens[linha];
            if (antigo == novo)
                return papeis;
            for (int p = 0; p < _papeis.size(); ++p) {
                if (_papeis[p].ler(antigo) != _papeis[p].ler(novo))
                    papeis.append(Qt::UserRole + 1 + p);
            }
            antigo = novo;
            return papeis;
        };
        aplicar(chaves, passos);
    }

protected:
    QVariant ler(int linha, int papel) const override {
        return _papeis.at(papel - Qt::UserRole - 1).ler(_itens.at(linha));
    }

private:
    static QList<QByteArray> nomesDe(const QList<Papel>& papeis) {
        QList<QByteArray> nomes;
        for (const auto& p : papeis)
            nomes.append(p.nome);
        return nomes;
    }

    std::function<QString(const T&)> _chave;
    QList<Papel> _papeis;
    QList<T> _itens;
};

} // namespace vallora
