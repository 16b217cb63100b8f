/*
 * Reads the visible header of a backup file and pairs it with the file itself, directly or on a
 * worker thread.
 */
#include "presentation/views/onboarding/backup_escolhido.h"

#include "shared/backup/cabecalho_backup.h"
#include "shared/backup/cifra_backup.h"

#include <QtConcurrent/QtConcurrentRun>

namespace vallora {

BackupEscolhido BackupEscolhido::de(ArquivoBackup arquivo) {
    const JsonOrdenado cabecalho = CifraBackup::lerCabecalho(arquivo);
    const CabecalhoBackupVisivel visivel = CabecalhoBackupVisivel::de(cabecalho);
    // The file is moved only here, after `lerCabecalho` has finished using it.
    return BackupEscolhido{std::move(arquivo), visivel.estacionamentoNome, visivel.exportadoEm,
                           visivel.autorNome};
}

QFuture<BackupEscolhido> BackupEscolhido::ler(ArquivoBackup arquivo) {
    return QtConcurrent::run([a = std::move(arquivo)]() { return de(a); });
}

} // namespace vallora
