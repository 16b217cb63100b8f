#pragma once

// Packs and unpacks data packages, exports and opens ".estbk" backup files
// and hands an unpacked package to the merge. The service holds no mutable
// state; its heavy steps run on workers: key derivation and the checks of a
// received package on the pool, and the writing of a package or a file
// (serialising, hashing, sealing) inside the collect's read transaction on
// the database's worker, as the records are read. No step holds a whole
// package as records or as a JSON tree: a package or a file is written as
// it is collected, and read (checked first, then merged) as a stream.

#include "domain/models/instante.h"
#include "shared/backup/arquivo_backup.h"
#include "shared/backup/repositorio_backup.h"

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <functional>
#include <istream>
#include <memory>
#include <optional>

namespace vallora {

// An unpacked package whose hash was checked.
struct BackupPreparado {
    DadosBackup dados;
    QString hash;
};

// A package merged by `mesclarPacote`: the summary and the package's hash.
struct PacoteMesclado {
    ResumoImportacao resumo;
    QString hash;
};

// A package's text read by a function as often as needed (as
// `BackupCifrado::ler` reads a file's): it runs the function it is handed
// over the text and answers whether the text was whole and sound.
using LeitorPacote = std::function<bool(const std::function<void(std::istream&)>&)>;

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

    // `desempacotar` then `mesclar`, with the same checks and refusals,
    // without ever holding the package's records: the package is checked
    // once, then read again by the merge as it goes.
    QFuture<PacoteMesclado> mesclarPacote(QByteArray pacote, QString autorId,
                                          QString estacionamentoLocalId,
                                          OrigemImportacao origem = OrigemImportacao::arquivo,
                                          bool registrarHistorico = true) const;

    // `mesclarPacote` of a package whose text `ler` gives (a sealed body or
    // a file deciphered as it is read): the text is checked whole first (a
    // text that `ler` finds unsound is refused with `recusa`), then read
    // again by the merge as it goes. `conferirLote` (when given) is handed
    // the package's lot before anything is merged, and refuses by throwing.
    QFuture<PacoteMesclado> mesclarTexto(LeitorPacote ler, QString recusa, QString autorId,
                                         QString estacionamentoLocalId, OrigemImportacao origem,
                                         bool registrarHistorico,
                                         std::function<void(const QString&)> conferirLote = {}) const;

    // See RepositorioBackup::coletarFluxo: the lot's records handed to
    // `tarefa` inside one read transaction, for a package written as the
    // caller needs it.
    QFuture<void> coletarFluxo(QString estacionamentoId,
                               std::function<void(const ColetaPacote&)> tarefa) const {
        return _repositorio.coletarFluxo(std::move(estacionamentoId), std::move(tarefa));
    }

    QFuture<QByteArray> exportar(Instante agora, Usuario usuario, Estacionamento estacionamento,
                                 QString senha) const;
    QFuture<BackupPreparado> abrir(QByteArray arquivo, QString senha) const;
    QFuture<ResumoImportacao> importar(QByteArray arquivo, QString usuarioId,
                                       QString estacionamentoLocalId, QString senha) const;
    // The same over a picked file, read from it as it goes (held neither
    // whole nor as its text).
    QFuture<BackupPreparado> abrir(ArquivoBackup arquivo, QString senha) const;
    QFuture<ResumoImportacao> importar(ArquivoBackup arquivo, QString usuarioId,
                                       QString estacionamentoLocalId, QString senha) const;

    static QString nomeArquivo(const Estacionamento& estacionamento, const Instante& momento);

    static constexpr int tamanhoMinimoSenha = 6;

private:
    struct FontePacote;
    QFuture<PacoteMesclado> _mesclarFonte(std::shared_ptr<const FontePacote> fonte, QString autorId,
                                          QString estacionamentoLocalId, OrigemImportacao origem,
                                          bool registrarHistorico) const;

    RepositorioBackup& _repositorio;
};

} // namespace vallora
