#pragma once

// The synchronous face of the one SQLite connection. Code that receives a
// `Sqlite&` runs on the database's worker thread, inside a job (see
// conexao.h): it may issue any number of statements, and everything it does
// inside `transacao` commits or rolls back together. Nested `transacao` calls
// join the outer transaction.

#include "database/diario_alteracoes.h"
#include "database/erros.h"
#include "database/valor.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vallora {

using Parametros = std::vector<ValorSql>;

class Sqlite {
public:
    // Takes ownership of an open handle.
    explicit Sqlite(sqlite3* handle);
    ~Sqlite();
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;

    // Opens (or creates) a file; ":memory:" for a private in-memory database.
    // Throws `ErroBancoDados`.
    static std::unique_ptr<Sqlite> abrir(const QString& caminho);

    // Runs one statement with bound parameters, discarding any rows; returns
    // the number of rows it changed. Throws `ErroBancoDados`.
    qint64 executar(const QString& sql, const Parametros& parametros = {});
    // Runs one statement and returns its rows, read by column name.
    std::vector<Linha> consultar(const QString& sql, const Parametros& parametros = {});
    std::optional<Linha> consultarUm(const QString& sql, const Parametros& parametros = {});
    // Runs statements without parameters (schema text only, never data).
    void executarScript(const QString& sql);

    // Runs `f` in a transaction: BEGIN, f, COMMIT; ROLLBACK and rethrow when
    // `f` throws. Inside an open transaction it simply runs `f`, which then
    // belongs to the caller's transaction.
    template <typename F> decltype(auto) transacao(F&& f) {
        if (emTransacao())
            return f();
        iniciar();
        try {
            if constexpr (std::is_void_v<decltype(f())>) {
                f();
                confirmar();
            } else {
                decltype(auto) r = f();
                confirmar();
                return r;
            }
        } catch (...) {
            desfazer();
            throw;
        }
    }
    bool emTransacao() const;

    // Declares a table written by the running job (besides what SQLite
    // reports by itself for rows inserted, updated or deleted).
    void marcarEscrita(const QString& tabela);
    // The tables written by transactions committed since the last call.
    QSet<QString> tomarTabelasConfirmadas();

    sqlite3* bruto() const { return _db; }

    // Sees every statement before it runs, with its parameters (the query
    // plan checks of the tests). Empty: none.
    using Observador = std::function<void(const QString& sql, const Parametros& parametros)>;
    void definirObservador(Observador observador) { _observador = std::move(observador); }

    // The rows written by committed transactions (see diario_alteracoes.h).
    const DiarioAlteracoes& diario() const { return _diario; }

private:
    void iniciar();
    void confirmar();
    void desfazer();
    sqlite3_stmt* preparar(const QString& sql);
    [[noreturn]] void falhar(const QString& contexto, int codigo) const;
    static void ganchoAlteracao(void* self, int op, const char* banco, const char* tabela,
                                long long rowid);
    static int ganchoConfirmacao(void* self);
    static void ganchoDesfazer(void* self);

    sqlite3* _db;
    QHash<QString, sqlite3_stmt*> _cache;
    QSet<QString> _pendentes;
    QSet<QString> _confirmadas;
    Observador _observador;
    DiarioAlteracoes _diario;
};

} // namespace vallora
