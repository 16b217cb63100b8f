#pragma once

// The device's key-value preference store: a small JSON object kept in one
// file of the app-data folder. Values keep their type (text, integer,
// boolean); a read asks for one type and gets nothing when the key is missing
// or holds a value of another type. The file is read once, on first use, and
// every change rewrites it atomically.

#include <QByteArray>
#include <QException>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

namespace vallora {

// A failed read or write of the preference file.
class PreferenciasException : public QException {
public:
    explicit PreferenciasException(QString mensagem);

    const QString& mensagem() const noexcept { return _mensagem; }
    const char* what() const noexcept override { return _utf8.constData(); }
    void raise() const override { throw *this; }
    PreferenciasException* clone() const override { return new PreferenciasException(*this); }

private:
    QString _mensagem;
    QByteArray _utf8;
};

class ArmazemPreferencias {
public:
    static constexpr const char* nomeArquivo = "preferencias.json";

    // The store kept in `pasta` (created on the first write).
    explicit ArmazemPreferencias(QString pasta);
    ~ArmazemPreferencias();
    ArmazemPreferencias(const ArmazemPreferencias&) = delete;
    ArmazemPreferencias& operator=(const ArmazemPreferencias&) = delete;

    // The app-data folder of this user.
    static QString pastaPadrao();

    const QString& pasta() const { return _pasta; }
    QString caminhoArquivo() const;

    // Reads the file when it was not read yet. A missing file is an empty
    // store, and so is one whose content is not a JSON object (it is left as
    // it is until the next write). A file that exists but cannot be read
    // throws PreferenciasException, and the next call tries again.
    void carregar();

    std::optional<QString> lerTexto(const QString& chave);
    std::optional<qint64> lerInteiro(const QString& chave);
    std::optional<bool> lerBooleano(const QString& chave);

    // Each write keeps the other keys, those of other versions included, and
    // replaces the file as a whole; on failure it throws
    // PreferenciasException and the store keeps its previous values.
    void definirTexto(const QString& chave, const QString& valor);
    void definirInteiro(const QString& chave, qint64 valor);
    void definirBooleano(const QString& chave, bool valor);

private:
    struct Valores;
    template <typename V> void _definir(const QString& chave, V valor);

    QString _pasta;
    std::unique_ptr<Valores> _valores;
    bool _carregado = false;
};

} // namespace vallora
