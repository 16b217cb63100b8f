#pragma once

// A backup file picked by the user, with what its clear header shows before
// any password is asked. The first-run setup and the backup screen share it.

#include "shared/backup/arquivo_backup.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

namespace vallora {

struct BackupEscolhido {
    // The file, read only as far as its header until it is opened.
    ArquivoBackup arquivo;
    // Header "estacionamentoNome", or "—".
    QString nomeEstacionamento;
    // Header "exportadoEm" as "dd/MM/yyyy HH:mm" local time, or "—".
    QString geradoEm;
    // Header "autorNome", or "—".
    QString autor;

    // Reads the header from the file's head (see CifraBackup::lerCabecalho).
    // A rule failure of the envelope ("Este arquivo não é um backup do
    // app.", ...) comes out as it is. It reads the file: call it on a worker.
    static BackupEscolhido de(ArquivoBackup arquivo);
    // `de` on a worker.
    static QFuture<BackupEscolhido> ler(ArquivoBackup arquivo);

    friend bool operator==(const BackupEscolhido&, const BackupEscolhido&) = default;
};

} // namespace vallora
