#pragma once

#include "shared/backup/arquivo_backup_gateway.h"
#include "shared/backup/dialogo_arquivos.h"

#include <QString>

namespace vallora {

// The gateway over the desktop's file dialogs. Linux has no share sheet:
// sharing writes the file to the temporary folder under its own name and then
// saves it where the user chooses in a save dialog proposing that name. The
// temporary copy is removed in every case.
class ArquivoBackupGatewayPlugin final : public ArquivoBackupGateway {
public:
    explicit ArquivoBackupGatewayPlugin(DialogoArquivos& dialogos, QString pastaTemporaria = {});

    QFuture<bool> compartilhar(QByteArray bytes, QString nomeArquivo) override;
    QFuture<std::optional<ArquivoBackup>> escolher() override;

private:
    DialogoArquivos& _dialogos;
    QString _pastaTemporaria;
};

} // namespace vallora
