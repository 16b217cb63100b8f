#pragma once

// A backup file picked by the user, with what its clear header shows before
// any password is asked. The first-run setup and the backup screen share it.

#include <QByteArray>
#include <QString>

namespace vallora {

struct BackupEscolhido {
    QByteArray bytes;
    // Header "estacionamentoNome", or "—".
    QString nomeEstacionamento;
    // Header "exportadoEm" as "dd/MM/yyyy HH:mm" local time, or "—".
    QString geradoEm;
    // Header "autorNome", or "—".
    QString autor;

    // Reads the header of the file's bytes. A rule failure of the envelope
    // ("Este arquivo não é um backup do app.", ...) comes out as it is.
    static BackupEscolhido de(QByteArray bytes);

    friend bool operator==(const BackupEscolhido&, const BackupEscolhido&) = default;
};

} // namespace vallora
