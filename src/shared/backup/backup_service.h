#pragma once

// Packs and unpacks data packages, exports and opens ".estbk" backup files
// and hands an unpacked package to the merge. The service holds no mutable
// state; its heavy steps (serialising, hashing, key derivation, sealing) run
// on workers.

#include "domain/models/instante.h"
#include "shared/backup/repositorio_backup.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

namespace vallora {

// An unpacked package whose hash was checked.
struct BackupPreparado {
    DadosBackup dados;
    QString hash;
};

class BackupService {
public:
    explicit BackupService(RepositorioBackup& repositorio);

    QFuture<QByteArray> empacotar(QString estacionamentoId) const;
    QFuture<BackupPreparado> desempacotar(QByteArray pacote) const;
    // See RepositorioBackup::versaoDados.
    QFuture<VersaoDados> versaoDados() const { return _repositorio.versaoDados(); }
    // The package of the lot's rows written after `desde`, or nothing when
    // only the whole package will do.
    QFuture<std::optional<QByteArray>> empacotarAlteracoes(QString estacionamentoId,
                                                           quint64 desde) const;
    QFuture<ResumoImportacao> mesclar(BackupPreparado backup, QString autorId,
                                      QString estacionamentoLocalId,
                                      OrigemImportacao origem = OrigemImportacao::arquivo,
                                      bool registrarHistorico = true) const;

    QFuture<QByteArray> exportar(Instante agora, Usuario usuario, Estacionamento estacionamento,
                                 QString senha) const;
    QFuture<BackupPreparado> abrir(QByteArray arquivo, QString senha) const;
    QFuture<ResumoImportacao> importar(QByteArray arquivo, QString usuarioId,
                                       QString estacionamentoLocalId, QString senha) const;

    static QString nomeArquivo(const Estacionamento& estacionamento, const Instante& momento);

    static constexpr int tamanhoMinimoSenha = 6;

private:
    RepositorioBackup& _repositorio;
};

} // namespace vallora
