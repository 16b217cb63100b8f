#include "database/app_database.h"

#include <QDir>
#include <QStandardPaths>

namespace vallora {

AppDatabase::AppDatabase(std::shared_ptr<Conexao> conexao)
    : _conexao(std::move(conexao)) {}

QString AppDatabase::pastaDados() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

std::shared_ptr<Conexao> AppDatabase::_openConnection() {
    return std::make_shared<Conexao>(
        [] {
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
    return std::make_shared<Conexao>(
        [caminho] { return caminho; },
        [antes = std::move(antesDeEtapa)](Sqlite& db) { esquema::abrir(db, antes); });
}

} // namespace vallora
