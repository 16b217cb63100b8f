/*
 * Runs database jobs one after another on a dedicated thread and tells subscribers about the
 * tables that committed changes touched. Posted jobs reach the worker through its event queue; the
 * first one opens the database. After each job the worker collects the confirmed tables and either
 * schedules the matching queries again or announces the tables. Results travel back through a
 * mailbox and a queued signal, so callbacks run on the thread of the subscriber's context object.
 */
#include "database/conexao.h"

#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

namespace vallora {

void detalhe::EstadoInscricao::entregar(std::function<void()> f) {
    {
        std::lock_guard lock(mutex);
        caixa.push_back(std::move(f));
    }
    // Emitted after the push and outside the lock: each signal stands for one entry already in the
    // mailbox.
    emit emissor.pronto();
}

void Inscricao::cancelar() {
    if (!_estado)
        return;
    // The flag stops work still queued on the worker, and the disconnect stops further deliveries.
    // Dropping the state makes a second call do nothing.
    _estado->cancelada = true;
    QObject::disconnect(&_estado->emissor, nullptr, nullptr, nullptr);
    _estado.reset();
}

// Lives on the connection's thread. Its database, error and subscription list are used there
// without a lock, so rodar and registrar must be reached through queued calls.
class Conexao::Trabalhador : public QObject {
public:
    Trabalhador(std::function<QString()> caminho, Preparacao preparar)
        : _caminho(std::move(caminho))
        , _preparar(std::move(preparar)) {}

    void rodar(const Job& job) {
        garantirAberto();
        // When opening failed, the job gets a null database and the stored exception, and must
        // handle both.
        job(_db.get(), _erro);
        if (_db && _db->emTransacao()) {
            // A job that opened a transaction by hand and left it open would
            // pull the next jobs into it: its writes are dropped instead.
            try {
                _db->executar(QStringLiteral("ROLLBACK"));
            } catch (...) {
            }
        }
        if (_db) {
            const QSet<QString> tabelas = _db->tomarTabelasConfirmadas();
            if (!tabelas.isEmpty())
                anunciar(tabelas);
        }
    }

    void registrar(std::shared_ptr<detalhe::EstadoInscricao> estado, bool rodarJa) {
        if (estado->cancelada)
            return;
        if (rodarJa)
            agendarExecucao(estado);
        _inscricoes.push_back(std::move(estado));
    }

    Conexao* dono = nullptr;

private:
    void garantirAberto() {
        if (_tentouAbrir)
            return;
        // Set before the attempt, so opening is tried once: after a failure, later jobs receive
        // the same error instead of a new try.
        _tentouAbrir = true;
        try {
            const QString caminho = _caminho();
            // An in-memory or empty path has no folder to create.
            if (caminho != QLatin1String(":memory:") && !caminho.isEmpty()) {
                const QDir pasta = QFileInfo(caminho).absoluteDir();
                if (!pasta.exists() && !QDir().mkpath(pasta.absolutePath()))
                    throw ErroBancoDados(
                        QStringLiteral("Não foi possível criar a pasta %1").arg(pasta.path()),
                        SQLITE_CANTOPEN);
            }
            auto db = Sqlite::abrir(caminho);
            if (_preparar)
                _preparar(*db);
            db->tomarTabelasConfirmadas(); // the schema steps announce nothing
            // Stored only after preparation succeeded, so jobs never see a half-prepared database.
            _db = std::move(db);
        } catch (...) {
            _erro = std::current_exception();
        }
    }

    void agendarExecucao(const std::shared_ptr<detalhe::EstadoInscricao>& estado) {
        // Several commits before the query gets its turn lead to a single run, which reads the
        // latest state.
        if (estado->agendada)
            return;
        estado->agendada = true;
        std::weak_ptr<detalhe::EstadoInscricao> fraco = estado;
        dono->postar([fraco](Sqlite* db, std::exception_ptr erro) {
            auto e = fraco.lock();
            if (!e)
                return;
            // Cleared before the run, so a later change can schedule the query again.
            e->agendada = false;
            if (!e->cancelada)
                e->rodar(db, erro);
        });
    }

    void anunciar(const QSet<QString>& tabelas) {
        std::erase_if(_inscricoes, [](const auto& e) { return e->cancelada.load(); });
        for (const auto& e : _inscricoes) {
            // An empty set means any table. A subscription to {"vagas"} is skipped when only
            // "veiculos" changed.
            if (!e->tabelas.isEmpty() && !e->tabelas.intersects(tabelas))
                continue;
            if (e->rodar)
                agendarExecucao(e);
            else if (e->anunciar)
                e->anunciar(tabelas);
        }
    }

    std::function<QString()> _caminho;
    Preparacao _preparar;
    bool _tentouAbrir = false;
    std::unique_ptr<Sqlite> _db;
    std::exception_ptr _erro;
    std::vector<std::shared_ptr<detalhe::EstadoInscricao>> _inscricoes;
};

Conexao::Conexao(std::function<QString()> caminho, Preparacao preparar)
    : _thread(std::make_unique<QThread>())
    , _trabalhador(new Trabalhador(std::move(caminho), std::move(preparar))) {
    // dono must be set before the thread starts, because scheduled queries are posted through it.
    _trabalhador->dono = this;
    _thread->setObjectName(QStringLiteral("vallora-banco"));
    _trabalhador->moveToThread(_thread.get());
    _thread->start();
}

Conexao::~Conexao() {
    _thread->quit();
    // The worker is deleted only after its thread has ended, so no job can still be using it.
    _thread->wait();
    delete _trabalhador;
}

void Conexao::postar(Job job) {
    Trabalhador* t = _trabalhador;
    // Queued even when called from the worker itself: a scheduled query runs after the current
    // job, not nested inside it.
    QMetaObject::invokeMethod(
        t, [t, job = std::move(job)] { t->rodar(job); }, Qt::QueuedConnection);
}

void Conexao::conectar(const std::shared_ptr<detalhe::EstadoInscricao>& estado, QObject* contexto) {
    std::weak_ptr<detalhe::EstadoInscricao> fraco = estado;
    // With contexto as the receiver, Qt drops the connection when that object is destroyed.
    QObject::connect(
        &estado->emissor, &detalhe::EmissorEntrega::pronto, contexto,
        [fraco] {
            auto e = fraco.lock();
            if (!e)
                return;
            std::function<void()> f;
            {
                std::lock_guard lock(e->mutex);
                if (e->caixa.empty())
                    return;
                f = std::move(e->caixa.front());
                e->caixa.pop_front();
            }
            // Checked again because cancellation may come between the signal and its delivery; the
            // entry already taken is discarded.
            if (e->cancelada)
                return;
            try {
                f();
            } catch (...) {
                // A subscriber's failure must not reach the event loop.
            }
        },
        Qt::QueuedConnection);
}

void Conexao::registrar(std::shared_ptr<detalhe::EstadoInscricao> estado, bool rodarJa) {
    Trabalhador* t = _trabalhador;
    QMetaObject::invokeMethod(
        t, [t, estado = std::move(estado), rodarJa] { t->registrar(estado, rodarJa); },
        Qt::QueuedConnection);
}

Inscricao Conexao::observarTabelas(QObject* contexto, QSet<QString> tabelas,
                                   std::function<void(const QSet<QString>&)> aoAnunciar) {
    auto estado = std::make_shared<detalhe::EstadoInscricao>();
    estado->tabelas = std::move(tabelas);
    // The lambda is stored inside the state itself, so a shared pointer here would form a cycle
    // and keep it alive forever.
    std::weak_ptr<detalhe::EstadoInscricao> fraco = estado;
    estado->anunciar = [fraco, aoAnunciar = std::move(aoAnunciar)](const QSet<QString>& t) {
        if (auto e = fraco.lock())
            e->entregar([t, aoAnunciar] { aoAnunciar(t); });
    };
    // Connected before registering, so the first announcement already has a receiver.
    conectar(estado, contexto);
    registrar(estado, false);
    return Inscricao(std::move(estado));
}

void Conexao::aguardarOcioso() {
    // An empty job, used only for its completion. Queries that earlier jobs schedule after it was
    // queued are not waited for.
    auto f = executar([](Sqlite&) {});
    try {
        f.waitForFinished();
    } catch (...) {
        // Only the wait matters here; the failure reached its own callers.
    }
}

} // namespace vallora
