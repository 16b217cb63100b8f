/*
 * Holds the whole preference file in memory as one JSON object and answers typed reads from it.
 * Reads and writes call carregar first, which fills the object once. The definir methods share
 * _definir, which changes a copy, saves it and only then makes it current. Nothing here locks the
 * shared object, so calls must not overlap across threads.
 */
#include "shared/my_preferences/armazem_preferencias.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <limits>
#include <nlohmann/json.hpp>

namespace vallora {

// The UTF-8 bytes are kept as a member because what() returns a pointer into them. _mensagem is
// declared before _utf8 and so is ready when it is converted.
PreferenciasException::PreferenciasException(QString mensagem)
    : _mensagem(std::move(mensagem))
    , _utf8(_mensagem.toUtf8()) {}

// The ordered JSON type keeps keys in insertion order, so a rewrite does not shuffle the file.
struct ArmazemPreferencias::Valores {
    nlohmann::ordered_json objeto = nlohmann::ordered_json::object();
};

namespace {

std::string chaveJson(const QString& chave) {
    return chave.toStdString();
}

} // namespace

ArmazemPreferencias::ArmazemPreferencias(QString pasta)
    : _pasta(std::move(pasta))
    , _valores(std::make_unique<Valores>()) {}

// Defaulted here, where Valores is complete, because the unique_ptr needs the full type to delete
// it.
ArmazemPreferencias::~ArmazemPreferencias() = default;

QString ArmazemPreferencias::pastaPadrao() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString ArmazemPreferencias::caminhoArquivo() const {
    return QDir(_pasta).filePath(QString::fromLatin1(nomeArquivo));
}

void ArmazemPreferencias::carregar() {
    if (_carregado) {
        return;
    }
    QFile arquivo(caminhoArquivo());
    if (!arquivo.exists()) {
        _valores->objeto = nlohmann::ordered_json::object();
        _carregado = true;
        return;
    }
    if (!arquivo.open(QIODevice::ReadOnly)) {
        throw PreferenciasException(
            QStringLiteral("Não foi possível ler as preferências: %1").arg(arquivo.errorString()));
    }
    const QByteArray bytes = arquivo.readAll();
    // The final false turns off parse exceptions: malformed or empty content gives a discarded
    // value, which is not an object and so becomes an empty store.
    auto lido = nlohmann::ordered_json::parse(bytes.begin(), bytes.end(), nullptr, false);
    _valores->objeto = lido.is_object() ? std::move(lido) : nlohmann::ordered_json::object();
    _carregado = true;
}

std::optional<QString> ArmazemPreferencias::lerTexto(const QString& chave) {
    carregar();
    const auto it = _valores->objeto.find(chaveJson(chave));
    if (it == _valores->objeto.end() || !it->is_string()) {
        return std::nullopt;
    }
    return QString::fromStdString(it->get_ref<const std::string&>());
}

std::optional<qint64> ArmazemPreferencias::lerInteiro(const QString& chave) {
    carregar();
    const auto it = _valores->objeto.find(chaveJson(chave));
    if (it == _valores->objeto.end()) {
        return std::nullopt;
    }
    // Must be tested before is_number_integer, which is also true for unsigned numbers. The parser
    // gives non-negative integers this type: 9223372036854775807 is returned, while
    // 9223372036854775808 does not fit qint64 and gives nothing.
    if (it->is_number_unsigned()) {
        const auto u = it->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
            return std::nullopt;
        }
        return static_cast<qint64>(u);
    }
    // Reached by negative numbers and by values set through definirInteiro in this run, which are
    // held as signed. A number such as 3.0 is a float and gives nothing.
    if (it->is_number_integer()) {
        return it->get<std::int64_t>();
    }
    return std::nullopt;
}

std::optional<bool> ArmazemPreferencias::lerBooleano(const QString& chave) {
    carregar();
    const auto it = _valores->objeto.find(chaveJson(chave));
    if (it == _valores->objeto.end() || !it->is_boolean()) {
        return std::nullopt;
    }
    return it->get<bool>();
}

template <typename V> void ArmazemPreferencias::_definir(const QString& chave, V valor) {
    carregar();
    // Working on a copy keeps the current values intact if any step below throws.
    nlohmann::ordered_json novo = _valores->objeto;
    novo[chaveJson(chave)] = std::move(valor);
    const std::string texto = novo.dump(2) + "\n";

    if (!QDir().mkpath(_pasta)) {
        throw PreferenciasException(
            QStringLiteral("Não foi possível criar a pasta das preferências: %1").arg(_pasta));
    }
    // QSaveFile writes to a temporary file, and commit puts it in place of the old one. Leaving
    // before commit discards the temporary file and keeps the old preferences.
    QSaveFile arquivo(caminhoArquivo());
    if (!arquivo.open(QIODevice::WriteOnly)) {
        throw PreferenciasException(QStringLiteral("Não foi possível gravar as preferências: %1")
                                        .arg(arquivo.errorString()));
    }
    const auto tamanho = static_cast<qint64>(texto.size());
    if (arquivo.write(texto.data(), tamanho) != tamanho || !arquivo.commit()) {
        throw PreferenciasException(QStringLiteral("Não foi possível gravar as preferências: %1")
                                        .arg(arquivo.errorString()));
    }
    // Reached only after a successful commit, so memory never holds a value that failed to be
    // saved.
    _valores->objeto = std::move(novo);
}

void ArmazemPreferencias::definirTexto(const QString& chave, const QString& valor) {
    _definir(chave, valor.toStdString());
}

void ArmazemPreferencias::definirInteiro(const QString& chave, qint64 valor) {
    // Stored as a signed number, so 5 is read back through the signed branch of lerInteiro now and
    // through the unsigned one after the file is next loaded.
    _definir(chave, static_cast<std::int64_t>(valor));
}

void ArmazemPreferencias::definirBooleano(const QString& chave, bool valor) {
    _definir(chave, valor);
}

} // namespace vallora
