#pragma once

// What the benchmarks over a file of years share: the file open both ways
// (the app's database and SQLite alone), one file at a time, and the
// statements a job ran, captured so SQLite alone can step them as the floor.

#include "database/app_database.h"
#include "lote_grande.h"
#include "sqlite_bruto.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <utility>
#include <vector>

namespace vallora::bancada {

// A file in a temporary folder of its own (deleted with it), open by the
// app and by SQLite alone on the same file.
struct ArquivoBancada {
    int tamanho = 0; // the movements it was written with
    QTemporaryDir pasta;
    std::unique_ptr<AppDatabase> banco;
    std::unique_ptr<Bruto> bruto;

    QString caminho() const { return pasta.filePath(QStringLiteral("db.sqlite")); }

    // Opens the file at `caminho()` both ways; the app's first job has run
    // (it makes any missing index).
    void abrir() {
        banco = std::make_unique<AppDatabase>(AppDatabase::abrirConexao(caminho()));
        banco->executar([](Sqlite&) {}).waitForFinished();
        bruto = std::make_unique<Bruto>(caminho());
    }
};

// The shared lot of years (lote_grande.h) as such a file.
struct ArquivoLote : ArquivoBancada {
    LoteGrande lote;

    // Writes the lot of `n` movements and opens it.
    void criar(int n) {
        tamanho = n;
        lote = criarLoteGrande(caminho(), n);
        abrir();
    }
};

// The file of the size a benchmark asks for, kept for the next benchmarks
// of that size; the one of another size is deleted before the new one is
// written (the big ones take a few GB). `A` is one of the files above, or a
// struct deriving from one with what the benchmark adds.
template <typename A> class UmArquivoPorVez {
public:
    // The file of `n` movements, made by `montar(arquivo, n)` on first use.
    template <typename Montar> A& de(int n, Montar&& montar) {
        if (_arquivo && _arquivo->tamanho == n)
            return *_arquivo;
        _arquivo.reset();
        _arquivo = std::make_unique<A>();
        _arquivo->tamanho = n;
        std::forward<Montar>(montar)(*_arquivo, n);
        return *_arquivo;
    }
    // The shared lot of `n` movements.
    A& lote(int n) {
        return de(n, [](A& a, int m) { a.criar(m); });
    }
    A& atual() { return *_arquivo; }
    // The last benchmark of a size deletes its file.
    void apagar() { _arquivo.reset(); }

private:
    std::unique_ptr<A> _arquivo;
};

// A statement a job ran, with its parameters.
struct Comando {
    QString sql;
    Parametros parametros;
};
using Comandos = std::vector<Comando>;

// The statements `job(db)` runs on the database's worker.
template <typename F> Comandos capturar(AppDatabase& banco, F&& job) {
    Comandos comandos;
    banco
        .executar([&](Sqlite& db) {
            db.definirObservador([&](const QString& sql, const Parametros& p) {
                comandos.push_back({sql, p});
            });
            job(db);
            db.definirObservador({});
        })
        .waitForFinished();
    return comandos;
}

// Every statement of a list stepped by SQLite alone; the number of rows.
inline qint64 consultarTodos(Bruto& bruto, const Comandos& comandos) {
    qint64 linhas = 0;
    for (const Comando& c : comandos)
        linhas += bruto.consultar(c.sql, c.parametros);
    return linhas;
}

} // namespace vallora::bancada
