#pragma once

// The one connection to the database file, owned by one worker thread.
//
// Every data access is a job: a function taking `Sqlite&` that runs on the
// worker, one job at a time in the order they were issued, and whose result
// (or failure) comes back as a QFuture. Code written for the data access
// objects looks like this:
//
//     QFuture<Vaga> VagaDao::inserir(VagasCompanion c) {
//         return _banco.transacao([c](Sqlite& db) {
//             Vaga v = inserirRetornando(db, c);        // escrita.h
//             auditoria.registrarCriacao(db, ...);      // joins the transaction
//             return v;
//         });
//     }
//
// The futures complete on the worker: await them with QCoro (`co_await`), or
// continue on the caller's thread with `terminadoAqui(f).then(contexto, …)`
// (shared/my_preferences/futuros.h). A `then()` straight on such a future
// can meet it while it finishes on the worker, and this Qt then runs the
// continuation twice.
//
// `transacao` runs the whole function in one transaction: nothing issued by
// anyone else can slip into it, and a throw rolls everything back. Inside a
// job, nested operations call the synchronous forms (taking `Sqlite&`) and
// join the caller's transaction. `executar` runs a job without opening a
// transaction (each statement commits by itself).
//
// Writes are announced per committed transaction: SQLite reports the tables
// of the rows inserted, updated or deleted, a job may add its own with
// `Sqlite::marcarEscrita`, and once the job is over the tables of every
// committed transaction are announced to the live queries (`observar`) and
// to the listeners of `observarTabelas`. A rolled-back transaction announces
// nothing.
//
// The file is opened by the first job, whoever issues it; jobs issued while
// it opens wait behind it. A failure to open is kept and every later job
// fails with it.

#include "database/sqlite.h"

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QSet>
#include <QThread>
#include <atomic>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>

namespace vallora {

namespace detalhe {

// Emits `pronto` once per delivery; the receiver's slot, queued to its own
// thread, takes the delivery out of the box in the same order.
class EmissorEntrega : public QObject {
    Q_OBJECT
signals:
    void pronto();
};

struct EstadoInscricao {
    QSet<QString> tabelas; // empty: every table
    // worker only: runs the query (or reports why it cannot run)
    std::function<void(Sqlite*, std::exception_ptr)> rodar;
    std::function<void(const QSet<QString>&)> anunciar; // worker only (table listeners)
    std::atomic<bool> cancelada{false};
    bool agendada = false; // worker only: a run is queued
    EmissorEntrega emissor;
    std::mutex mutex;
    std::deque<std::function<void()>> caixa;

    void entregar(std::function<void()> f);
};

} // namespace detalhe

// A live subscription. Cancelling (or destroying the handle) stops every
// later delivery, including one already on its way.
class Inscricao {
public:
    Inscricao() = default;
    explicit Inscricao(std::shared_ptr<detalhe::EstadoInscricao> estado)
        : _estado(std::move(estado)) {}
    Inscricao(Inscricao&&) noexcept = default;
    Inscricao& operator=(Inscricao&& o) noexcept {
        if (this != &o) {
            cancelar();
            _estado = std::move(o._estado);
        }
        return *this;
    }
    ~Inscricao() { cancelar(); }

    void cancelar();
    bool ativa() const { return _estado && !_estado->cancelada; }

private:
    std::shared_ptr<detalhe::EstadoInscricao> _estado;
};

class Conexao {
public:
    // Called on the worker right after the file is opened: the schema
    // creation, upgrade and opening steps (esquema.h).
    using Preparacao = std::function<void(Sqlite&)>;

    // `caminho` is resolved on the worker by the first job (the folder is
    // created when missing). Building the connection opens nothing.
    Conexao(std::function<QString()> caminho, Preparacao preparar);
    ~Conexao();
    Conexao(const Conexao&) = delete;
    Conexao& operator=(const Conexao&) = delete;

    // A job on the worker, without a transaction of its own.
    template <typename F> auto executar(F&& f) { return agendarJob(std::forward<F>(f), false); }
    // A job on the worker, run as one transaction.
    template <typename F> auto transacao(F&& f) { return agendarJob(std::forward<F>(f), true); }

    // A live query: `consulta` runs on the worker now and again after every
    // committed transaction that wrote one of `tabelas`, at most one run
    // queued at a time; each result reaches `aoResultado` on `contexto`'s
    // thread, in order. A failing run reaches `aoErro` instead (when given).
    template <typename T>
    Inscricao observar(QObject* contexto, QSet<QString> tabelas, std::function<T(Sqlite&)> consulta,
                       std::function<void(const T&)> aoResultado,
                       std::function<void(const QString&)> aoErro = {}) {
        auto estado = std::make_shared<detalhe::EstadoInscricao>();
        estado->tabelas = std::move(tabelas);
        std::weak_ptr<detalhe::EstadoInscricao> fraco = estado;
        estado->rodar = [fraco, consulta = std::move(consulta), aoResultado,
                         aoErro](Sqlite* db, std::exception_ptr erro) {
            auto e = fraco.lock();
            if (!e || e->cancelada)
                return;
            try {
                if (erro)
                    std::rethrow_exception(erro);
                auto r = std::make_shared<T>(consulta(*db));
                e->entregar([r, aoResultado] { aoResultado(*r); });
            } catch (const std::exception& ex) {
                if (aoErro)
                    e->entregar([msg = QString::fromUtf8(ex.what()), aoErro] { aoErro(msg); });
            } catch (...) {
                if (aoErro)
                    e->entregar([aoErro] { aoErro(QStringLiteral("Falha desconhecida")); });
            }
        };
        conectar(estado, contexto);
        registrar(estado, true);
        return Inscricao(std::move(estado));
    }

    // The tables announced after each job that committed writes, delivered
    // on `contexto`'s thread. `tabelas` empty: every announcement.
    Inscricao observarTabelas(QObject* contexto, QSet<QString> tabelas,
                              std::function<void(const QSet<QString>&)> aoAnunciar);

    // Blocks until every job issued before has run (tests, shutdown).
    void aguardarOcioso();

private:
    using Job = std::function<void(Sqlite*, std::exception_ptr)>;

    template <typename F> auto agendarJob(F&& f, bool emTransacao) {
        using Fn = std::decay_t<F>;
        using R = std::invoke_result_t<Fn&, Sqlite&>;
        auto promessa = std::make_shared<QPromise<R>>();
        auto funcao = std::make_shared<Fn>(std::forward<F>(f));
        QFuture<R> futuro = promessa->future();
        promessa->start();
        postar([promessa, funcao, emTransacao](Sqlite* db, std::exception_ptr erro) {
            try {
                if (erro)
                    std::rethrow_exception(erro);
                auto corpo = [&]() -> decltype(auto) {
                    return (*funcao)(*db);
                };
                if constexpr (std::is_void_v<R>) {
                    if (emTransacao)
                        db->transacao(corpo);
                    else
                        corpo();
                } else {
                    if (emTransacao)
                        promessa->addResult(db->transacao(corpo));
                    else
                        promessa->addResult(corpo());
                }
            } catch (...) {
                promessa->setException(std::current_exception());
            }
            promessa->finish();
        });
        return futuro;
    }

    void postar(Job job);
    void conectar(const std::shared_ptr<detalhe::EstadoInscricao>& estado, QObject* contexto);
    void registrar(std::shared_ptr<detalhe::EstadoInscricao> estado, bool rodarJa);

    class Trabalhador;
    std::unique_ptr<QThread> _thread;
    Trabalhador* _trabalhador; // lives on _thread
};

} // namespace vallora
