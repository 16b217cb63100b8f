#pragma once

// Joining a lot's team from a new device: the owner opens an invitation shown
// as QR code; the newcomer reads it with their name typed, and one exchange
// registers them as an employee on the owner's device and brings the whole
// lot to the new device, where their session starts.

#include "database/daos/estacionamento_dao.h"
#include "database/daos/usuario_dao.h"
#include "shared/backup/backup_service.h"
#include "shared/equipe/equipe_service.h"
#include "shared/session/sessao.h"
#include "shared/sync/cliente_sync.h"
#include "shared/sync/convite_sync.h"
#include "shared/sync/servidor_sync.h"

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <functional>
#include <memory>

namespace vallora {

// What the owner's team screen holds while it shows the invitation.
struct ConviteEquipeAberto {
    ConviteSync convite;
    // The name of the person who joined, or the failure when the invitation
    // ended before anyone did.
    QFuture<QString> nomeMembro;
    std::function<QFuture<void>()> cancelar;
};

// The join request: the newcomer's name and the id their device chose.
struct PedidoEntrada {
    QString nome;
    QString usuarioId;
};

class ConviteEquipeService {
public:
    using FabricaServidor = std::function<std::shared_ptr<ServidorSync>()>;

    // 300 s, 5 attempts; a refused join keeps the invitation.
    static std::shared_ptr<ServidorSync> servidorPadrao();

    ConviteEquipeService(const BackupService& backup, const EquipeService& equipe,
                         const UsuarioDao& usuarios, const EstacionamentoDao& estacionamentos,
                         FabricaServidor fabrica = &servidorPadrao,
                         OpcoesClienteSync opcoesCliente = {});

    QFuture<ConviteEquipeAberto> abrirConvite(QString donoId, QString host,
                                              QString estacionamentoId);
    // The session must outlive the call.
    QFuture<Usuario> entrar(ConviteSync convite, QString nome, Sessao& sessao);

    // The request's bytes: compact JSON {"nome":…,"usuarioId":…}.
    static QByteArray montarPedido(const PedidoEntrada& pedido);
    // Fails with "Pedido de entrada inválido." for anything but a UTF-8 JSON
    // object whose "nome" and "usuarioId" are texts (the id not empty).
    static PedidoEntrada lerPedido(const QByteArray& payload);

private:
    QFuture<QString> _cadastrar(QString estacionamentoId, PedidoEntrada pedido,
                                QString donoId) const;

    const BackupService* _backup;
    const EquipeService* _equipe;
    const UsuarioDao* _usuarios;
    const EstacionamentoDao* _estacionamentos;
    FabricaServidor _fabrica;
    OpcoesClienteSync _opcoesCliente;
};

} // namespace vallora
