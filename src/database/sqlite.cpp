/*
 * Runs SQL on one SQLite connection through a cache of prepared statements and keeps track of
 * which tables were written. A command passes `abrirCursor`, which notifies the observer, fetches
 * the statement and binds the parameters; `avancar` then steps it and a `Cursor` reads the current
 * row. `executar`, `consultar` and `consultarUm` share that path through `percorrer`. Statements
 * are shared by SQL text, so opening the same text again resets a cursor still running on it.
 * SQLite's hooks collect table names in `_pendentes`, and a commit moves them to `_confirmadas`
 * while a rollback drops them.
 */
#include "database/sqlite.h"

#include "database/utils/db_utils.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <sqlite3.h>
#include <string>

namespace vallora {

namespace detalhe {

// A prepared statement of the cache, with the column positions its readers
// resolved (see `Cursor::posicoes`).
struct Preparado {
    // Column positions resolved for one pair of `chave` and `prefixo`. `colunas` records how many
    // columns the statement had at that moment, which is how `Cursor::posicoes` notices that the
    // entry is stale. `chave` is only compared as an address here.
    struct Posicoes {
        const void* chave;
        QString prefixo;
        int colunas;
        std::vector<int> posicoes;
    };
    sqlite3_stmt* s = nullptr;
    // A deque: the readers keep references to their entries.
    std::deque<Posicoes> posicoes;
};

} // namespace detalhe

// Takes over the handle, which the destructor closes. The hooks receive `this` as a raw pointer,
// so the object must stay at the same address while the connection is open.
Sqlite::Sqlite(sqlite3* handle)
    : _db(handle) {
    sqlite3_update_hook(_db, &Sqlite::ganchoAlteracao, this);
    sqlite3_commit_hook(_db, &Sqlite::ganchoConfirmacao, this);
    sqlite3_rollback_hook(_db, &Sqlite::ganchoDesfazer, this);
}

Sqlite::~Sqlite() {
    // Statements are finalized before closing; `sqlite3_close_v2` would otherwise keep the
    // connection alive until the last of them was gone.
    for (detalhe::Preparado* p : std::as_const(_cache)) {
        sqlite3_finalize(p->s);
        delete p;
    }
    sqlite3_close_v2(_db);
}

std::unique_ptr<Sqlite> Sqlite::abrir(const QString& caminho) {
    sqlite3* db = nullptr;
    const QByteArray nome = caminho.toUtf8();
    // `SQLITE_OPEN_NOMUTEX` leaves out the connection's own locking, so two threads must not use
    // it at the same time.
    const int rc = sqlite3_open_v2(nome.constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                       SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
                                   nullptr);
    // SQLite usually hands back a handle even on failure, and it has to be closed. The message is
    // copied before that because it belongs to the handle. `db` is null only when no memory was
    // available, and closing null does nothing.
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

// `sqlite3_errmsg` describes the latest call on the connection, so this must run before any other
// call. The mask reduces an extended code to its primary one: 2067 (unique constraint) becomes 19
// (constraint).
void Sqlite::falhar(const QString& contexto, int codigo) const {
    Q_UNUSED(contexto);
    throw ErroBancoDados(QString::fromUtf8(sqlite3_errmsg(_db)), codigo & 0xFF);
}

detalhe::Preparado* Sqlite::preparar(const QString& sql) {
    if (detalhe::Preparado* p = _cache.value(sql)) {
        // Parameters cannot be bound to a statement that is still mid-run, hence the reset.
        // Clearing the bindings makes a parameter not supplied this time NULL instead of keeping
        // the value of the previous run.
        sqlite3_reset(p->s);
        sqlite3_clear_bindings(p->s);
        return p;
    }
    sqlite3_stmt* s = nullptr;
    // The length is in bytes, two per UTF-16 unit, so 10 units give 20. Only the first command of
    // the text is compiled; several at once go through `executarScript`.
    const int rc = sqlite3_prepare16_v3(_db, sql.utf16(), int(sql.size() * 2),
                                        SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    if (rc != SQLITE_OK)
        falhar(sql, rc);
    if (!s) // only white space or a comment
        throw ErroBancoDados(QStringLiteral("Comando SQL vazio"));
    auto* p = new detalhe::Preparado{s, {}};
    _cache.insert(sql, p);
    return p;
}

namespace {

// A text of ASCII alone (ids, instants, names of values: most of what is
// bound) narrowed into `saida`, which SQLite then takes as it stores it, with
// no conversion of its own; false for any other text, which is bound as
// UTF-16 and converted by SQLite.
bool estreitarAscii(const QString& t, std::string& saida) {
    const ushort* p = t.utf16();
    const qsizetype n = t.size();
    saida.resize(size_t(n));
    ushort acima = 0;
    // Every unit is OR-ed into `acima` and judged once at the end. A single "é" (0x00E9) leaves a
    // bit at 0x80 or higher, so the function returns false and the bytes in `saida` are not used.
    for (qsizetype k = 0; k < n; ++k) {
        acima |= p[k];
        saida[size_t(k)] = char(p[k]);
    }
    return acima < 0x80;
}

void ligar(sqlite3* db, sqlite3_stmt* s, const Parametros& ps) {
    // One buffer serves all text parameters, so each must be bound with `SQLITE_TRANSIENT`, which
    // makes SQLite copy it before the next one overwrites it. An empty text stays an empty text:
    // `data()` is not null, and a null pointer would bind NULL.
    thread_local std::string ascii;
    // SQLite numbers parameters from 1.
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
            rc = estreitarAscii(*t, ascii)
                     ? sqlite3_bind_text(s, i, ascii.data(), int(ascii.size()), SQLITE_TRANSIENT)
                     : sqlite3_bind_text16(s, i, t->utf16(), int(t->size() * 2), SQLITE_TRANSIENT);
        else if (const auto* b = std::get_if<QByteArray>(&p))
            rc = sqlite3_bind_blob(s, i, b->constData(), int(b->size()), SQLITE_TRANSIENT);
        if (rc != SQLITE_OK)
            throw ErroBancoDados(QString::fromUtf8(sqlite3_errmsg(db)), rc & 0xFF);
        ++i;
    }
}

// Whether `p` is UTF-8 that Qt reads exactly as SQLite's own conversion to
// UTF-16 does: well-formed (no overlong form, no surrogate, nothing past
// U+10FFFF, nothing cut short) and not starting with a byte-order mark,
// which Qt drops and SQLite keeps.
bool utf8Fiel(const unsigned char* p, qsizetype n) {
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
        return false;
    for (qsizetype i = 0; i < n;) {
        // ASCII, eight bytes at a time.
        if (std::uint64_t oito; n - i >= 8) {
            std::memcpy(&oito, p + i, sizeof oito);
            // The mask picks the top bit of each byte, and all eight clear means eight ASCII
            // characters. Otherwise the loop advances by one character and tries again, so a block
            // containing "é" is walked up to that letter.
            if ((oito & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        // Receives the count of bytes left, so a sequence cut off at the end can be recognised.
        // Zero means the bytes are malformed.
        const size_t k = sequenciaUtf8(p + i, size_t(n - i));
        if (k == 0)
            return false;
        i += qsizetype(k);
    }
    return true;
}

} // namespace

// Resets the statement on every way out of the scope, exceptions included, so it does not stay
// active and hold its read open.
Sqlite::Fechamento::~Fechamento() {
    sqlite3_reset(s);
}

int Cursor::colunas() const {
    return sqlite3_column_count(_s);
}

// Compares in place without building a `QString` per column. Both names must end together, so "id"
// does not match "id2". With repeated names the first column wins; -1 means not found.
int Cursor::posicao(QStringView nome) const {
    const int n = sqlite3_column_count(_s);
    for (int i = 0; i < n; ++i) {
        const char* c = sqlite3_column_name(_s, i);
        if (!c)
            continue;
        // Result column names are the SQL's own ASCII identifiers.
        qsizetype k = 0;
        while (k < nome.size() && c[k] != '\0' &&
               char16_t(static_cast<unsigned char>(c[k])) == nome[k].unicode())
            ++k;
        if (k == nome.size() && c[k] == '\0')
            return i;
    }
    return -1;
}

// Must be asked before the value is read in another form, since SQLite leaves the type undefined
// after a conversion.
Cursor::Tipo Cursor::tipo(int i) const {
    switch (sqlite3_column_type(_s, i)) {
    case SQLITE_INTEGER:
        return Tipo::inteiro;
    case SQLITE_FLOAT:
        return Tipo::real;
    case SQLITE_TEXT:
        return Tipo::texto;
    case SQLITE_BLOB:
        return Tipo::blob;
    default:
        return Tipo::nulo;
    }
}

qint64 Cursor::inteiro(int i) const {
    return sqlite3_column_int64(_s, i);
}

double Cursor::real(int i) const {
    return sqlite3_column_double(_s, i);
}

QString Cursor::texto(int i) const {
    // The pointer is fetched before the length: `sqlite3_column_bytes` then counts the UTF-8 form
    // just produced.
    const auto* p = sqlite3_column_text(_s, i);
    const int n = sqlite3_column_bytes(_s, i);
    if (utf8Fiel(p, n))
        return QString::fromUtf8(reinterpret_cast<const char*>(p), n);
    // This call may convert the value in place and invalidate `p`, which must not be used from
    // here on. The length comes in bytes, hence the division by two.
    const auto* w = static_cast<const char16_t*>(sqlite3_column_text16(_s, i));
    return QString(reinterpret_cast<const QChar*>(w), sqlite3_column_bytes16(_s, i) / 2);
}

// The view points into SQLite's memory and lasts only until the cursor advances, the statement is
// reset or the column is converted to another form.
QByteArrayView Cursor::utf8(int i) const {
    const auto* p = sqlite3_column_text(_s, i);
    return QByteArrayView(reinterpret_cast<const char*>(p), sqlite3_column_bytes(_s, i));
}

// The same short-lived view as `utf8`, but given only when Qt would decode it to what `texto`
// returns. Without a value, the text has to be read through `texto`.
std::optional<QByteArrayView> Cursor::utf8DoTexto(int i) const {
    const auto* p = sqlite3_column_text(_s, i);
    const int n = sqlite3_column_bytes(_s, i);
    if (!utf8Fiel(p, n))
        return std::nullopt;
    return QByteArrayView(reinterpret_cast<const char*>(p), n);
}

QByteArray Cursor::blob(int i) const {
    const void* p = sqlite3_column_blob(_s, i);
    return QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(_s, i));
}

// Follows the type of the stored value, not the declared type of the column; `lerSql` in
// registro.h reconciles integers and reals afterwards.
ValorSql Cursor::valor(int i) const {
    switch (tipo(i)) {
    case Tipo::inteiro:
        return inteiro(i);
    case Tipo::real:
        return real(i);
    case Tipo::texto:
        return texto(i);
    case Tipo::blob:
        return blob(i);
    case Tipo::nulo:
        break;
    }
    return std::monostate{};
}

const std::vector<int>& Cursor::posicoes(const void* chave, const QString& prefixo,
                                         std::vector<int> (*resolver)(const Cursor&, const void*,
                                                                      const QString&)) const {
    const int n = colunas();
    for (auto& p : _p->posicoes)
        if (p.chave == chave && p.prefixo == prefixo) {
            // A change of schema re-prepares the statement; "SELECT *" may
            // then list other columns.
            if (p.colunas != n) {
                p.posicoes = resolver(*this, chave, prefixo);
                p.colunas = n;
            }
            return p.posicoes;
        }
    // The resolver runs before the entry is added, so nothing is stored if it throws.
    _p->posicoes.push_back({chave, prefixo, n, resolver(*this, chave, prefixo)});
    return _p->posicoes.back().posicoes;
}

Cursor Sqlite::abrirCursor(const QString& sql, const Parametros& parametros) {
    // The observer is told before preparation, so it also sees commands that then fail.
    if (_observador)
        _observador(sql, parametros);
    detalhe::Preparado* p = preparar(sql);
    try {
        ligar(_db, p->s, parametros);
    } catch (...) {
        sqlite3_reset(p->s);
        throw;
    }
    // The cursor is not on a row yet; `avancar` must return true before any value is read.
    return Cursor(p->s, p);
}

bool Sqlite::avancar(const Cursor& c) {
    const int rc = sqlite3_step(c._s);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        falhar(QString(), rc);
    return false;
}

qint64 Sqlite::executar(const QString& sql, const Parametros& parametros) {
    // The empty visitor still makes the statement run to its end. The count returned covers the
    // latest INSERT, UPDATE or DELETE, so after a command such as BEGIN it is still the earlier
    // number.
    percorrer(sql, parametros, [](const Cursor&) {});
    return sqlite3_changes64(_db);
}

std::vector<Linha> Sqlite::consultar(const QString& sql, const Parametros& parametros) {
    std::vector<Linha> linhas;
    Linha::Nomes nomes;
    percorrer(sql, parametros, [&](const Cursor& c) {
        const int n = c.colunas();
        // The name index is built on the first row and shared by all of them. A query without rows
        // builds none and returns an empty vector.
        if (!nomes) {
            auto h = std::make_shared<QHash<QString, int>>();
            for (int i = 0; i < n; ++i)
                h->insert(QString::fromUtf8(sqlite3_column_name(c._s, i)), i);
            nomes = std::move(h);
        }
        std::vector<ValorSql> valores;
        valores.reserve(size_t(n));
        // Cells are copied out, so the rows remain usable after the cursor moves on.
        for (int i = 0; i < n; ++i)
            valores.push_back(c.valor(i));
        linhas.emplace_back(nomes, std::move(valores));
    });
    return linhas;
}

std::optional<Linha> Sqlite::consultarUm(const QString& sql, const Parametros& parametros) {
    // Every row is still stepped (a statement with RETURNING finishes its
    // work), only the first is kept.
    std::optional<Linha> primeira;
    percorrer(sql, parametros, [&](const Cursor& c) {
        if (primeira)
            return;
        const int n = c.colunas();
        auto nomes = std::make_shared<QHash<QString, int>>();
        std::vector<ValorSql> valores;
        valores.reserve(size_t(n));
        for (int i = 0; i < n; ++i) {
            nomes->insert(QString::fromUtf8(sqlite3_column_name(c._s, i)), i);
            valores.push_back(c.valor(i));
        }
        primeira = Linha(std::move(nomes), std::move(valores));
    });
    return primeira;
}

// Runs any number of commands separated by semicolons, with no parameters, cache or observer. It
// stops at the first failure, and what earlier commands did stays unless a surrounding transaction
// is undone.
void Sqlite::executarScript(const QString& sql) {
    char* erro = nullptr;
    const int rc = sqlite3_exec(_db, sql.toUtf8().constData(), nullptr, nullptr, &erro);
    if (rc != SQLITE_OK) {
        const QString msg = erro ? QString::fromUtf8(erro) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(erro);
        throw ErroBancoDados(msg, rc & 0xFF);
    }
}

qint64 Sqlite::ultimoRowid() const {
    return sqlite3_last_insert_rowid(_db);
}

bool Sqlite::emTransacao() const {
    return sqlite3_get_autocommit(_db) == 0;
}

// IMMEDIATE takes the write lock at once, so a conflict with another writer shows up here and not
// at the first write. Calling it inside a transaction fails, as SQLite does not nest BEGIN.
void Sqlite::iniciar() {
    executar(QStringLiteral("BEGIN IMMEDIATE"));
}

void Sqlite::confirmar() {
    executar(QStringLiteral("COMMIT"));
}

void Sqlite::desfazer() {
    // SQLite ends the transaction by itself after some errors, such as a full disk, and a ROLLBACK
    // would then fail. `sqlite3_exec` is called directly so that nothing is thrown from here.
    if (emTransacao()) {
        // A failed ROLLBACK leaves nothing better to do: the original failure
        // is the one the caller must see.
        char* erro = nullptr;
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, &erro);
        sqlite3_free(erro);
    }
    _pendentes.clear();
}

// Adds a table by name, for writes the update hook does not report, such as those to WITHOUT ROWID
// tables. Inside a transaction the name waits for the commit hook like any other.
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
    // The swap leaves `_confirmadas` empty, so each confirmed name is handed out once.
    t.swap(_confirmadas);
    return t;
}

// Called by SQLite for each changed row while a statement is being stepped, so it only records and
// must not use the connection. The text is copied, as the pointer is valid only during the call.
void Sqlite::ganchoAlteracao(void* self, int, const char*, const char* tabela, long long rowid) {
    auto* s = static_cast<Sqlite*>(self);
    s->_pendentes.insert(QString::fromUtf8(tabela));
    s->_diario.anotar(tabela, rowid);
}

// Also runs for single writes outside an explicit transaction. Returning 0 lets the commit
// proceed; any other value would turn it into a rollback.
int Sqlite::ganchoConfirmacao(void* self) {
    auto* s = static_cast<Sqlite*>(self);
    s->_confirmadas.unite(s->_pendentes);
    s->_pendentes.clear();
    s->_diario.confirmar();
    return 0;
}

// Covers rollbacks that SQLite starts on its own as well as those requested by `desfazer`.
void Sqlite::ganchoDesfazer(void* self) {
    auto* s = static_cast<Sqlite*>(self);
    s->_pendentes.clear();
    s->_diario.desfazer();
}

} // namespace vallora
