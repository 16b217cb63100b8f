#pragma once

#include "domain/models/instante.h"

#include <QString>

namespace vallora {

// "backup_" + slug of the lot's name + "_" + yyyyMMdd + "_" + HHmm + ".estbk",
// date and time in the device's zone. The slug is the lower-cased name with
// every run of characters outside a-z and 0-9 made one "_", trimmed of "_";
// "estacionamento" when nothing is left.
QString nomeArquivoBackup(const QString& nomeEstacionamento, const Instante& momento);

} // namespace vallora
