#include "presentation/views/onboarding/backup_escolhido.h"

#include "shared/backup/cabecalho_backup.h"
#include "shared/backup/cifra_backup.h"

namespace vallora {

BackupEscolhido BackupEscolhido::de(QByteArray bytes) {
    const JsonOrdenado cabecalho = CifraBackup::lerCabecalho(bytes);
    const CabecalhoBackupVisivel visivel = CabecalhoBackupVisivel::de(cabecalho);
    return BackupEscolhido{std::move(bytes), visivel.estacionamentoNome, visivel.exportadoEm,
                           visivel.autorNome};
}

} // namespace vallora
