#pragma once

// One device of the invitation suites: its own in-memory database, the data
// access objects, the backup service over the real merge, the staff service,
// its preferences in a folder of its own and its session.

#include "../backup/esperar_futuro.h"
#include "database/app_database.h"
#include "database/daos/backup_dao.h"
#include "database/daos/estacionamento_dao.h"
#include "database/daos/usuario_dao.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/backup/backup_service.h"
#include "shared/equipe/equipe_service.h"
#include "shared/my_preferences/my_preferences.h"
#include "shared/session/sessao.h"

#include <QTemporaryDir>
#include <memory>

namespace vallora::teste {

class RepositorioDao : public RepositorioBackup {
public:
    explicit RepositorioDao(const BackupDao& dao)
        : _dao(dao) {}
    QFuture<DadosBackup> coletar(QString estacionamentoId) override {
        return _dao.coletar(estacionamentoId);
    }
    QFuture<ResumoImportacao> mesclar(DadosBackup dados, QString autorId,
                                      QString estacionamentoLocalId, QString hash,
                                      OrigemImportacao origem, bool registrarHistorico) override {
        return _dao.mesclar(std::move(dados), std::move(autorId), std::move(estacionamentoLocalId),
                            std::move(hash), origem, registrarHistorico);
    }

private:
    const BackupDao& _dao;
};

struct Aparelho {
    AppDatabase banco{AppDatabase::abrirConexao(QStringLiteral(":memory:"))};
    UsuarioDao usuarios{banco};
    EstacionamentoDao estacionamentos{banco};
    RepositorioDao repositorio{banco.backupDao()};
    BackupService backup{repositorio};
    EquipeService equipe{usuarios};
    QTemporaryDir pasta;
    MyPreferences prefs{std::make_shared<ArmazemPreferencias>(pasta.path())};
    Sessao sessao{usuarios, estacionamentos, prefs.userId};

    QList<BackupImportacao> historico() const {
        const BackupDao& dao = banco.backupDao();
        return esperar(banco.executar([&dao](Sqlite& db) { return dao.historico(db); }));
    }
    QStringList nomes(const QString& lote) const {
        QStringList r;
        for (const Usuario& u : esperar(equipe.listar(lote))) {
            r << u.nome;
        }
        return r;
    }
};

// The rule message a future failed with, or a marker of another outcome.
template <typename T> QString falhaDe(QFuture<T> f, int limiteMs = 30000) {
    esperarTerminar(f, limiteMs);
    try {
        f.waitForFinished();
        if constexpr (!std::is_void_v<T>) {
            (void)f.result();
        }
    } catch (const RegraNegocioException& e) {
        return e.mensagem();
    } catch (const std::exception& e) {
        return QStringLiteral("<outra falha: %1>").arg(QString::fromUtf8(e.what()));
    }
    return QStringLiteral("<sem falha>");
}

} // namespace vallora::teste
