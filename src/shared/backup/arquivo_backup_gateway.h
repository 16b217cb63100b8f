#pragma once

#include "shared/backup/arquivo_backup.h"

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <optional>

namespace vallora {

// The device's way of handing a produced backup file to the user and of
// letting the user pick one to import.
class ArquivoBackupGateway {
public:
    virtual ~ArquivoBackupGateway() = default;

    // True when the file was shared (saved), false when the user dismissed it.
    virtual QFuture<bool> compartilhar(QByteArray bytes, QString nomeArquivo) = 0;
    // The picked file, opened but not read (it is read as it is needed), or
    // nothing when cancelled.
    virtual QFuture<std::optional<ArquivoBackup>> escolher() = 0;
};

} // namespace vallora
