#pragma once

// One key of the preference store, read at most once and then served from
// memory. `Cached<bool>`, `Cached<qint64>` and `Cached<std::optional<QString>>`
// (text or none) are the kinds the preferences use.

#include "shared/my_preferences/armazem_preferencias.h"
#include "shared/my_preferences/futuros.h"

#include <QFuture>
#include <QString>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace vallora {

namespace detalhe {

template <typename T> struct TipoPreferencia;

template <> struct TipoPreferencia<bool> {
    static constexpr const char* nome = "bool";
    static std::optional<bool> ler(ArmazemPreferencias& a, const QString& chave) {
        return a.lerBooleano(chave);
    }
    static bool gravar(ArmazemPreferencias& a, const QString& chave, bool valor) {
        a.definirBooleano(chave, valor);
        return true;
    }
};

template <> struct TipoPreferencia<qint64> {
    static constexpr const char* nome = "qint64";
    static std::optional<qint64> ler(ArmazemPreferencias& a, const QString& chave) {
        return a.lerInteiro(chave);
    }
    static bool gravar(ArmazemPreferencias& a, const QString& chave, qint64 valor) {
        a.definirInteiro(chave, valor);
        return true;
    }
};

template <> struct TipoPreferencia<std::optional<QString>> {
    static constexpr const char* nome = "std::optional<QString>";
    static std::optional<std::optional<QString>> ler(ArmazemPreferencias& a, const QString& chave) {
        auto texto = a.lerTexto(chave);
        if (!texto) {
            return std::nullopt;
        }
        return std::optional<QString>(std::move(*texto));
    }
    // Only a text can be stored; none has no stored form.
    static bool gravar(ArmazemPreferencias& a, const QString& chave,
                       const std::optional<QString>& valor) {
        if (!valor) {
            return false;
        }
        a.definirTexto(chave, *valor);
        return true;
    }
};

} // namespace detalhe

template <typename T> class Cached {
public:
    Cached(std::shared_ptr<ArmazemPreferencias> armazem, QString chave, T padrao = T{})
        : _armazem(std::move(armazem))
        , _chave(std::move(chave))
        , _padrao(padrao)
        , _valor(std::move(padrao)) {}

    const QString& key() const { return _chave; }
    const T& padrao() const { return _padrao; }
    bool carregado() const { return _carregado; }

    // The current value: read from the store on the first call (a missing key
    // or a value of another type gives the default, and nothing is rewritten),
    // from memory afterwards. A failing store read reaches the caller and
    // leaves the key not loaded.
    QFuture<T> value() {
        if (!_carregado) {
            try {
                auto lido = detalhe::TipoPreferencia<T>::ler(*_armazem, _chave);
                _valor = lido ? std::move(*lido) : _padrao;
            } catch (const QException& erro) {
                return futuroFalho<T>(erro);
            } catch (const std::exception& erro) {
                return futuroFalho<T>(PreferenciasException(QString::fromUtf8(erro.what())));
            }
            _carregado = true;
        }
        return futuroPronto<T>(_valor);
    }

    // Stores a new value. The cache takes it first, so a failed write still
    // leaves the new value in memory for this run; the failure reaches the
    // caller. A value without a stored form fails with "Unsupported type: "
    // and the name of T.
    QFuture<void> save(T valor) {
        try {
            _armazem->carregar();
            _valor = valor;
            _carregado = true;
            if (!detalhe::TipoPreferencia<T>::gravar(*_armazem, _chave, valor)) {
                return futuroFalho<void>(
                    PreferenciasException(QStringLiteral("Unsupported type: ") +
                                          QString::fromLatin1(detalhe::TipoPreferencia<T>::nome)));
            }
        } catch (const QException& erro) {
            return futuroFalho<void>(erro);
        } catch (const std::exception& erro) {
            return futuroFalho<void>(PreferenciasException(QString::fromUtf8(erro.what())));
        }
        return futuroPronto();
    }

private:
    std::shared_ptr<ArmazemPreferencias> _armazem;
    QString _chave;
    T _padrao;
    T _valor;
    bool _carregado = false;
};

} // namespace vallora
