#include "database/sqlite.h"

#include <sqlite3.h>

namespace vallora {

Sqlite::Sqlite(sqlite3* handle)
    : _db(handle) {
    sqlite3_update_hook(_db, &Sqlite::ganchoAlteracao, this);
    sqlite3_commit_hook(_db, &Sqlite::ganchoConfirmacao, this);
    sqlite3_rollback_hook(_db, &Sqlite::ganchoDesfazer, this);
}

Sqlite::~Sqlite() {
    for (sqlite3_stmt* s : std::as_const(_cache))
        sqlite3_finalize(s);
    sqlite3_close_v2(_db);
}

std::unique_ptr<Sqlite> Sqlite::abrir(const QString& caminho) {
    sqlite3* db = nullptr;
    const QByteArray nome = caminho.toUtf8();
    const int rc = sqlite3_open_v2(nome.constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                       SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
                                   nullptr);
    if (rc != SQLITE_OK) {
        const QString msg =
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw ErroBancoDados(
            QStringLiteral("Não foi possível abrir o banco de dados %1: %2").arg(caminho, msg),
            rc & 0xFF);
    }
    sqlite3_extended_result_codes(db, 1);
    return std::make_unique<Sqlite>(db);
}

void Sqlite::falhar(const QString& contexto, int codigo) const {
    Q_UNUSED(contexto);
    throw ErroBancoDados(QString::fromUtf8(sqlite3_errmsg(_db)), codigo & 0xFF);
}

sqlite3_stmt* Sqlite::preparar(const QString& sql) {
    if (sqlite3_stmt* s = _cache.value(sql)) {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return s;
    }
    sqlite3_stmt* s = nullptr;
    const int rc = sqlite3_prepare16_v3(_db, sql.utf16(), int(sql.size() * 2),
                                        SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    if (rc != SQLITE_OK)
        falhar(sql, rc);
    if (!s) // only white space or a comment
        throw ErroBancoDados(QStringLiteral("Comando SQL vazio"));
    _cache.insert(sql, s);
    return s;
}

namespace {

void ligar(sqlite3* db, sqlite3_stmt* s, const Parametros& ps) {
    int i = 1;
    for (const auto& p : ps) {
        int rc = SQLITE_OK;
        if (std::holds_alternative<std::monostate>(p))
            rc = sqlite3_bind_null(s, i);
        else if (const auto* n = std::get_if<qint64>(&p))
            rc = sqlite3_bind_int64(s, i, *n);
        else if (const auto* d = std::get_if<double>(&p))
            rc = sqlite3_bind_double(s, i, *d);
        else if (const auto* t = std::get_if<QString>(&p))
            rc = sqlite3_bind_text16(s, i, t->utf16(), int(t->size() * 2), SQLITE_TRANSIENT);
        else if (const auto* b = std::get_if<QByteArray>(&p))
            rc = sqlite3_bind_blob(s, i, b->constData(), int(b->size()), SQLITE_TRANSIENT);
        if (rc != SQLITE_OK)
            throw ErroBancoDados(QString::fromUtf8(sqlite3_errmsg(db)), rc & 0xFF);
        ++i;
    }
}

ValorSql lerColuna(sqlite3_stmt* s, int i) {
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(s, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(s, i);
    case SQLITE_TEXT: {
        const auto* p = static_cast<const char16_t*>(sqlite3_column_text16(s, i));
        const int n = sqlite3_column_bytes16(s, i) / 2;
        return QString(reinterpret_cast<const QChar*>(p), n);
    }
    case SQLITE_BLOB: {
        const void* p = sqlite3_column_blob(s, i);
        return QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(s, i));
    }
    default:
        return std::monostate{};
    }
}

// Resets the statement when leaving, so that it holds no read lock.
struct Reinicio {
    sqlite3_stmt* s;
    ~Reinicio() { sqlite3_reset(s); }
};

} // namespace

qint64 Sqlite::executar(const QString& sql, const Parametros& parametros) {
    if (_observador)
        _observador(sql, parametros);
    sqlite3_stmt* s = preparar(sql);
    Reinicio r{s};
    ligar(_db, s, parametros);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        falhar(sql, rc);
    return sqlite3_changes64(_db);
}

std::vector<Linha> Sqlite::consultar(const QString& sql, const Parametros& parametros) {
    if (_observador)
        _observador(sql, parametros);
    sqlite3_stmt* s = preparar(sql);
    Reinicio r{s};
    ligar(_db, s, parametros);
    std::vector<Linha> linhas;
    Linha::Nomes nomes;
    const int n = sqlite3_column_count(s);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        if (!nomes) {
            auto h = std::make_shared<QHash<QString, int>>();
            for (int i = 0; i < n; ++i) {
                const auto* nome = static_cast<const char16_t*>(sqlite3_column_name16(s, i));
                h->insert(QString::fromUtf16(nome), i);
            }
            nomes = std::move(h);
        }
        std::vector<ValorSql> valores;
        valores.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            valores.push_back(lerColuna(s, i));
        linhas.emplace_back(nomes, std::move(valores));
    }
    if (rc != SQLITE_DONE)
        falhar(sql, rc);
    return linhas;
}

std::optional<Linha> Sqlite::consultarUm(const QString& sql, const Parametros& parametros) {
    auto linhas = consultar(sql, parametros);
    if (linhas.empty())
        return std::nullopt;
    return std::move(linhas.front());
}

void Sqlite::executarScript(const QString& sql) {
    char* erro = nullptr;
    const int rc = sqlite3_exec(_db, sql.toUtf8().constData(), nullptr, nullptr, &erro);
    if (rc != SQLITE_OK) {
        const QString msg = erro ? QString::fromUtf8(erro) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(erro);
        throw ErroBancoDados(msg, rc & 0xFF);
    }
}

bool Sqlite::emTransacao() const {
    return sqlite3_get_autocommit(_db) == 0;
}

void Sqlite::iniciar() {
    executar(QStringLiteral("BEGIN IMMEDIATE"));
}

void Sqlite::confirmar() {
    executar(QStringLiteral("COMMIT"));
}

void Sqlite::desfazer() {
    if (emTransacao()) {
        // A failed ROLLBACK leaves nothing better to do: the original failure
        // is the one the caller must see.
        char* erro = nullptr;
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, &erro);
        sqlite3_free(erro);
    }
    _pendentes.clear();
}

void Sqlite::marcarEscrita(const QString& tabela) {
    _pendentes.insert(tabela);
    if (!emTransacao()) {
        // Outside a transaction the write has already been committed.
        _confirmadas.unite(_pendentes);
        _pendentes.clear();
    }
}

QSet<QString> Sqlite::tomarTabelasConfirmadas() {
    QSet<QString> t;
    t.swap(_confirmadas);
    return t;
}

void Sqlite::ganchoAlteracao(void* self, int, const char*, const char* tabela, long long rowid) {
    auto* s = static_cast<Sqlite*>(self);
    s->_pendentes.insert(QString::fromUtf8(tabela));
    s->_diario.anotar(tabela, rowid);
}

int Sqlite::ganchoConfirmacao(void* self) {
    auto* s = static_cast<Sqlite*>(self);
    s->_confirmadas.unite(s->_pendentes);
    s->_pendentes.clear();
    s->_diario.confirmar();
    return 0;
}

void Sqlite::ganchoDesfazer(void* self) {
    auto* s = static_cast<Sqlite*>(self);
    s->_pendentes.clear();
    s->_diario.desfazer();
}

} // namespace vallora
