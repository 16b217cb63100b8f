/*
 * Builds the data access objects on demand and sets up the connections they work through. Each
 * accessor passes its own slot to one shared helper, which fills an empty slot under a single
 * mutex and returns the same object from then on. The two connection factories only package a path
 * function and a schema step; neither function runs until the connection is first used.
 */
#include "database/app_database.h"

#include "database/daos/auditoria_dao.h"
#include "database/daos/backup_dao.h"
#include "database/daos/contagem_dao.h"
#include "database/daos/estacionamento_dao.h"
#include "database/daos/mensalista_dao.h"
#include "database/daos/movimentacao_dao.h"
#include "database/daos/reserva_dao.h"
#include "database/daos/tabela_preco_dao.h"
#include "database/daos/turno_dao.h"
#include "database/daos/usuario_dao.h"
#include "database/daos/vaga_dao.h"
#include "database/daos/veiculo_dao.h"

#include <QDir>
#include <QStandardPaths>

namespace vallora {

// One slot per data access object, null until its accessor is first called. Kept in this file so
// that the header needs only forward declarations of the classes.
struct AppDatabase::Daos {
    std::unique_ptr<AuditoriaDao> auditoria;
    std::unique_ptr<LogAcessoDao> logAcesso;
    std::unique_ptr<EstacionamentoDao> estacionamentos;
    std::unique_ptr<UsuarioDao> usuarios;
    std::unique_ptr<VagaDao> vagas;
    std::unique_ptr<VeiculoDao> veiculos;
    std::unique_ptr<TabelaPrecoDao> tabelasPreco;
    std::unique_ptr<MovimentacaoDao> movimentacoes;
    std::unique_ptr<BackupDao> backup;
    std::unique_ptr<MensalistaDao> mensalistas;
    std::unique_ptr<TurnoDao> turnos;
    std::unique_ptr<ContagemDao> contagens;
    std::unique_ptr<ReservaDao> reservas;
};

AppDatabase::AppDatabase(std::shared_ptr<Conexao> conexao)
    : _conexao(std::move(conexao))
    , _daos(std::make_unique<Daos>()) {}

// Defaulted here, where Daos is a complete type, as unique_ptr needs to delete it. Members go in
// reverse order of declaration, so the data access objects are destroyed before the mutex and this
// object's share of the connection.
AppDatabase::~AppDatabase() = default;

namespace {

// The object in `slot`, made from the database on first use.
template <typename D>
const D& naPrimeiraVez(std::mutex& m, std::unique_ptr<D>& slot, const AppDatabase& banco) {
    // Threads racing for the first use wait here, so just one object is made. The mutex is not
    // recursive and is held during construction: a constructor of D must not call another accessor
    // of this database.
    std::lock_guard trava(m);
    if (!slot)
        slot = std::make_unique<D>(banco);
    // The reference outlives the lock; it stays valid because a filled slot is not replaced while
    // the database lives.
    return *slot;
}

} // namespace

const AuditoriaDao& AppDatabase::auditoriaDao() const {
    return naPrimeiraVez(_mutexDaos, _daos->auditoria, *this);
}

const LogAcessoDao& AppDatabase::logAcessoDao() const {
    return naPrimeiraVez(_mutexDaos, _daos->logAcesso, *this);
}

const EstacionamentoDao& AppDatabase::estacionamentoDao() const {
    return naPrimeiraVez(_mutexDaos, _daos->estacionamentos, *this);
}

const BackupDao& AppDatabase::backupDao() const {
    return naPrimeiraVez(_mutexDaos, _daos->backup, *this);
}

const MensalistaDao& AppDatabase::mensalistaDao() const {
    return naPrimeiraVez(_mutexDaos, _daos->mensalistas, *this);
}

const TurnoDao& AppDatabase::turnoDao() const {
    return naPrimeiraVez(_mutexDaos, _daos->turnos, *this);
}

const ContagemDao& AppDatabase::contagemDao() const {
    return naPrimeiraVez(_mutexDaos, _daos->contagens, *this);
}

const ReservaDao& AppDatabase::reservaDao() const {
    return naPrimeiraVez(_mutexDaos, _daos->reservas, *this);
}

QString AppDatabase::pastaDados() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

std::shared_ptr<Conexao> AppDatabase::_openConnection() {
    return std::make_shared<Conexao>(
        [] {
            // Runs on the connection's worker thread during the first job. An exception thrown
            // here is caught there and handed to the jobs as their error.
            const QString pasta = pastaDados();
            if (pasta.isEmpty())
                throw ErroBancoDados(
                    QStringLiteral("Não foi possível localizar a pasta de dados do aplicativo"));
            return QDir(pasta).filePath(QStringLiteral("db.sqlite"));
        },
        [](Sqlite& db) { esquema::abrir(db); });
}

std::shared_ptr<Conexao> AppDatabase::abrirConexao(const QString& caminho,
                                                   esquema::Etapa antesDeEtapa) {
    // The path is captured by value because the lambda runs after this call has returned.
    return std::make_shared<Conexao>(
        [caminho] { return caminho; },
        [antes = std::move(antesDeEtapa)](Sqlite& db) { esquema::abrir(db, antes); });
}

const UsuarioDao& AppDatabase::usuarioDao() const {
    return naPrimeiraVez(_mutexDaos, _daos->usuarios, *this);
}

const VagaDao& AppDatabase::vagaDao() const {
    return naPrimeiraVez(_mutexDaos, _daos->vagas, *this);
}

const VeiculoDao& AppDatabase::veiculoDao() const {
    return naPrimeiraVez(_mutexDaos, _daos->veiculos, *this);
}

const TabelaPrecoDao& AppDatabase::tabelaPrecoDao() const {
    return naPrimeiraVez(_mutexDaos, _daos->tabelasPreco, *this);
}

const MovimentacaoDao& AppDatabase::movimentacaoDao() const {
    return naPrimeiraVez(_mutexDaos, _daos->movimentacoes, *this);
}

} // namespace vallora
