#pragma once

// The lot's whole package in the gzip form the channel seals, made without
// the package ever being held: the collect writes the "dados" text once,
// hashed and kept in a fast gzip form, inside its read transaction; the
// package is then compressed at the channel's level from that form on a
// pool worker, off the database's worker.

#include "shared/backup/backup_service.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

namespace vallora {

// The bytes `gzip::comprimir(pacote, 6)` makes of the package
// `BackupService::empacotar` gives for the same data.
QFuture<QByteArray> pacoteComprimido(const BackupService& backup, QString estacionamentoId);

} // namespace vallora
