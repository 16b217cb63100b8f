/*
 * Each query goes from text to row count in one call: consultar finds or prepares the statement,
 * binds the values in order, steps to the end and leaves the statement reset for the next call.
 * The cached statements belong to the one connection opened by the constructor, and the destructor
 * finalizes them before closing it.
 */
#pragma once

// SQLite alone, for the benchmarks' floor: the same statements the app ran,
// prepared once, bound and stepped, every column of every row read.

#include "database/sqlite.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <map>
#include <sqlite3.h>
#include <vector>

namespace vallora::bancada {

// SQLite alone on the same file, with the app's pragmas.
class Bruto {
public:
    explicit Bruto(const QString& caminho) {
        sqlite3_open_v2(caminho.toUtf8().constData(), &_db, SQLITE_OPEN_READWRITE, nullptr);
        executar("PRAGMA journal_mode = WAL");
        // Unlike the journal mode, which is stored in the file, this setting lasts only for the
        // connection.
        executar("PRAGMA foreign_keys = ON");
    }
    ~Bruto() {
        for (auto& [_, s] : _cache)
            sqlite3_finalize(s);
        sqlite3_close_v2(_db);
    }
    void executar(const char* sql) { sqlite3_exec(_db, sql, nullptr, nullptr, nullptr); }

    // Runs a statement with its parameters and reads every column of every
    // row; returns the number of rows.
    qint64 consultar(const QString& sql, const Parametros& parametros) {
        // A text not seen before gets a null entry, filled by the prepare through this reference;
        // the same text later skips the parsing.
        sqlite3_stmt*& s = _cache[sql];
        if (!s)
            sqlite3_prepare_v3(_db, sql.toUtf8().constData(), -1, SQLITE_PREPARE_PERSISTENT, &s,
                               nullptr);
        // SQLite numbers its parameters from 1.
        int i = 1;
        // SQLITE_STATIC makes SQLite keep the pointer without copying, so these buffers must live
        // until the bindings are cleared below.
        std::vector<QByteArray> textos;
        textos.reserve(parametros.size());
        for (const auto& p : parametros) {
            if (const auto* t = std::get_if<QString>(&p)) {
                textos.push_back(t->toUtf8());
                sqlite3_bind_text(s, i, textos.back().constData(), int(textos.back().size()),
                                  SQLITE_STATIC);
            } else if (const auto* n = std::get_if<qint64>(&p)) {
                sqlite3_bind_int64(s, i, *n);
            } else if (const auto* d = std::get_if<double>(&p)) {
                sqlite3_bind_double(s, i, *d);
            } else {
                sqlite3_bind_null(s, i);
            }
            ++i;
        }
        qint64 linhas = 0;
        const int n = sqlite3_column_count(s);
        size_t soma = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            ++linhas;
            for (int c = 0; c < n; ++c) {
                switch (sqlite3_column_type(s, c)) {
                case SQLITE_INTEGER:
                    soma += size_t(sqlite3_column_int64(s, c));
                    break;
                case SQLITE_FLOAT:
                    soma += size_t(sqlite3_column_double(s, c));
                    break;
                case SQLITE_TEXT:
                    soma += size_t(sqlite3_column_bytes(s, c)) + size_t(*sqlite3_column_text(s, c));
                    break;
                default:
                    break;
                }
            }
        }
        // Without a use of the sum, the compiler could drop the column reads being measured.
        benchmark::DoNotOptimize(soma);
        // Ends the read, so that the statement can be bound again and holds no snapshot open.
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return linhas;
    }
    sqlite3* db() const { return _db; }

private:
    sqlite3* _db = nullptr;
    std::map<QString, sqlite3_stmt*> _cache;
};

} // namespace vallora::bancada
