/*
 * Holds the current user and lot and announces changes to them. Both coroutines end in definir,
 * the one place that writes the two values: restaurar after reading the stored id, the user and
 * that user's lot, iniciar after saving the id. The object may be destroyed during a co_await, so
 * vivo is tested before its members are used again.
 */
#include "shared/session/sessao.h"

#include "shared/async/futuro_de_corrotina.h"

#include <QPointer>
#include <qcoro/qcorofuture.h>

namespace vallora {

// Keeps pointers without owning them, so the three referenced objects must outlive the session.
Sessao::Sessao(const UsuarioDao& usuarios, const EstacionamentoDao& estacionamentos,
               Cached<std::optional<QString>>& userId, QObject* parent)
    : QObject(parent)
    , _usuarios(&usuarios)
    , _estacionamentos(&estacionamentos)
    , _userId(&userId) {}

void Sessao::definir(std::optional<Usuario> usuario, std::optional<Estacionamento> estacionamento) {
    // Compared before the assignments below, which replace the old values. An empty argument means
    // "leave as it is", never "clear".
    const bool usuarioMudouAgora = usuario && usuario != _usuario;
    const bool loteMudouAgora = estacionamento && estacionamento != _estacionamento;
    if (usuario)
        _usuario = std::move(usuario);
    if (estacionamento)
        _estacionamento = std::move(estacionamento);
    if (usuarioMudouAgora)
        emit usuarioMudou();
    if (loteMudouAgora)
        emit estacionamentoMudou();
}

QFuture<bool> Sessao::restaurar() {
    return futuroDeCorrotina<bool>([this]() -> QCoro::Task<bool> {
        QPointer<Sessao> vivo(this);
        const std::optional<QString> id = co_await _userId->value();
        if (!id || !vivo)
            co_return false;
        const std::optional<Usuario> usuario = co_await _usuarios->obter(*id);
        if (!usuario || !usuario->ativo || !vivo)
            co_return false;
        const std::optional<Estacionamento> lote =
            co_await _estacionamentos->obter(usuario->estacionamentoId);
        if (!lote || !vivo)
            co_return false;
        definir(usuario, lote);
        co_return true;
    });
}

QFuture<void> Sessao::iniciar(Usuario usuario, Estacionamento estacionamento) {
    return futuroDeCorrotina<void>([this, usuario, estacionamento]() -> QCoro::Task<void> {
        QPointer<Sessao> vivo(this);
        const std::optional<QString> id = usuario.id;
        co_await _userId->save(id);
        if (!vivo)
            co_return;
        definir(usuario, estacionamento);
    });
}

Estacionamento Sessao::atualizarEstacionamento(Estacionamento estacionamento) {
    // The user is left alone, and an identical record emits no signal.
    definir(std::nullopt, estacionamento);
    return estacionamento;
}

} // namespace vallora
