#pragma once

// The one object through which the app reaches its local database: the
// sixteen tables, the schema (esquema.h) and the connection on its worker
// thread (conexao.h). The data access objects are built on it: each keeps a
// reference to the database and runs its work with `executar`/`transacao`,
// and its live queries with `observar`.

#include "database/conexao.h"
#include "database/esquema.h"
#include "database/tables/tabelas.h"

#include <memory>
#include <mutex>

namespace vallora {

class AuditoriaDao;
class BackupDao;
class ContagemDao;
class EstacionamentoDao;
class LogAcessoDao;
class MensalistaDao;
class MovimentacaoDao;
class ReservaDao;
class TabelaPrecoDao;
class TurnoDao;
class UsuarioDao;
class VagaDao;
class VeiculoDao;

class AppDatabase {
public:
    static constexpr int schemaVersion = esquema::versao;

    // Builds the database on a connection; opens nothing.
    explicit AppDatabase(std::shared_ptr<Conexao> conexao);
    ~AppDatabase();
    // The tables and the data access objects point back at this object.
    AppDatabase(const AppDatabase&) = delete;
    AppDatabase& operator=(const AppDatabase&) = delete;

    // A connection to "db.sqlite" in the user's application-support folder,
    // opened (and created or upgraded) by its first job.
    static std::shared_ptr<Conexao> _openConnection();
    // The same on a given file (":memory:" for a private in-memory one);
    // `antesDeEtapa` lets tests fail a schema step.
    static std::shared_ptr<Conexao> abrirConexao(const QString& caminho,
                                                 esquema::Etapa antesDeEtapa = {});
    // The folder that holds "db.sqlite".
    static QString pastaDados();

    // The 16 tables then the 17 indexes, in schema order.
    static QStringList allSchemaEntities() { return esquema::entidades(); }

    // Makes `eventos_auditoria` append-only: the UPDATE trigger, then the
    // DELETE one (part of every opening).
    static void _protegerAuditoria(Sqlite& db) {
        for (const QString& g : esquema::gatilhosAuditoria())
            db.executar(g);
    }

    Conexao& conexao() const { return *_conexao; }

    template <typename F> auto executar(F&& f) const {
        return _conexao->executar(std::forward<F>(f));
    }
    template <typename F> auto transacao(F&& f) const {
        return _conexao->transacao(std::forward<F>(f));
    }
    template <typename T>
    Inscricao observar(QObject* contexto, QSet<QString> tabelas, std::function<T(Sqlite&)> consulta,
                       std::function<void(const T&)> aoResultado,
                       std::function<void(const QString&)> aoErro = {}) const {
        return _conexao->observar<T>(contexto, std::move(tabelas), std::move(consulta),
                                     std::move(aoResultado), std::move(aoErro));
    }

    const EstacionamentosTable estacionamentos{this};
    const UsuariosTable usuarios{this};
    const VagasTable vagas{this};
    const VeiculosTable veiculos{this};
    const TabelasPrecoTable tabelasPreco{this};
    const FaixasPrecoTable faixasPreco{this};
    const MovimentacoesTable movimentacoes{this};
    const EventosAuditoriaTable eventosAuditoria{this};
    const LogsAcessoTable logsAcesso{this};
    const BackupsImportacaoTable backupsImportacao{this};
    const ConflitosMesclagemTable conflitosMesclagem{this};
    const MensalistasTable mensalistas{this};
    const PagamentosMensalidadeTable pagamentosMensalidade{this};
    const TurnosTable turnos{this};
    const ContagensTable contagens{this};
    const ReservasVagaTable reservasVaga{this};

    // The data access objects, each created on first use and kept for the
    // life of the database.
    const AuditoriaDao& auditoriaDao() const;
    const LogAcessoDao& logAcessoDao() const;
    const EstacionamentoDao& estacionamentoDao() const;
    const UsuarioDao& usuarioDao() const;
    const VagaDao& vagaDao() const;
    const VeiculoDao& veiculoDao() const;
    const TabelaPrecoDao& tabelaPrecoDao() const;
    const MovimentacaoDao& movimentacaoDao() const;
    const BackupDao& backupDao() const;
    const MensalistaDao& mensalistaDao() const;
    const TurnoDao& turnoDao() const;
    const ContagemDao& contagemDao() const;
    const ReservaDao& reservaDao() const;

private:
    struct Daos;

    std::shared_ptr<Conexao> _conexao;
    mutable std::mutex _mutexDaos;
    std::unique_ptr<Daos> _daos;
};

} // namespace vallora
