#pragma once

// The synchronous face of the one SQLite connection. Code that receives a
// `Sqlite&` runs on the database's worker thread, inside a job (see
// conexao.h): it may issue any number of statements, and everything it does
// inside `transacao` commits or rolls back together. Nested `transacao` calls
// join the outer transaction.

#include "database/diario_alteracoes.h"
#include "database/erros.h"
#include "database/valor.h"

#include <QByteArrayView>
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

namespace detalhe {
struct Preparado;
}

// One row of a statement being stepped by `Sqlite::percorrer`, read by
// position straight from SQLite (texts as UTF-8, no intermediate row). It is
// valid only inside the function `percorrer` calls for that row.
class Cursor {
public:
    enum class Tipo { nulo, inteiro, real, texto, blob };

    int colunas() const;
    // The position of the result column named `nome`, or -1.
    int posicao(QStringView nome) const;
    Tipo tipo(int i) const;
    bool nulo(int i) const { return tipo(i) == Tipo::nulo; }
    qint64 inteiro(int i) const;
    double real(int i) const;
    // A text exactly as SQLite's own UTF-16 conversion would give it.
    QString texto(int i) const;
    // The UTF-8 bytes of a text, valid until this column is read again.
    QByteArrayView utf8(int i) const;
    // The UTF-8 bytes of a text when they say exactly what `texto` gives
    // (and `QString::toUtf8` gives back): well-formed and without a leading
    // byte-order mark; nothing otherwise. Valid as `utf8`'s.
    std::optional<QByteArrayView> utf8DoTexto(int i) const;
    QByteArray blob(int i) const;
    // The value as a row of `consultar` holds it.
    ValorSql valor(int i) const;

    // The positions of a reader's columns in this statement, resolved by
    // `resolver` (called with the cursor) once per prepared statement and
    // kept with it. `chave` and `prefixo` identify the reader.
    const std::vector<int>& posicoes(const void* chave, const QString& prefixo,
                                     std::vector<int> (*resolver)(const Cursor&, const void*,
                                                                  const QString&)) const;

private:
    friend class Sqlite;
    Cursor(sqlite3_stmt* s, detalhe::Preparado* p)
        : _s(s)
        , _p(p) {}
    sqlite3_stmt* _s;
    detalhe::Preparado* _p;
};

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
    // Runs one statement and calls `porLinha` with each row as it is stepped
    // (a `const Cursor&`); a `porLinha` that returns false stops the
    // statement there. Nothing is gathered on the way.
    template <typename F>
    void percorrer(const QString& sql, const Parametros& parametros, F&& porLinha) {
        const Cursor c = abrirCursor(sql, parametros);
        const Fechamento fechar{c._s};
        while (avancar(c)) {
            if constexpr (std::is_same_v<decltype(porLinha(c)), bool>) {
                if (!porLinha(c))
                    break;
            } else {
                porLinha(c);
            }
        }
    }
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
    // The row number of the row the last INSERT wrote.
    qint64 ultimoRowid() const;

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
    // Resets a statement when leaving, so that it holds no read lock.
    struct Fechamento {
        sqlite3_stmt* s;
        ~Fechamento();
    };
    Cursor abrirCursor(const QString& sql, const Parametros& parametros);
    bool avancar(const Cursor& c);
    void iniciar();
    void confirmar();
    void desfazer();
    detalhe::Preparado* preparar(const QString& sql);
    [[noreturn]] void falhar(const QString& contexto, int codigo) const;
    static void ganchoAlteracao(void* self, int op, const char* banco, const char* tabela,
                                long long rowid);
    static int ganchoConfirmacao(void* self);
    static void ganchoDesfazer(void* self);

    sqlite3* _db;
    QHash<QString, detalhe::Preparado*> _cache;
    QSet<QString> _pendentes;
    QSet<QString> _confirmadas;
    Observador _observador;
    DiarioAlteracoes _diario;
};

} // namespace vallora
