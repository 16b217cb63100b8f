#pragma once

// Synchronisation by hand between two devices of a lot: the host shows an
// invitation and serves one exchange; the guest reads it and sends its data
// package; each side merges the other's package.

#include "domain/models/resumo_importacao.h"
#include "shared/backup/backup_service.h"
#include "shared/sync/cliente_sync.h"
#include "shared/sync/convite_sync.h"
#include "shared/sync/servidor_sync.h"

#include <QFuture>
#include <QString>
#include <functional>
#include <memory>

namespace vallora {

// What the host's screen holds while it shows the QR code.
struct SessaoHost {
    ConviteSync convite;
    // The summary of the merge on the host, or the failure when the server
    // stopped before an exchange completed.
    QFuture<ResumoImportacao> resultado;
    // Stops the host's server.
    std::function<QFuture<void>()> cancelar;
};

class SincronizacaoService {
public:
    using FabricaServidor = std::function<std::shared_ptr<ServidorSync>()>;

    // A server of 300 s, 5 attempts, a refusal spending the invitation.
    static std::shared_ptr<ServidorSync> servidorPadrao();

    explicit SincronizacaoService(const BackupService& backup,
                                  FabricaServidor fabrica = &servidorPadrao,
                                  OpcoesClienteSync opcoesCliente = {});

    QFuture<SessaoHost> hospedar(QString usuarioId, QString host, QString estacionamentoId);
    QFuture<ResumoImportacao> conectar(ConviteSync convite, QString usuarioId,
                                       QString estacionamentoId);

private:
    // Unpacks and merges a received package (origin Wi-Fi, recorded in the
    // history); a package imported before gives the empty summary.
    QFuture<ResumoImportacao> _mesclar(QByteArray pacote, QString autorId,
                                       QString estacionamentoId) const;

    const BackupService* _backup;
    FabricaServidor _fabrica;
    OpcoesClienteSync _opcoesCliente;
};

} // namespace vallora
